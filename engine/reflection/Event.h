#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ArgumentType.h"
#include "engine/reflection/Reflector.h"
#include "engine/reflection/Variant.h"

namespace engine {

// One listener chosen in the editor: a method of a target object, called with a constant
// argument, or (when `dynamic`) with the value the event is raised with.
struct PersistentCall {
    Ref<Object> target;
    std::string method;
    Variant argument;
    bool dynamic = false;

    void Reflect(Reflector& r) {
        r.Field("target", target);
        r.Field("method", method);
        r.Field("argument", argument);
        r.Field("dynamic", dynamic);
    }
};

class EventBase {
public:
    std::vector<PersistentCall> calls;

    void Reflect(Reflector& r) { r.Field("calls", calls); }
    std::size_t GetPersistentEventCount() const { return calls.size(); }

protected:
    // Listeners whose target is gone, or whose method the target lacks, are skipped. A dynamic
    // listener gets `raised`, of the event's `declared` argument type; without one, every
    // listener gets its constant.
    void InvokePersistent(const Variant* raised, const ArgumentType& declared = {}) const;
};

namespace detail {

// The class of an object argument: a pointer's or a handle's target.
template <typename T>
struct ObjectArgumentClass {
    using type = std::remove_cv_t<std::remove_pointer_t<T>>;
};
template <typename T>
struct ObjectArgumentClass<Ref<T>> {
    using type = T;
};
template <typename T>
struct ObjectArgumentClass<PersistentRef<T>> {
    using type = T;
};

// The argument type an event declares, as overload resolution and file checks see it.
template <typename... Args>
struct DeclaredArgumentOf {
    static ArgumentType Make() { return {}; }
};
template <typename A>
struct DeclaredArgumentOf<A> {
    static ArgumentType Make() {
        using T = std::remove_cvref_t<A>;
        ArgumentType type;
        if constexpr (std::is_same_v<T, int32_t>) {
            type.kind = ArgumentKind::Int;
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            type.kind = ArgumentKind::Float;
        } else if constexpr (std::is_same_v<T, std::string>) {
            type.kind = ArgumentKind::String;
        } else if constexpr (std::is_same_v<T, bool>) {
            type.kind = ArgumentKind::Bool;
        } else {
            using C = typename ObjectArgumentClass<T>::type;
            static_assert(std::is_base_of_v<Object, C>, "an event's object argument must be an engine object");
            if constexpr (std::is_same_v<C, GameObject>)
                type.kind = ArgumentKind::GameObject;
            else if constexpr (std::is_same_v<C, Transform>)
                type.kind = ArgumentKind::Transform;
            else if constexpr (std::is_same_v<C, Object>)
                type.kind = ArgumentKind::AnyObject;
            else if constexpr (std::is_base_of_v<Component, C>)
                type.kind = ArgumentKind::Component;
            else
                type.kind = ArgumentKind::Asset;
            type.objectClass = std::type_index(typeid(C));
            type.className = &RecordTypeName<C>();
        }
        return type;
    }
};

}  // namespace detail

// An editor-wired event with no argument (Event<>) or one (Event<T>). Persistent listeners come
// from scene files; code adds runtime listeners. Invoking calls the persistent listeners in
// order, then the runtime ones.
template <typename... Args>
class Event : public EventBase {
    static_assert(sizeof...(Args) <= 1, "editor-wired events carry at most one argument");

public:
    void AddListener(Delegate<Args...> listener) { runtime_ += std::move(listener); }
    void RemoveListener(const Delegate<Args...>& listener) { runtime_ -= listener; }
    void RemoveAllListeners() { runtime_.Clear(); }

    bool HasListeners() const { return !calls.empty() || !runtime_.IsEmpty(); }

    void Invoke(Args... args) const {
        if constexpr (sizeof...(Args) == 0) {
            InvokePersistent(nullptr, DeclaredArgument());
        } else {
            const Variant raised = ToVariant(args...);
            InvokePersistent(&raised, DeclaredArgument());
        }
        runtime_.Invoke(args...);
    }

    static const ArgumentType& DeclaredArgument() {
        static const ArgumentType type = detail::DeclaredArgumentOf<Args...>::Make();
        return type;
    }
    // "Raise if set": invoke only when someone listens.
    void InvokeIfSet(Args... args) const {
        if (HasListeners()) Invoke(args...);
    }

    // Instantiate copies what the editor set, not what code attached at run time.
    Event& operator=(const Event& other) {
        calls = other.calls;
        return *this;
    }
    Event() = default;
    Event(const Event& other) : EventBase(other) {}
    // A move is the same event in a new place (a list of records growing): its runtime
    // listeners go with it.
    Event(Event&& other) noexcept : EventBase(std::move(other)), runtime_(std::move(other.runtime_)) {}
    Event& operator=(Event&& other) noexcept {
        calls = std::move(other.calls);
        runtime_ = std::move(other.runtime_);
        return *this;
    }

private:
    template <typename T>
    static Variant ToVariant(const T& value) {
        if constexpr (std::is_pointer_v<T>)
            return Variant(static_cast<Object*>(const_cast<std::remove_const_t<std::remove_pointer_t<T>>*>(value)));
        else if constexpr (detail::IsRef<T>::value)
            return Variant(value.GetObject());
        else if constexpr (std::is_same_v<T, double>)
            return Variant(static_cast<float>(value));
        else
            return Variant(value);
    }

    Action<Args...> runtime_;
};

}  // namespace engine
