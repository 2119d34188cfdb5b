#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/PoolStlAllocator.h"
#include "engine/core/PooledFunction.h"
#include "engine/core/Ref.h"

namespace engine {

namespace detail {
inline uint64_t NextDelegateId() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace detail

// One callable in an Action. A delegate bound to (object, member function) equals any other
// bound to the same pair, so `action -= Bind(this, &Foo::Bar)` removes what `+=` added. Any
// other callable gets an identity of its own that its copies share. A delegate bound to an
// engine object is skipped once that object is destroyed.
template <typename... Args>
class Delegate {
public:
    Delegate() = default;

    template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> && std::is_invocable_v<F&, Args...>) Delegate(F&& callable)
        : call_(std::forward<F>(callable)), id_(detail::NextDelegateId()) {}

    template <typename T, typename C>
    static Delegate Bind(T* target, void (C::*member)(Args...)) {
        static_assert(std::is_base_of_v<C, T>);
        static_assert(sizeof(member) <= sizeof(MemberBytes));
        Delegate delegate;
        delegate.call_ = [target, member](Args... args) { (target->*member)(std::forward<Args>(args)...); };
        delegate.target_ = static_cast<const void*>(target);
        std::memcpy(delegate.member_.data(), &member, sizeof(member));
        delegate.memberType_ = &typeid(member);
        if constexpr (std::is_base_of_v<Object, T>) delegate.liveTarget_ = Ref<Object>(target);
        delegate.checksLiveness_ = std::is_base_of_v<Object, T>;
        return delegate;
    }

    void operator()(Args... args) const {
        if (checksLiveness_ && !liveTarget_.IsLive()) return;
        if (call_) call_(std::forward<Args>(args)...);
    }

    bool IsBound() const { return static_cast<bool>(call_); }
    bool TargetIs(const void* target) const { return target_ == target; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (a.memberType_ || b.memberType_)
            return a.target_ == b.target_ && a.memberType_ && b.memberType_ && *a.memberType_ == *b.memberType_ &&
                   a.member_ == b.member_;
        return a.id_ == b.id_;
    }

private:
    using MemberBytes = std::array<unsigned char, 16>;

    PooledFunction<void(Args...)> call_;
    uint64_t id_ = 0;
    const void* target_ = nullptr;
    MemberBytes member_{};
    const std::type_info* memberType_ = nullptr;
    Ref<Object> liveTarget_;
    bool checksLiveness_ = false;
};

template <typename T, typename C, typename... Args>
Delegate<Args...> Bind(T* target, void (C::*member)(Args...)) {
    return Delegate<Args...>::Bind(target, member);
}

// A multicast callback: listeners run in the order they were added. Invoking works on a
// snapshot, so a listener may add or remove listeners (itself included) while it runs; the
// change counts from the next invocation.
template <typename... Args>
class Action {
public:
    using DelegateType = Delegate<Args...>;

    Action& operator+=(DelegateType delegate) {
        Writable().push_back(std::move(delegate));
        return *this;
    }
    // Removes the most recently added equal delegate, if any.
    Action& operator-=(const DelegateType& delegate) {
        if (!list_) return *this;
        for (std::size_t i = list_->size(); i-- > 0;) {
            if ((*list_)[i] == delegate) {
                auto& list = Writable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        return *this;
    }

    void Invoke(Args... args) const {
        if (!list_) return;
        const std::shared_ptr<const List> snapshot = list_;
        for (const DelegateType& delegate : *snapshot) delegate(args...);
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    bool IsEmpty() const { return !list_ || list_->empty(); }
    explicit operator bool() const { return !IsEmpty(); }
    std::size_t Count() const { return list_ ? list_->size() : 0; }
    void Clear() { list_.reset(); }

private:
    // Lists come and go with the objects that hold them: their memory is pooled.
    using List = std::vector<DelegateType, PoolStlAllocator<DelegateType>>;

    // Copy on write: an invocation in progress keeps the list it started with.
    List& Writable() {
        if (!list_)
            list_ = std::allocate_shared<List>(PoolStlAllocator<List>());
        else if (list_.use_count() > 1)
            list_ = std::allocate_shared<List>(PoolStlAllocator<List>(), *list_);
        return *list_;
    }

    std::shared_ptr<List> list_;
};

}  // namespace engine
