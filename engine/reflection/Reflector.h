#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/reflection/ArgumentType.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/reflection/MethodInfo.h"
#include "engine/reflection/Variant.h"

namespace engine {

class Reflector;

// What a handle field may point at.
enum class HandleTarget { GameObject, Transform, Component, Asset, Any };

class EnumAccess {
public:
    virtual ~EnumAccess() = default;
    virtual int Get() const = 0;
    virtual void Set(int value) = 0;
    virtual const EnumInfo& Info() const = 0;
    virtual void* Address() = 0;
    // Copies another field of the same enumeration over this one.
    virtual void AssignFrom(const void* other) = 0;
};

class HandleAccess {
public:
    virtual ~HandleAccess() = default;
    virtual Object* Get() const = 0;
    // False (and nothing changes) when the object is not of the handle's type.
    virtual bool Set(Object* object) = 0;
    virtual bool Accepts(const Object* object) const = 0;
    virtual HandleTarget Target() const = 0;
    virtual const std::string& TypeName() const = 0;
    virtual void* Address() = 0;
    // Copies another handle of the same type over this one.
    virtual void AssignFrom(const void* other) = 0;
    // A persistent handle keeps an id read from a save file that named nothing it could hold, and
    // writes it back (see PersistentRef); other handles keep nothing and report 0.
    virtual int32_t KeptId() const { return 0; }
    virtual void KeepId(int32_t /*id*/) {}
};

class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual std::size_t Size() const = 0;
    virtual void Resize(std::size_t size) = 0;
    // Visits element `index` as a field named `name` of the given reflector.
    virtual void VisitElement(std::size_t index, std::string_view name, Reflector& reflector) = 0;
    // Visits a default element, for visitors that describe types (schema, catalogue).
    virtual void VisitPrototype(std::string_view name, Reflector& reflector) = 0;
    // Copies another list of the same type over this one.
    virtual void AssignFrom(const void* other) = 0;
    virtual void* Address() = 0;
};

class RecordAccess {
public:
    virtual ~RecordAccess() = default;
    virtual void VisitFields(Reflector& reflector) = 0;
    virtual const std::string& TypeName() const = 0;
    virtual void* Address() = 0;
    // An editor-wired event: the type of the value it is raised with (kind None for Event<>);
    // other records answer nullptr.
    virtual const ArgumentType* EventArgument() const { return nullptr; }
};

namespace detail {
template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <typename T>
struct IsRef<PersistentRef<T>> : std::true_type {
    using Target = T;
};
template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

template <typename T>
concept HasMemberReflect = requires(T& value, Reflector& r) {
    value.Reflect(r);
};
template <typename T>
concept HasFreeReflect = requires(T& value, Reflector& r) {
    ReflectRecord(r, value);
};
template <typename T>
concept HasEventArgument = requires {
    { T::DeclaredArgument() } -> std::same_as<const ArgumentType&>;
};

template <typename T>
constexpr bool IsBasicField =
    std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
    std::is_same_v<T, std::string> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
    std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion> || std::is_same_v<T, Color> ||
    std::is_same_v<T, LayerMask> || std::is_same_v<T, Variant>;
}  // namespace detail

// The one description of a type's fields and callable methods. A reflectable type writes
//   void Reflect(engine::Reflector& r) { Base::Reflect(r); r.Field("_Speed", _Speed); r.Method("Go", &T::Go); }
// and every visitor (file loading and writing, copying, schema, catalogue) walks it.
class Reflector {
public:
    virtual ~Reflector() = default;

    template <typename T>
    void Field(std::string_view name, T& value);

    template <typename C>
    void Method(std::string_view name, void (C::*method)()) {
        if (WantsMethods()) VisitMethod(MakeMethod(name, method));
    }
    // The parameter type comes first so that an overloaded member names the one it means:
    // r.Method<engine::GameObject*>("Take", &T::Take).
    template <typename A, typename C>
    void Method(std::string_view name, void (C::*method)(A)) {
        if (WantsMethods()) VisitMethod(MakeMethod(name, method));
    }

