#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/PoolAllocator.h"

namespace engine {

template <typename Signature>
class PooledFunction;

// A copyable type-erased callable, like std::function, for the callbacks that come and go with
// objects every frame. A callable of up to kInlineSize bytes is kept inside; a larger one lives
// in a block from the engine's pools. Either way, making, copying and dropping one reaches the
// general heap only while the pools warm up. Calling an empty one is a programming error.
template <typename R, typename... Args>
class PooledFunction<R(Args...)> {
public:
    static constexpr std::size_t kInlineSize = 32;

    PooledFunction() noexcept = default;

    template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, PooledFunction> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
        PooledFunction(F&& callable) {  // NOLINT(google-explicit-constructor): converts like std::function
        using Stored = std::decay_t<F>;
        if constexpr (kInline<Stored>)
            ::new (static_cast<void*>(storage_)) Stored(std::forward<F>(callable));
        else
            *reinterpret_cast<Stored**>(storage_) = MakeOutside<Stored>(std::forward<F>(callable));
        ops_ = &kOps<Stored>;
    }

    PooledFunction(const PooledFunction& other) {
        if (!other.ops_) return;
        other.ops_->copy(other.storage_, storage_);
        ops_ = other.ops_;
    }
    PooledFunction(PooledFunction&& other) noexcept { TakeFrom(other); }
    PooledFunction& operator=(const PooledFunction& other) {
        if (this != &other) {
            PooledFunction copy(other);
            Reset();
            TakeFrom(copy);
        }
        return *this;
    }
    PooledFunction& operator=(PooledFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    ~PooledFunction() { Reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }

    // Like std::function, a const call may change the callable's own state.
    R operator()(Args... args) const {
        return ops_->invoke(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
    }

    void Reset() noexcept {
        if (!ops_) return;
        ops_->destroy(storage_);
        ops_ = nullptr;
    }

private:
    struct Ops {
        R (*invoke)(void* storage, Args&&... args);
        void (*copy)(const void* from, void* to);
        // Moves the callable (or, when outside, the pointer to it) and leaves `from` empty.
        void (*move)(void* from, void* to) noexcept;
        void (*destroy)(void* storage) noexcept;
    };

    template <typename F>
    static constexpr bool kInline = sizeof(F) <= kInlineSize &&
                                    alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;
    // The pools hand out blocks aligned for any ordinary type; anything stricter goes to the heap.
    template <typename F>
    static constexpr bool kPooled = alignof(F) <= alignof(std::max_align_t);

    template <typename F, typename... A>
    static F* MakeOutside(A&&... args) {
        if constexpr (kPooled<F>) {
            void* memory = PoolAllocator::Allocate(sizeof(F));
            try {
                return ::new (memory) F(std::forward<A>(args)...);
            } catch (...) {
                PoolAllocator::Free(memory, sizeof(F));
                throw;
            }
        } else {
            return new F(std::forward<A>(args)...);
        }
    }
    template <typename F>
    static void DropOutside(F* callable) noexcept {
        if constexpr (kPooled<F>) {
            callable->~F();
            PoolAllocator::Free(callable, sizeof(F));
        } else {
            delete callable;
        }
    }

    template <typename F>
    static F* Get(void* storage) {
        if constexpr (kInline<F>)
            return std::launder(reinterpret_cast<F*>(storage));
        else
            return *reinterpret_cast<F**>(storage);
    }
    template <typename F>
    static const F* Get(const void* storage) {
        return Get<F>(const_cast<void*>(storage));
    }

    template <typename F>
    static constexpr Ops kOps{
        [](void* storage, Args&&... args) -> R { return (*Get<F>(storage))(std::forward<Args>(args)...); },
        [](const void* from, void* to) {
            if constexpr (kInline<F>)
                ::new (to) F(*Get<F>(from));
            else
                *static_cast<F**>(to) = MakeOutside<F>(*Get<F>(from));
        },
        [](void* from, void* to) noexcept {
            if constexpr (kInline<F>) {
                F* source = Get<F>(from);
                ::new (to) F(std::move(*source));
                source->~F();
            } else {
                *static_cast<F**>(to) = *static_cast<F**>(from);
            }
        },
        [](void* storage) noexcept {
            if constexpr (kInline<F>)
                Get<F>(storage)->~F();
            else
                DropOutside(Get<F>(storage));
        },
    };

    void TakeFrom(PooledFunction& other) noexcept {
        if (!other.ops_) return;
        other.ops_->move(other.storage_, storage_);
        ops_ = std::exchange(other.ops_, nullptr);
    }

    alignas(std::max_align_t) unsigned char storage_[kInlineSize];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
