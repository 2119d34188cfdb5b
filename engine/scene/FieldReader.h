#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/Reflector.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/ContentError.h"
#include "engine/serialization/Json.h"

namespace engine {

// A JSON path ("objects[2].components[0].fields.speed") that is only spelled out when a fault
// is reported: reading a large scene must not build a string per field, nor per list element.
// A path is a chain of steps, each pointing to the one before it, so each step must outlive the
// paths made from it (they are made on the stack, step by step, as the reader descends).
class LazyPath {
public:
    LazyPath(const std::string& base) : base_(&base) {}
    LazyPath(const char* member) : member_(member) {}
    LazyPath(const std::string& base, std::string_view member) : base_(&base), member_(member) {}
    LazyPath(const LazyPath& parent, std::string_view member) : parent_(&parent), member_(member) {}
    LazyPath(const LazyPath& parent, std::size_t index) : parent_(&parent), index_(index) {}
    std::string str() const;

private:
    const std::string* base_ = nullptr;
    const LazyPath* parent_ = nullptr;
    std::string_view member_;
    std::size_t index_ = SIZE_MAX;
};

// Finds the object a handle in a content file names ({"object": id, "component": type},
// {"asset": path}, {"prefab": path}); answers nullptr and fills `error` when it cannot.
using HandleResolver = std::function<Object*(const JsonValue& handle, std::string& error)>;

// Reads reflected fields from the "fields" object of a content file, in the editor format
// (vectors as arrays, rotations as Euler angles, enums by name, handles by id or path). Every
// fault becomes one error; fields stay untouched by a value that does not fit.
class FieldReader final : public Reflector {
public:
    FieldReader(std::string file, HandleResolver resolver, ContentErrors& errors)
        : file_(std::move(file)), resolver_(std::move(resolver)), errors_(errors) {}

    // Reads `fields` (an object) into the reflected fields of whatever `visit` walks; members
    // that name no field are errors. `path` prefixes the JSON paths in messages.
    void ReadObject(const JsonValue& fields, const LazyPath& path, const std::function<void(Reflector&)>& visit);

    void Visit(std::string_view name, bool& value) override;
    void Visit(std::string_view name, int32_t& value) override;
    void Visit(std::string_view name, float& value) override;
    void Visit(std::string_view name, std::string& value) override;
    void Visit(std::string_view name, Vector2& value) override;
    void Visit(std::string_view name, Vector3& value) override;
    void Visit(std::string_view name, Vector4& value) override;
    void Visit(std::string_view name, Quaternion& value) override;
    void Visit(std::string_view name, Color& value) override;
    void Visit(std::string_view name, LayerMask& value) override;
    void Visit(std::string_view name, Variant& value) override;
    void VisitEnum(std::string_view name, EnumAccess& value) override;
    void VisitHandle(std::string_view name, HandleAccess& value) override;
    void VisitList(std::string_view name, ListAccess& value) override;
    void VisitRecord(std::string_view name, RecordAccess& value) override;

    // Readers of single values, shared with the scene loader for object members.
    bool ReadFloat(const JsonValue& node, const LazyPath& path, float& out);
    bool ReadInt(const JsonValue& node, const LazyPath& path, int32_t& out);
    bool ReadFloats(const JsonValue& node, const LazyPath& path, float* out, std::size_t minCount,
                    std::size_t maxCount);
    void Error(const JsonValue& node, const LazyPath& path, const std::string& message);
    void Expected(const JsonValue& node, const LazyPath& path, const std::string& what);
    // Reports a member that appears twice; the members themselves are checked by the caller.
    void CheckDuplicates(const JsonValue& object, const LazyPath& path);

    // The checks every entry of a content file gets, so that a component in a scene and a data
    // asset file are held to the same rules and answered with the same messages:
    // only the listed members, each once;
    void CheckMembers(const JsonValue& entry, const LazyPath& path, std::initializer_list<std::string_view> allowed);
    // a required "type" naming a registered type of `kind` (nullptr once a fault is reported);
    const TypeInfo* ReadType(const JsonValue& entry, const LazyPath& path, TypeKind kind);
    // a required "id", a positive 32-bit integer (false once a fault is reported).
    bool ReadId(const JsonValue& entry, const LazyPath& path, int32_t& id);

private:
    struct Frame {
        const JsonValue* node;  // the object whose members are fields; or the element itself
        LazyPath path;
        bool element;            // inside a list: the field is the node itself, not a member
        uint64_t consumed;       // members taken by a field, for up to 64 members
        std::vector<bool> more;  // and beyond
    };
    // The JSON for field `name` in the current frame, or nullptr when the file leaves it out.
    const JsonValue* Member(std::string_view name);
    bool Consumed(const Frame& frame, std::size_t index) const;
    void Consume(Frame& frame, std::size_t index);
    template <typename Read>
    void ReadField(std::string_view name, Read&& read);

    std::string file_;
    HandleResolver resolver_;
    ContentErrors& errors_;
    std::deque<Frame> frames_;  // stable: paths refer into frames while deeper ones are pushed
};

}  // namespace engine
