#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/TypeName.h"

namespace engine {

[[noreturn]] void DeadHandleDereferenced(const std::string& typeName);

// A weak handle to an engine object (or to an interface that an object implements). It is live
// while its object exists; afterwards it reads as not live and compares equal to null, exactly
// like a destroyed object. Dereferencing a dead handle is a programming error and stops loudly.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) { Bind(pointer); }
    template <typename U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other) {
        Bind(static_cast<T*>(other.Get()));
    }

    T* Get() const {
        Object* object = ObjectRegistry::Resolve(index_, generation_);
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(object);
        else
            return object ? dynamic_cast<T*>(object) : nullptr;
    }
    Object* GetObject() const { return ObjectRegistry::Resolve(index_, generation_); }

    bool IsLive() const { return ObjectRegistry::Resolve(index_, generation_) != nullptr; }
    explicit operator bool() const { return IsLive(); }

    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    void Reset() { index_ = generation_ = 0; }

    uint32_t SlotIndex() const { return index_; }
    uint32_t Generation() const { return generation_; }

    // Two handles are equal when they name the same live object, or when both are not live.
    friend bool operator==(const Ref& a, const Ref& b) {
        const bool aLive = a.IsLive();
        const bool bLive = b.IsLive();
        if (!aLive || !bLive) return aLive == bLive;
        return a.index_ == b.index_;
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.IsLive(); }
    friend bool operator==(const Ref& a, const T* pointer) { return a.Get() == pointer; }

private:
    void Bind(T* pointer) {
        if (!pointer) return;
        const Object* object;
        if constexpr (std::is_base_of_v<Object, T>)
            object = pointer;
        else
            object = dynamic_cast<const Object*>(pointer);
        ENGINE_ASSERT(object != nullptr, "Ref<" + TypeNameOf<T>() + "> made from a non-engine object");
        index_ = object->SlotIndex();
        generation_ = ObjectRegistry::GenerationOf(index_);
    }

    T* Checked() const {
        T* pointer = Get();
        if (!pointer) DeadHandleDereferenced(TypeNameOf<T>());
        return pointer;
    }

    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// A handle in a saved record that also keeps the id it was read with while no object of its type
// has that id (a variable this build lacks, say), so that saving the record again writes the
// same id and the binding is not lost. Setting it to an object, or to nothing, forgets the id.
template <typename T>
class PersistentRef : public Ref<T> {
public:
    PersistentRef() = default;
    PersistentRef(std::nullptr_t) {}
    PersistentRef(T* pointer) : Ref<T>(pointer) {}
    PersistentRef(const Ref<T>& ref) : Ref<T>(ref) {}

    // The id read for this handle that named nothing it can hold; 0 when there is none.
    int32_t keptId() const { return keptId_; }
    void keptId(int32_t id) { keptId_ = id; }

private:
    int32_t keptId_ = 0;
};

template <typename T>
void Object::Destroy(const Ref<T>& ref, float delay) {
    if (Object* object = ref.GetObject()) Destroy(object, delay);
}

template <typename T>
void Object::DestroyImmediate(const Ref<T>& ref) {
    if (Object* object = ref.GetObject()) DestroyImmediate(object);
}

}  // namespace engine

template <typename T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& ref) const noexcept {
        return std::hash<uint64_t>{}((uint64_t{ref.Generation()} << 32) | ref.SlotIndex());
    }
};