    virtual void Visit(std::string_view name, bool& value) = 0;
    virtual void Visit(std::string_view name, int32_t& value) = 0;
    virtual void Visit(std::string_view name, float& value) = 0;
    virtual void Visit(std::string_view name, std::string& value) = 0;
    virtual void Visit(std::string_view name, Vector2& value) = 0;
    virtual void Visit(std::string_view name, Vector3& value) = 0;
    virtual void Visit(std::string_view name, Vector4& value) = 0;
    virtual void Visit(std::string_view name, Quaternion& value) = 0;
    virtual void Visit(std::string_view name, Color& value) = 0;
    virtual void Visit(std::string_view name, LayerMask& value) = 0;
    virtual void Visit(std::string_view name, Variant& value) = 0;
    virtual void VisitEnum(std::string_view name, EnumAccess& value) = 0;
    virtual void VisitHandle(std::string_view name, HandleAccess& value) = 0;
    virtual void VisitList(std::string_view name, ListAccess& value) = 0;
    virtual void VisitRecord(std::string_view name, RecordAccess& value) = 0;

protected:
    virtual bool WantsMethods() const { return false; }
    virtual void VisitMethod(const MethodInfo& /*method*/) {}
};

// A reflector that passes over every field; visitors that care about a few kinds (handles,
// methods, calls) override just those.
class PassingReflector : public Reflector {
public:
    void Visit(std::string_view, bool&) override {}
    void Visit(std::string_view, int32_t&) override {}
    void Visit(std::string_view, float&) override {}
    void Visit(std::string_view, std::string&) override {}
    void Visit(std::string_view, Vector2&) override {}
    void Visit(std::string_view, Vector3&) override {}
    void Visit(std::string_view, Vector4&) override {}
    void Visit(std::string_view, Quaternion&) override {}
    void Visit(std::string_view, Color&) override {}
    void Visit(std::string_view, LayerMask&) override {}
    void Visit(std::string_view, Variant&) override {}
    void VisitEnum(std::string_view, EnumAccess&) override {}
    void VisitHandle(std::string_view, HandleAccess&) override {}
    void VisitList(std::string_view, ListAccess&) override {}
    void VisitRecord(std::string_view, RecordAccess&) override {}
};

namespace detail {
template <typename T>
concept HasRecordName = requires {
    { T::kRecordName } -> std::convertible_to<std::string_view>;
};
}  // namespace detail

// The short name of a record type, as files and the catalogue show it. A record nested in a
// class whose own name would be taken or unclear ("Event", which the catalogue keeps for
// editor-wired events) states its name instead, as nested enumerations are named:
//   struct Event { static constexpr std::string_view kRecordName = "AnimationEvent.Event"; ... };
template <typename T>
const std::string& RecordTypeName() {
    static const std::string name = [] {
        if constexpr (detail::HasRecordName<T>)
            return std::string(T::kRecordName);
        else
            return ShortTypeName(TypeNameOf<T>());
    }();
    return name;
}

template <typename T>
void ReflectFields(Reflector& reflector, T& value) {
    if constexpr (detail::HasMemberReflect<T>)
        value.Reflect(reflector);
    else
        ReflectRecord(reflector, value);
}

