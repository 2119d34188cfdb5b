#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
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
    // Listeners whose target is gone, or whose method the target lacks, are skipped.
    void InvokePersistent(const Variant* raised) const;
};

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
            InvokePersistent(nullptr);
        } else {
            const Variant raised = ToVariant(args...);
            InvokePersistent(&raised);
        }
        runtime_.Invoke(args...);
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
