#pragma once

#include <functional>
#include <string_view>

#include "engine/reflection/Reflector.h"
#include "engine/serialization/Json.h"

namespace engine {

// Names the object behind a handle in a content file; nullptr objects never reach it.
using HandleNamer = std::function<JsonValue(Object& object)>;

// Writes reflected fields as a JSON object in the editor format (the inverse of FieldReader).
class FieldWriter final : public Reflector {
public:
    explicit FieldWriter(HandleNamer namer = {}) : namer_(std::move(namer)) {}

    // The fields that `visit` walks, as one JSON object in declaration order.
    JsonValue WriteObject(const std::function<void(Reflector&)>& visit);

    void Visit(std::string_view name, bool& value) override { Put(name, JsonValue::MakeBool(value)); }
    void Visit(std::string_view name, int32_t& value) override { Put(name, JsonValue::MakeInteger(value)); }
    void Visit(std::string_view name, float& value) override { Put(name, JsonValue::MakeFloat(value)); }
    void Visit(std::string_view name, std::string& value) override { Put(name, JsonValue::MakeString(value)); }
    void Visit(std::string_view name, Vector2& value) override { Put(name, Floats({value.x, value.y})); }
    void Visit(std::string_view name, Vector3& value) override { Put(name, Floats({value.x, value.y, value.z})); }
    void Visit(std::string_view name, Vector4& value) override {
        Put(name, Floats({value.x, value.y, value.z, value.w}));
    }
    void Visit(std::string_view name, Quaternion& value) override;
    void Visit(std::string_view name, Color& value) override {
        Put(name, Floats({value.r, value.g, value.b, value.a}));
    }
    void Visit(std::string_view name, LayerMask& value) override;
    void Visit(std::string_view name, Variant& value) override;
    void VisitEnum(std::string_view name, EnumAccess& value) override;
    void VisitHandle(std::string_view name, HandleAccess& value) override;
    void VisitList(std::string_view name, ListAccess& value) override;
    void VisitRecord(std::string_view name, RecordAccess& value) override;

    static JsonValue Floats(std::initializer_list<float> values);

private:
    void Put(std::string_view name, JsonValue value);
    JsonValue Handle(Object* object);

    HandleNamer namer_;
    std::vector<JsonValue*> targets_;  // the object or array being filled
};

}  // namespace engine