namespace detail {

template <typename E>
class EnumAccessOf final : public EnumAccess {
public:
    explicit EnumAccessOf(E& value) : value_(value) {}
    int Get() const override { return static_cast<int>(value_); }
    void Set(int value) override { value_ = static_cast<E>(value); }
    const EnumInfo& Info() const override { return EnumInfoOf<E>(); }
    void* Address() override { return &value_; }
    void AssignFrom(const void* other) override { value_ = *static_cast<const E*>(other); }

private:
    E& value_;
};

template <typename T>
constexpr HandleTarget HandleTargetOf() {
    if constexpr (std::is_same_v<T, GameObject>)
        return HandleTarget::GameObject;
    else if constexpr (std::is_same_v<T, Transform>)
        return HandleTarget::Transform;
    else if constexpr (std::is_same_v<T, Object>)
        return HandleTarget::Any;
    else if constexpr (std::is_base_of_v<Component, T> || !std::is_base_of_v<Object, T>)
        return HandleTarget::Component;  // interfaces are implemented by components
    else
        return HandleTarget::Asset;
}

template <typename T>
class HandleAccessOf final : public HandleAccess {
public:
    explicit HandleAccessOf(Ref<T>& value) : value_(value) {}
    explicit HandleAccessOf(PersistentRef<T>& value) : value_(value), persistent_(&value) {}
    Object* Get() const override { return value_.GetObject(); }
    bool Set(Object* object) override {
        if (persistent_ && (!object || Accepts(object))) persistent_->keptId(0);
        if (!object) {
            value_.Reset();
            return true;
        }
        if (!Accepts(object)) return false;
        value_ = Ref<T>(Cast(object));
        return true;
    }
    bool Accepts(const Object* object) const override { return object && Cast(const_cast<Object*>(object)) != nullptr; }
    HandleTarget Target() const override { return HandleTargetOf<T>(); }
    const std::string& TypeName() const override { return RecordTypeName<T>(); }
    void* Address() override { return &value_; }
    void AssignFrom(const void* other) override {
        if (persistent_)
            *persistent_ = *static_cast<const PersistentRef<T>*>(other);
        else
            value_ = *static_cast<const Ref<T>*>(other);
    }
    int32_t KeptId() const override { return persistent_ ? persistent_->keptId() : 0; }
    void KeepId(int32_t id) override {
        if (persistent_) persistent_->keptId(id);
    }

private:
    static T* Cast(Object* object) {
        if constexpr (std::is_same_v<T, Object>)
            return object;
        else
            return dynamic_cast<T*>(object);
    }
    Ref<T>& value_;
    PersistentRef<T>* persistent_ = nullptr;
};

template <typename T>
class ListAccessOf final : public ListAccess {
public:
    explicit ListAccessOf(std::vector<T>& value) : value_(value) {}
    std::size_t Size() const override { return value_.size(); }
    void Resize(std::size_t size) override { value_.resize(size); }
    void VisitElement(std::size_t index, std::string_view name, Reflector& reflector) override {
        reflector.Field(name, value_[index]);
    }
    void VisitPrototype(std::string_view name, Reflector& reflector) override {
        T prototype{};
        reflector.Field(name, prototype);
    }
    void AssignFrom(const void* other) override { value_ = *static_cast<const std::vector<T>*>(other); }
    void* Address() override { return &value_; }

private:
    std::vector<T>& value_;
};

template <typename T>
class RecordAccessOf final : public RecordAccess {
public:
    explicit RecordAccessOf(T& value) : value_(value) {}
    void VisitFields(Reflector& reflector) override { ReflectFields(reflector, value_); }
    const std::string& TypeName() const override { return RecordTypeName<T>(); }
    void* Address() override { return &value_; }
    const ArgumentType* EventArgument() const override {
        if constexpr (HasEventArgument<T>)
            return &T::DeclaredArgument();
        else
            return nullptr;
    }

private:
    T& value_;
};

}  // namespace detail

template <typename T>
void Reflector::Field(std::string_view name, T& value) {
    if constexpr (detail::IsBasicField<T>) {
        Visit(name, value);
    } else if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, double>) {
        static_assert(sizeof(T) == 0, "reflected numbers are int32_t or float");
    } else if constexpr (std::is_enum_v<T>) {
        detail::EnumAccessOf<T> access(value);
        VisitEnum(name, access);
    } else if constexpr (detail::IsRef<T>::value) {
        detail::HandleAccessOf<typename detail::IsRef<T>::Target> access(value);
        VisitHandle(name, access);
    } else if constexpr (detail::IsVector<T>::value) {
        detail::ListAccessOf<typename detail::IsVector<T>::Element> access(value);
        VisitList(name, access);
    } else if constexpr (detail::HasMemberReflect<T> || detail::HasFreeReflect<T>) {
        detail::RecordAccessOf<T> access(value);
        VisitRecord(name, access);
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be reflected");
    }
}

// Curves are records of keys and wrap modes.
void ReflectRecord(Reflector& reflector, Keyframe& key);
void ReflectRecord(Reflector& reflector, AnimationCurve& curve);
// Rectangles are records of x, y, width and height.
void ReflectRecord(Reflector& reflector, Rect& rect);

// The names of the enumerations that the math and core layers declare below reflection.
const EnumInfo& DescribeEnum(WrapMode);
const EnumInfo& DescribeEnum(Space);

}  // namespace engine
