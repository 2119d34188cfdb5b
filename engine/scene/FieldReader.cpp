/*
 * Fills reflected fields from parsed JSON and records each fault with its line, column and path
 * instead of stopping. ReadObject pushes a frame for a JSON object and lets the type visit its
 * fields; each Visit overload goes through ReadField, which takes the matching member from the top
 * frame and hands it to a converter. Lists and records push further frames, so nested data
 * recurses through the same calls. Members that no visit took are reported when the object is
 * done, and a field the file does not mention is left alone.
 */
#include "engine/scene/FieldReader.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/PrintableText.h"
#include "engine/serialization/JsonNumber.h"

namespace engine {

// Builds the text from the root down: the parent's path first, then this link's own "[index]" or
// ".member". A root "objects", index 2 and member "name" give "objects[2].name". Links point to
// their parents, which must still be alive when this runs; in return, no string is put together
// unless an error needs it.
std::string LazyPath::str() const {
    std::string path = parent_ ? parent_->str() : base_ ? *base_ : std::string();
    // SIZE_MAX marks a link that has no index.
    if (index_ != SIZE_MAX) return fmt::format("{}[{}]", path, index_);
    if (member_.empty()) return path;
    if (!path.empty()) path += '.';
    path += member_;
    return path;
}

void FieldReader::Error(const JsonValue& node, const LazyPath& lazyPath, const std::string& message) {
    // At the root the path is empty, and the message then stands without a prefix.
    const std::string path = lazyPath.str();
    errors_.push_back({file_, node.line, node.column, PrintableText(path.empty() ? message : path + ": " + message)});
}

void FieldReader::Expected(const JsonValue& node, const LazyPath& path, const std::string& what) {
    Error(node, path, "expected " + what + ", found " + JsonTypeName(node.type));
}

// Reports the later occurrences and not the first, at their own positions. The `break` limits it
// to one error per occurrence, so a key written three times gives two.
void FieldReader::CheckDuplicates(const JsonValue& object, const LazyPath& path) {
    const auto& members = object.members;
    for (std::size_t i = 1; i < members.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (members[i].first == members[j].first) {
                Error(members[i].second, LazyPath(path, members[i].first), "appears twice");
                break;
            }
}

namespace {
// A key that CheckDuplicates reported: it is one fault, reported once.
bool IsRepeated(const JsonValue& object, std::size_t index) {
    // True for each occurrence of a repeated key, the first included, so that none of them is
    // reported a second time as unknown.
    const auto& members = object.members;
    for (std::size_t j = 0; j < members.size(); ++j)
        if (j != index && members[j].first == members[index].first) return true;
    return false;
}
}  // namespace

void FieldReader::CheckMembers(const JsonValue& entry, const LazyPath& path,
                               std::initializer_list<std::string_view> allowed) {
    // Runs first, so an unknown key written twice gives "appears twice" and not "no such member"
    // as well.
    CheckDuplicates(entry, path);
    for (std::size_t i = 0; i < entry.members.size(); ++i) {
        const auto& [key, value] = entry.members[i];
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end() && !IsRepeated(entry, i))
            Error(value, LazyPath(path, key), "no such member");
    }
}

// Returns null after reporting the fault, so the caller has nothing to add. A type that exists but
// is of the other kind, such as an asset named as a component, fails like an unknown one.
const TypeInfo* FieldReader::ReadType(const JsonValue& entry, const LazyPath& path, TypeKind kind) {
    const JsonValue* node = entry.Find("type");
    if (!node) {
        Error(entry, path, "missing member 'type'");
        return nullptr;
    }
    if (node->type != JsonValue::Type::String) {
        Expected(*node, LazyPath(path, "type"), "a string");
        return nullptr;
    }
    const TypeInfo* type = TypeRegistry::Global().Find(node->text);
    if (type && type->kind == kind) return type;
    const char* kindName = kind == TypeKind::Component ? "a component" : kind == TypeKind::Asset ? "an asset" : "a";
    Error(*node, LazyPath(path, "type"),
          fmt::format("'{}' is not {} type (see 'quorvel catalogue')", node->text, kindName));
    return nullptr;
}

// `id` is written only on success. Zero and negative numbers are refused.
bool FieldReader::ReadId(const JsonValue& entry, const LazyPath& path, int32_t& id) {
    const JsonValue* node = entry.Find("id");
    if (!node) {
        Error(entry, path, "missing member 'id'");
        return false;
    }
    int32_t value = 0;
    if (!ReadInt(*node, LazyPath(path, "id"), value)) return false;
    if (value <= 0) {
        Error(*node, LazyPath(path, "id"), "expected a positive integer");
        return false;
    }
    id = value;
    return true;
}

// The first 64 members are tracked as bits of one integer and the rest in `more`: member 3 is bit
// 3, member 70 is more[6]. Objects of up to 64 members thus need no extra storage.
bool FieldReader::Consumed(const Frame& frame, std::size_t index) const {
    return index < 64 ? (frame.consumed >> index) & 1 : frame.more[index - 64];
}

void FieldReader::Consume(Frame& frame, std::size_t index) {
    if (index < 64)
        frame.consumed |= uint64_t{1} << index;
    else
        frame.more[index - 64] = true;
}

// `visit` must name its fields through this reader while the frame is on the stack, since that is
// how the visits find their values.
void FieldReader::ReadObject(const JsonValue& fields, const LazyPath& path,
                             const std::function<void(Reflector&)>& visit) {
    if (fields.type != JsonValue::Type::Object) {
        Expected(fields, path, "an object");
        return;
    }
    CheckDuplicates(fields, path);
    const std::size_t count = fields.members.size();
    // `more` gets its size here, one entry per member past the 64th; Consume relies on it and does
    // not grow it.
    frames_.push_back({&fields, path, false, 0, std::vector<bool>(count > 64 ? count - 64 : 0, false)});
    visit(*this);
    // By now nested objects and lists have popped their frames, so the top one is again the frame
    // pushed above.
    const Frame& frame = frames_.back();
    for (std::size_t i = 0; i < count; ++i)
        if (!Consumed(frame, i) && !IsRepeated(fields, i))  // a repeated field is reported once, as such
            Error(fields.members[i].second, LazyPath(path, fields.members[i].first), "no such field");
    frames_.pop_back();
}

// Finds the value for a field and marks it as taken. Null means that there is none, which is not
// an error.
const JsonValue* FieldReader::Member(std::string_view name) {
    Frame& frame = frames_.back();
    // A list element has no name in the file, so `name` is ignored and the whole element is
    // returned. Clearing the node makes a second visit in the same frame find nothing.
    if (frame.element) {
        const JsonValue* node = frame.node;
        frame.node = nullptr;  // an element is one field
        return node;
    }
    for (std::size_t i = 0; i < frame.node->members.size(); ++i) {
        // Skipping taken members means that two visits of the same name get the first and then the
        // second occurrence, not one value twice.
        if (frame.node->members[i].first == name && !Consumed(frame, i)) {
            Consume(frame, i);
            return &frame.node->members[i].second;
        }
    }
    return nullptr;
}

// Both early returns leave the field's current value in place: with no frame pushed there is
// nothing to read from, and a missing member keeps its default.
template <typename Read>
void FieldReader::ReadField(std::string_view name, Read&& read) {
    if (frames_.empty()) return;
    const JsonValue* node = Member(name);
    if (!node) return;
    const Frame& frame = frames_.back();
    // An element's frame already has the index in its path, so the list's name is not added again.
    // The path is held in a local because `read` may push frames of its own.
    const LazyPath path = frame.element ? LazyPath(frame.path) : LazyPath(frame.path, name);
    read(*node, path);
}

bool FieldReader::ReadFloat(const JsonValue& node, const LazyPath& path, float& out) {
    std::string error;
    if (ReadJsonFloat(node, out, error)) return true;
    Error(node, path, error);
    return false;
}

bool FieldReader::ReadInt(const JsonValue& node, const LazyPath& path, int32_t& out) {
    std::string error;
    if (ReadJsonInteger(node, out, error)) return true;
    Error(node, path, error);
    return false;
}

// Either all the numbers are good and `out` is written, or `out` stays as it was. `maxCount` may
// be at most 4, the size of the buffer.
bool FieldReader::ReadFloats(const JsonValue& node, const LazyPath& path, float* out, std::size_t minCount,
                             std::size_t maxCount) {
    const std::string what = minCount == maxCount ? fmt::format("an array of {} numbers", minCount)
                                                  : fmt::format("an array of {} to {} numbers", minCount, maxCount);
    if (node.type != JsonValue::Type::Array || node.items.size() < minCount || node.items.size() > maxCount) {
        if (node.type == JsonValue::Type::Array)
            Error(node, path, fmt::format("expected {}, found {} values", what, node.items.size()));
        else
            Expected(node, path, what);
        return false;
    }
    float values[4] = {0, 0, 0, 0};
    // Stops at the first bad item, so one array gives one error.
    for (std::size_t i = 0; i < node.items.size(); ++i)
        if (!ReadFloat(node.items[i], LazyPath(path, i), values[i])) return false;
    // Only as many as the file gave are written. Color depends on this: with three numbers, its
    // fourth keeps the 1 set beforehand.
    for (std::size_t i = 0; i < node.items.size(); ++i) out[i] = values[i];
    return true;
}

// Only true and false count; 0, 1 and "true" are reported.
void FieldReader::Visit(std::string_view name, bool& value) {
    ReadField(name, [&](const JsonValue& node, const LazyPath& path) {
        if (node.type == JsonValue::Type::Bool)
            value = node.boolean;
        else
            Expected(node, path, "true or false");
    });
}

void FieldReader::Visit(std::string_view name, int32_t& value) {
    ReadField(name, [&](const JsonValue& node, const LazyPath& path) { ReadInt(node, path, value); });
}

void FieldReader::Visit(std::string_view name, float& value) {
    ReadField(name, [&](const JsonValue& node, const LazyPath& path) { ReadFloat(node, path, value); });
}

void FieldReader::Visit(std::string_view name, std::string& value) {
    ReadField(name, [&](const JsonValue& node, const LazyPath& path) {
        if (node.type == JsonValue::Type::String)
            value = node.text;
        else
            Expected(node, path, "a string");
    });
}

// Here and in the two overloads below, ReadFloats writes through the address of `x`, so the
// vector's components have to lie next to each other in order.
void FieldReader::Visit(std::string_view name, Vector2& value) {
    ReadField(name, [&](const JsonValue& node, const LazyPath& path) { ReadFloats(node, path, &value.x, 2, 2); });
}

void FieldReader::Visit(std::string_view name, Vector3& value) {
    ReadField(name, [&](const JsonValue& node, const LazyPath& path) { ReadFloats(node, path, &value.x, 3, 3); });
}

void FieldReader::Visit(std::string_view name, Vector4& value) {
    ReadField(name, [&](const JsonValue& node, const LazyPath& path) { ReadFloats(node, path, &value.x, 4, 4); });
}

// Files hold three angles in degrees, not the four components, so they pass through a local before
// the conversion.
void FieldReader::Visit(std::string_view name, Quaternion& value) {
    ReadField(name, [&](const JsonValue& node, const LazyPath& path) {
        float euler[3];
        if (ReadFloats(node, path, euler, 3, 3)) value = Quaternion::Euler(euler[0], euler[1], euler[2]);
    });
}

void FieldReader::Visit(std::string_view name, Color& value) {
    ReadField(name, [&](const JsonValue& node, const LazyPath& path) {
        // Alpha starts at 1, so [1, 0, 0] reads as opaque red.
        float rgba[4] = {0, 0, 0, 1};
        if (ReadFloats(node, path, rgba, 3, 4)) value = Color(rgba[0], rgba[1], rgba[2], rgba[3]);
    });
}

void FieldReader::Visit(std::string_view name, LayerMask& value) {
    ReadField(name, [&](const JsonValue& node, const LazyPath& path) {
        // An integer is taken as the mask's bits: 5 selects layers 0 and 2.
        if (node.type == JsonValue::Type::Integer) {
            int32_t bits = 0;
            if (ReadInt(node, path, bits)) value.value = bits;
            return;
        }
        if (node.type != JsonValue::Type::Array) {
            Expected(node, path, "an array of layer names or an integer");
            return;
        }
        // The names are collected in a local mask, so one bad name leaves the field with its
        // former value rather than half of the list.
        LayerMask mask;
        for (std::size_t i = 0; i < node.items.size(); ++i) {
            const JsonValue& item = node.items[i];
            const LazyPath itemPath(path, i);
            if (item.type != JsonValue::Type::String) {
                Expected(item, itemPath, "a layer name");
                return;
            }
            const int layer = LayerMask::NameToLayer(item.text);
            if (layer < 0) {
                Error(item, itemPath, "no layer is named '" + item.text + "'");
                return;
            }
            // The shift is unsigned so that layer 31 can reach the top bit. Layers 0 and 3 give 1
            // | 8 = 9.
            mask.value |= static_cast<int32_t>(uint32_t{1} << layer);
        }
        value = mask;
    });
}

// The JSON type picks the type of the constant, as no declared type guides it: 3 becomes an
// integer, 3.0 a float, and a string stays text whatever it spells.
void FieldReader::Visit(std::string_view name, Variant& value) {
    ReadField(name, [&](const JsonValue& node, const LazyPath& path) {
        switch (node.type) {
            case JsonValue::Type::Null:
                value = Variant();
                break;
            case JsonValue::Type::Bool:
                value = Variant(node.boolean);
                break;
            case JsonValue::Type::Integer: {
                int32_t v = 0;
                if (ReadInt(node, path, v)) value = Variant(v);
                break;
            }
            case JsonValue::Type::Number: {
                // An integer written past 64 bits is still an integer: refused as out of range like
                // 2^31, not taken for a float.
                if (!node.text.empty() && node.text.find_first_of(".eE") == std::string::npos) {
                    // 99999999999999999999 has no point or exponent and goes this way, whereas 1e3
                    // is read as a float.
                    int32_t v = 0;
                    if (ReadInt(node, path, v)) value = Variant(v);
                    break;
                }
                float v = 0;
                if (ReadFloat(node, path, v)) value = Variant(v);
                break;
            }
            case JsonValue::Type::String:
                value = Variant(node.text);
                break;
            case JsonValue::Type::Object: {
                std::string error;
                // The resolver turns a handle object into an object or says why not. Without a
                // resolver, or without a reason from it, the general message below is used.
                Object* object = resolver_ ? resolver_(node, error) : nullptr;
                if (object)
                    value = Variant(object);
                else
                    Error(node, path, error.empty() ? "cannot resolve the handle" : error);
                break;
            }
            case JsonValue::Type::Array:
                Expected(node, path, "a constant (bool, number, string or handle)");
                break;
        }
    });
}

// A number must belong to a named value as well, so the sum of two values is refused unless it has
// a name itself.
void FieldReader::VisitEnum(std::string_view name, EnumAccess& value) {
    ReadField(name, [&](const JsonValue& node, const LazyPath& path) {
        const EnumInfo& info = value.Info();
        if (node.type == JsonValue::Type::String) {
            if (auto v = info.ValueOf(node.text))
                value.Set(*v);
            else
                Error(node, path, "'" + node.text + "' is not a value of " + info.typeName);
            return;
        }
        if (node.type == JsonValue::Type::Integer) {
            int32_t v = 0;
            if (!ReadInt(node, path, v)) return;
            if (info.NameOf(v))
                value.Set(v);
            else
                Error(node, path, fmt::format("{} is not a value of {}", v, info.typeName));
            return;
        }
        Expected(node, path, "a value name of " + info.typeName);
    });
}

// A failed handle leaves the field unchanged, while null clears it.
void FieldReader::VisitHandle(std::string_view name, HandleAccess& value) {
    ReadField(name, [&](const JsonValue& node, const LazyPath& path) {
        if (node.type == JsonValue::Type::Null) {
            value.Set(nullptr);
            return;
        }
        if (node.type != JsonValue::Type::Object) {
            Expected(node, path, "null or a handle object");
            return;
        }
        std::string error;
        Object* object = resolver_ ? resolver_(node, error) : nullptr;
        if (!object) {
            Error(node, path, error.empty() ? "cannot resolve the handle" : error);
            return;
        }
        // A scene object given for a component field stands for its first fitting component.
        if (!value.Accepts(object)) {
            // Tried only when the object itself does not fit, so a field that takes a GameObject
            // gets the object and not one of its components.
            if (auto* owner = dynamic_cast<GameObject*>(object)) {
                for (std::size_t i = 0; i < owner->ComponentCount(); ++i)
                    if (value.Accepts(owner->ComponentAt(i))) {
                        // The first match in component order wins. If none fits, `object` is still
                        // the GameObject, and Set below refuses it with an error that names its
                        // type.
                        object = owner->ComponentAt(i);
                        break;
                    }
            }
        }
        if (!value.Set(object))
            Error(node, path,
                  "expected a handle to " + value.TypeName() + ", found a " +
                      ShortTypeName(DemangledName(typeid(*object))));
    });
}

void FieldReader::VisitList(std::string_view name, ListAccess& value) {
    ReadField(name, [&](const JsonValue& node, const LazyPath& path) {
        if (node.type != JsonValue::Type::Array) {
            Expected(node, path, "an array");
            return;
        }
        // The list is resized before the elements are visited, since each one is then filled in
        // place. A value that is not an array has returned by now and leaves the list as it was.
        value.Resize(node.items.size());
        for (std::size_t i = 0; i < node.items.size(); ++i) {
            // The `true` marks an element frame. VisitElement visits under the list's name, Member
            // ignores that name and gives out the item, and errors read like "points[1]". An
            // element that is a record goes on through VisitRecord and pushes its own object frame
            // above this one.
            frames_.push_back({&node.items[i], LazyPath(path, i), true, 0, {}});
            value.VisitElement(i, name, *this);
            frames_.pop_back();
        }
    });
}

// Reads a nested object in a frame of its own, so its unknown and repeated members are checked
// apart from the outer ones. Fields missing in the file keep what the record held.
void FieldReader::VisitRecord(std::string_view name, RecordAccess& value) {
    ReadField(name, [&](const JsonValue& node, const LazyPath& path) {
        ReadObject(node, path, [&](Reflector& r) { value.VisitFields(r); });
    });
}

}  // namespace engine
