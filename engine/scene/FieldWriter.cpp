/*
 * Turns reflected fields into a JSON tree in the editor's content format. WriteObject starts an
 * object and lets the caller's visitor walk the fields; each field ends in Put, which adds it to
 * the innermost container on the targets_ stack. Lists and records build their own container first
 * and hand it to the enclosing one when complete, so nesting follows the recursion and the stack
 * is balanced after each visit.
 */
#include "engine/scene/FieldWriter.h"

#include <cmath>

namespace engine {

JsonValue FieldWriter::WriteObject(const std::function<void(Reflector&)>& visit) {
    JsonValue object = JsonValue::MakeObject();
    // The stack holds a plain pointer to this local, so it must be popped before the object is
    // returned.
    targets_.push_back(&object);
    visit(*this);
    targets_.pop_back();
    return object;
}

JsonValue FieldWriter::Floats(std::initializer_list<float> values) {
    JsonValue array = JsonValue::MakeArray();
    for (float v : values) array.Push(JsonValue::MakeFloat(v));
    return array;
}

void FieldWriter::Put(std::string_view name, JsonValue value) {
    JsonValue& target = *targets_.back();
    // Array elements have no key, so the name is dropped; in an object it becomes the member name.
    if (target.type == JsonValue::Type::Array)
        target.Push(std::move(value));
    else
        target.Add(std::string(name), std::move(value));
}

void FieldWriter::Visit(std::string_view name, Quaternion& value) {
    Vector3 euler = value.eulerAngles();
    // Whole degrees read back as 359.99998 after the round trip through the quaternion.
    auto tidy = [](float angle) {
        // Rounds to thousandths, then wraps: 359.99998 becomes 360 and is written as 0, while
        // 89.99999 becomes 90.
        const float rounded = std::round(angle * 1000.0f) / 1000.0f;
        return (rounded >= 360.0f ? rounded - 360.0f : rounded) + 0.0f;  // + 0 turns -0 into 0
    };
    Put(name, Floats({tidy(euler.x), tidy(euler.y), tidy(euler.z)}));
}

void FieldWriter::Visit(std::string_view name, LayerMask& value) {
    JsonValue names = JsonValue::MakeArray();
    for (int layer = 0; layer < LayerMask::kLayerCount; ++layer) {
        if (!value.Contains(layer)) continue;
        const std::string& layerName = LayerMask::LayerToName(layer);
        if (layerName.empty()) {
            // Names gathered so far are discarded, because a list of names could not express the
            // unnamed layer.
            Put(name, JsonValue::MakeInteger(value.value));  // a layer without a name: keep the bits
            return;
        }
        names.Push(JsonValue::MakeString(layerName));
    }
    Put(name, std::move(names));
}

void FieldWriter::Visit(std::string_view name, Variant& value) {
    switch (value.kind()) {
        case Variant::Kind::None:
            Put(name, JsonValue{});
            break;
        case Variant::Kind::Int:
            Put(name, JsonValue::MakeInteger(value.AsInt()));
            break;
        case Variant::Kind::Float:
            Put(name, JsonValue::MakeFloat(value.AsFloat()));
            break;
        case Variant::Kind::String:
            Put(name, JsonValue::MakeString(value.AsString()));
            break;
        case Variant::Kind::Bool:
            Put(name, JsonValue::MakeBool(value.AsBool()));
            break;
        case Variant::Kind::Object:
            Put(name, Handle(value.AsObject()));
            break;
    }
}

void FieldWriter::VisitEnum(std::string_view name, EnumAccess& value) {
    // A value that matches no enumerator is kept as its number.
    if (const std::string* valueName = value.Info().NameOf(value.Get()))
        Put(name, JsonValue::MakeString(*valueName));
    else
        Put(name, JsonValue::MakeInteger(value.Get()));
}

JsonValue FieldWriter::Handle(Object* object) {
    if (!object || !namer_) return JsonValue{};
    return namer_(*object);
}

void FieldWriter::VisitHandle(std::string_view name, HandleAccess& value) { Put(name, Handle(value.Get())); }

void FieldWriter::VisitList(std::string_view name, ListAccess& value) {
    JsonValue array = JsonValue::MakeArray();
    targets_.push_back(&array);
    for (std::size_t i = 0; i < value.Size(); ++i) value.VisitElement(i, name, *this);
    // The array must leave the stack before Put, which would otherwise push it into itself instead
    // of the enclosing container.
    targets_.pop_back();
    Put(name, std::move(array));
}

void FieldWriter::VisitRecord(std::string_view name, RecordAccess& value) {
    Put(name, WriteObject([&](Reflector& r) { value.VisitFields(r); }));
}

}  // namespace engine
