/*
 * Builds JSON Schemas for scenes, data assets and project settings from the reflected types, and
 * writes them to disk. ContentSchemas describes the registry as a catalogue; SceneSchema and
 * AssetSchema turn it into documents, while ProjectSchema describes the settings on its own. Each
 * of the three makes its own SchemaBuilder, which turns field descriptions into schemas and
 * gathers the shared ones as a side effect. Defs therefore has to be read last, once the rest of
 * the document has been built, or a "$ref" could point at a definition that is not there.
 */
#include "engine/scene/ContentSchema.h"

#include <fmt/format.h>
#include <cmath>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <system_error>

#include "engine/core/LayerMask.h"
#include "engine/scene/Catalogue.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneLoader.h"

namespace engine {
namespace {

constexpr const char* kDraft = "https://json-schema.org/draft/2020-12/schema";

// The handles a kind of file may write: scenes name objects, assets and prefabs; assets refer to
// other assets only; the project settings to nothing.
enum class HandleForms { Scene, Asset, None };

JsonValue Str(std::string_view text) { return JsonValue::MakeString(std::string(text)); }
JsonValue Int(int64_t value) { return JsonValue::MakeInteger(value); }
// MakeFloat serves only to get a node of the number kind; the double then takes the place of its
// value, since a float could not hold the bounds FloatNumber needs.
JsonValue Number(double value) {
    JsonValue number = JsonValue::MakeFloat(0.0f);
    number.number = value;
    number.text.clear();  // written from `number`, in full, rather than as the nearest float
    return number;
}

// The members of an initializer list are const, so they are copied into the object here even when
// the caller moved them into the list.
JsonValue Obj(std::initializer_list<std::pair<const char*, JsonValue>> members) {
    JsonValue object = JsonValue::MakeObject();
    for (const auto& [key, value] : members) object.Add(key, value);
    return object;
}

JsonValue Array(std::initializer_list<JsonValue> items) {
    JsonValue array = JsonValue::MakeArray();
    for (const JsonValue& item : items) array.Push(item);
    return array;
}

JsonValue Strings(const std::vector<std::string>& texts) {
    JsonValue array = JsonValue::MakeArray();
    for (const std::string& text : texts) array.Push(Str(text));
    return array;
}

JsonValue OfType(const char* type) { return Obj({{"type", Str(type)}}); }

// Both bounds are inclusive.
JsonValue IntRange(int64_t minimum, int64_t maximum) {
    return Obj({{"type", Str("integer")}, {"minimum", Int(minimum)}, {"maximum", Int(maximum)}});
}

// Ids are positive, and read as 32-bit integers.
JsonValue PositiveId() { return IntRange(1, std::numeric_limits<int32_t>::max()); }

// A number that rounds to a finite float, as the loader takes it: up to just below the halfway
// point between the largest float and the next power of two (which rounds to infinity), so the
// shortest text of the largest float, 3.4028235e38, is valid.
JsonValue FloatNumber() {
    // The largest float is 2^128 - 2^104, its neighbours being 2^104 apart. Half that step is
    // 2^103, got from the exponent 128 - 24 - 1. The sum 2^128 - 2^103 is exact in a double.
    const double largestFloat = std::numeric_limits<float>::max();
    const double halfStep =
        std::ldexp(1.0, std::numeric_limits<float>::max_exponent - std::numeric_limits<float>::digits - 1);
    // The halfway point itself rounds to even, which is infinity, so the bound is the next double
    // below it.
    const double largest = std::nextafter(largestFloat + halfStep, 0.0);
    return Obj({{"type", Str("number")}, {"minimum", Number(-largest)}, {"maximum", Number(largest)}});
}

// "#/$defs/<key>" as a URI fragment: a JSON pointer, percent-encoded where a URI needs it (record
// names of class templates hold spaces and angle brackets).
std::string PointerTo(std::string_view key) {
    // For example "List<A B>" gives "#/$defs/List%3CA%20B%3E", and "a/b" gives "#/$defs/a~1b". The
    // key in "$defs" stays unescaped; a reader of the schema undoes both encodings to find it.
    std::string pointer = "#/$defs/";
    for (const char c : key) {
        // Through a signed char, a byte above 127 would be negative and fail to format as two hex
        // digits. The UTF-8 bytes of an accented e come out as "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        if (c == '~')
            pointer += "~0";
        else if (c == '/')
            pointer += "~1";
        else if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                 std::string_view("-._:@!$&'()*+,;=").find(c) != std::string_view::npos)
            pointer += c;
        else
            pointer += fmt::format("%{:02X}", byte);
    }
    return pointer;
}

// Builds the schemas of fields, collecting the "$defs" they refer to: the value kinds that many
// fields share, and the record types by name (so a record that holds a list of itself works).
class SchemaBuilder {
public:
    // The catalogue is kept by reference and must outlive the builder.
    SchemaBuilder(const TypeCatalogue& catalogue, HandleForms handles) : catalogue_(catalogue), handles_(handles) {}

    // A field's schema with its default, as a member of "properties".
    JsonValue Property(const FieldDescription& field) {
        JsonValue schema = Value(field);
        // Value can return a bare true or false, which is a whole schema in itself and has no
        // members to add a default to. Next to a "$ref" the default is allowed in this draft, so a
        // shared definition can serve fields with different defaults.
        if (schema.type == JsonValue::Type::Object) schema.Add("default", field.defaultValue);
        return schema;
    }

    // The "fields" object of a component, asset or record: exactly the named fields, any of them.
    JsonValue Fields(const std::vector<FieldDescription>& fields) {
        // No "required" is given, so a file may leave out the fields it does not change;
        // "additionalProperties" turns down misspelt names.
        JsonValue properties = JsonValue::MakeObject();
        for (const FieldDescription& field : fields) properties.Add(field.name, Property(field));
        return Obj({{"type", Str("object")},
                    {"properties", std::move(properties)},
                    {"additionalProperties", JsonValue::MakeBool(false)}});
    }

    // Gives a reference to a shared value kind, building its definition on first use. The key must
    // be one that Shared knows; another one would get a definition that accepts anything.
    JsonValue Ref(std::string_view key) {
        if (!HasDef(key)) {
            const std::size_t slot = Reserve(key);
            // Shared may call Ref again and append to `defs_`, which can move its elements. The
            // slot is an index for that reason, and the right side of an assignment is evaluated
            // before `defs_[slot]` is looked up.
            defs_[slot].second = Shared(key);
        }
        return Obj({{"$ref", Str(PointerTo(key))}});
    }

    // Returns a copy of what has been gathered so far; definitions added later are not in it.
    JsonValue Defs() const {
        JsonValue defs = JsonValue::MakeObject();
        for (const auto& [key, schema] : defs_) defs.Add(key, schema);
        return defs;
    }

private:
    // Simple kinds are described in place, the others through a reference into "$defs". Calling
    // this can therefore add definitions, including those of nested records.
    JsonValue Value(const FieldDescription& field) {
        switch (field.kind) {
            case FieldKind::Bool:
                return OfType("boolean");
            case FieldKind::Int:
                return Ref("int");
            case FieldKind::Float:
                return Ref("float");
            case FieldKind::String:
                return OfType("string");
            case FieldKind::Vector2:
                return Ref("vector2");
            case FieldKind::Vector3:
                return Ref("vector3");
            case FieldKind::Vector4:
                return Ref("vector4");
            case FieldKind::Quaternion:
                return Ref("euler");
            case FieldKind::Color:
                return Ref("color");
            case FieldKind::LayerMask:
                return Ref("layerMask");
            case FieldKind::Constant:
                return Ref("constant");
            case FieldKind::Enum:
                return Enum(field.enumInfo);
            case FieldKind::Handle:
                return Ref("handle");
            case FieldKind::List: {
                JsonValue schema = OfType("array");
                // A list of lists recurses here. Without an element description the array may hold
                // values of any type.
                if (field.element) schema.Add("items", Value(*field.element));
                return schema;
            }
            // Events and curves are described like records, by the fields the catalogue holds
            // under their type name.
            case FieldKind::Record:
            case FieldKind::Event:
            case FieldKind::Curve:
                return Record(field.typeName);
        }
        // Reached only by a kind the switch does not name; the schema `true` accepts any value.
        return JsonValue::MakeBool(true);
    }

    // An enumeration is written by a value's name; its number is accepted too.
    static JsonValue Enum(const EnumInfo* info) {
        if (!info || info->values.empty()) return JsonValue::MakeBool(false);  // no value can be written
        JsonValue values = JsonValue::MakeArray();
        // Names go first and numbers after. An enumeration with Off = 0 and On = 1 gives ["Off",
        // "On", 0, 1].
        for (const auto& [name, value] : info->values) values.Push(Str(name));
        for (const auto& [name, value] : info->values) values.Push(Int(value));
        return Obj({{"enum", std::move(values)}});
    }

    // A record type called "color" is stored as "record:color", while "$defs/color" stays the
    // array of numbers that Color fields use.
    JsonValue Record(const std::string& name) {
        // The shared kinds keep their keys; a record that happens to share one steps aside.
        const std::string key = IsSharedKey(name) ? "record:" + name : name;
        if (!HasDef(key)) {
            // Take a record Node with a list of Node. The slot for Node is reserved, Fields
            // reaches the list and calls Record again, HasDef finds the slot, and a "$ref" comes
            // back. Reserving after Fields would recurse without end.
            const std::size_t slot = Reserve(key);
            const RecordDescription* record = catalogue_.FindRecord(name);
            // A record the catalogue does not know is accepted as an object with any members.
            defs_[slot].second = record ? Fields(record->fields) : OfType("object");
        }
        return Obj({{"$ref", Str(PointerTo(key))}});
    }

    // The list has to match the keys Shared handles. A key missing here would let a record of that
    // name and the shared kind claim the same definition, and whichever came first would win.
    static bool IsSharedKey(std::string_view key) {
        for (const char* shared :
             {"int", "float", "vector2", "vector3", "vector4", "euler", "color", "layerMask", "handle", "constant"})
            if (key == shared) return true;
        return false;
    }

    // Builds the body of one shared definition. The kinds made of others call Ref, so building
    // "vector3" also defines "float", and "constant" also defines "handle".
    JsonValue Shared(std::string_view key) {
        if (key == "int") return IntRange(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        // JSON has no literals for the values that are not finite, so they are spelled as strings.
        if (key == "float")
            return Obj({{"description", Str("a number; or \"NaN\", \"Infinity\", \"-Infinity\"")},
                        {"anyOf", Array({FloatNumber(),
                                         Obj({{"enum", Array({Str("NaN"), Str("Infinity"), Str("-Infinity")})}})})}});
        if (key == "vector2") return Floats(2, 2, nullptr);
        if (key == "vector3") return Floats(3, 3, nullptr);
        if (key == "vector4") return Floats(4, 4, nullptr);
        if (key == "euler") return Floats(3, 3, "Euler angles in degrees, [x, y, z], applied Z, then X, then Y");
        // Three or four items, as alpha may be left out. The range is told in the description
        // only; the items take the same numbers as other floats.
        if (key == "color") return Floats(3, 4, "[r, g, b] or [r, g, b, a], each in 0..1");
        // An array of names such as ["Default", "Water"] and a plain number both fit. The names
        // are not checked here, as they are data of the project and not of the types.
        if (key == "layerMask")
            return Obj({{"description", Str("layer names, or the bit mask as an integer")},
                        {"anyOf", Array({Obj({{"type", Str("array")}, {"items", OfType("string")}}), Ref("int")})}});
        if (key == "handle") return Handle();
        // A null is valid too, because the "handle" definition includes it in each of its forms.
        // Integers need no entry of their own: "number" covers them.
        if (key == "constant")
            return Obj({{"description", Str("a bool, number, string, or handle")},
                        {"anyOf", Array({OfType("boolean"), FloatNumber(), OfType("string"), Ref("handle")})}});
        return JsonValue::MakeBool(true);
    }

    // `minimum` and `maximum` count the items; they do not bound the values.
    JsonValue Floats(int64_t minimum, int64_t maximum, const char* description) {
        JsonValue schema = JsonValue::MakeObject();
        if (description) schema.Add("description", Str(description));
        schema.Add("type", Str("array"));
        schema.Add("items", Ref("float"));
        schema.Add("minItems", Int(minimum));
        schema.Add("maxItems", Int(maximum));
        return schema;
    }

    // The answer depends on `handles_`, which is fixed for the builder's lifetime, so one "handle"
    // definition fits the whole file.
    JsonValue Handle() {
        auto form = [](const char* member, JsonValue target, bool withComponent) {
            JsonValue properties = JsonValue::MakeObject();
            properties.Add(member, std::move(target));
            // Only `member` is listed as required, which leaves "component" optional.
            if (withComponent) properties.Add("component", OfType("string"));
            return Obj({{"type", Str("object")},
                        {"properties", std::move(properties)},
                        {"required", Array({Str(member)})},
                        {"additionalProperties", JsonValue::MakeBool(false)}});
        };
        // Null, for an empty handle, is allowed in each kind of file. Assets get null and "asset";
        // scenes get these plus "object" and "prefab".
        JsonValue forms = Array({OfType("null")});
        if (handles_ == HandleForms::Scene) forms.Push(form("object", PositiveId(), true));
        if (handles_ != HandleForms::None) forms.Push(form("asset", OfType("string"), false));
        if (handles_ == HandleForms::Scene) forms.Push(form("prefab", OfType("string"), false));
        // With HandleForms::None null is the sole form, and it needs no "anyOf" around it.
        if (forms.items.size() == 1) return forms.items.front();
        return Obj({{"anyOf", std::move(forms)}});
    }

    bool HasDef(std::string_view key) const {
        for (const auto& def : defs_)
            if (def.first == key) return true;
        return false;
    }
    // The slot is taken before the schema is built, so that a record met again inside itself
    // finds it, and "$defs" lists schemas in the order first used.
    std::size_t Reserve(std::string_view key) {
        // Until the real schema is stored, the slot holds `true`.
        defs_.emplace_back(std::string(key), JsonValue::MakeBool(true));
        return defs_.size() - 1;
    }

    const TypeCatalogue& catalogue_;
    HandleForms handles_;
    // A vector of pairs keeps the order of first use, which a sorted map would lose; HasDef
    // searches it from the front.
    std::vector<std::pair<std::string, JsonValue>> defs_;
};

// Wraps `properties` with what the three kinds of file share. As "additionalProperties" is false,
// `properties` must name the other top-level members a file may have; "$schema" and "format" are
// added here.
JsonValue Document(const char* title, JsonValue properties, std::vector<std::string> required) {
    JsonValue document = JsonValue::MakeObject();
    document.Add("$schema", Str(kDraft));
    document.Add("title", Str(title));
    document.Add("type", Str("object"));
    JsonValue all = JsonValue::MakeObject();
    all.Add("$schema", OfType("string"));
    // A file must give exactly the format number of this build.
    all.Add("format", Obj({{"const", Int(kContentFormat)}}));
    for (auto& member : properties.members) all.Add(std::move(member.first), std::move(member.second));
    document.Add("properties", std::move(all));
    document.Add("required", Strings(required));
    document.Add("additionalProperties", JsonValue::MakeBool(false));
    return document;
}

std::vector<std::string> NamesOf(const TypeCatalogue& catalogue, TypeKind kind) {
    std::vector<std::string> names;
    for (const TypeDescription& type : catalogue.types)
        if (type.info->kind == kind) names.push_back(type.info->name);
    return names;
}

// The members of a component or asset that depend on its type: one alternative per type, picked
// by "type", that gives the schema of "fields".
JsonValue TypeAlternatives(const TypeCatalogue& catalogue, TypeKind kind, SchemaBuilder& builder) {
    // The alternatives exclude each other through the constant in "type". They rely on the
    // enclosing schema to require "type": were it missing, an alternative's test of it would pass
    // unexamined.
    JsonValue alternatives = JsonValue::MakeArray();
    for (const TypeDescription& type : catalogue.types) {
        if (type.info->kind != kind) continue;
        JsonValue properties = JsonValue::MakeObject();
        properties.Add("type", Obj({{"const", Str(type.info->name)}}));
        // A type that cannot be disabled may still say "enabled": true, but not false.
        if (kind == TypeKind::Component && !type.canBeDisabled)
            properties.Add("enabled", Obj({{"const", JsonValue::MakeBool(true)}}));
        properties.Add("fields", builder.Fields(type.fields));
        alternatives.Push(Obj({{"properties", std::move(properties)}}));
    }
    return alternatives;
}

// "type" names one of `names`; with none registered no value does.
JsonValue TypeName(const std::vector<std::string>& names) {
    return names.empty() ? JsonValue::MakeBool(false) : Obj({{"enum", Strings(names)}});
}

// The outer schema lists the permitted members and the alternatives narrow "fields" by type.
// "fields" has to be named in both, since "additionalProperties" looks only at the "properties"
// beside it.
JsonValue ComponentSchema(const TypeCatalogue& catalogue, SchemaBuilder& builder) {
    JsonValue schema =
        Obj({{"type", Str("object")},
             {"properties", Obj({{"type", TypeName(NamesOf(catalogue, TypeKind::Component))},
                                 {"enabled", Obj({{"type", Str("boolean")}, {"default", JsonValue::MakeBool(true)}})},
                                 {"fields", OfType("object")}})},
             {"required", Array({Str("type")})},
             {"additionalProperties", JsonValue::MakeBool(false)}});
    JsonValue alternatives = TypeAlternatives(catalogue, TypeKind::Component, builder);
    // JSON Schema does not allow an empty "oneOf", so with no component types it is left out.
    if (!alternatives.items.empty()) schema.Add("oneOf", std::move(alternatives));
    return schema;
}

JsonValue SceneSchema(const TypeCatalogue& catalogue) {
    // One builder serves the transform and the components alike, so both refer to the same
    // definitions.
    SchemaBuilder builder(catalogue, HandleForms::Scene);
    // Puts a default next to a schema, which here is often a bare "$ref" to a definition used
    // elsewhere with another default: "vector3" serves position with zeros and scale with ones.
    auto withDefault = [](JsonValue schema, JsonValue value) {
        schema.Add("default", std::move(value));
        return schema;
    };
    JsonValue transform =
        Obj({{"type", Str("object")},
             {"properties", Obj({{"position", withDefault(builder.Ref("vector3"), Array({Int(0), Int(0), Int(0)}))},
                                 {"rotation", withDefault(builder.Ref("euler"), Array({Int(0), Int(0), Int(0)}))},
                                 {"scale", withDefault(builder.Ref("vector3"), Array({Int(1), Int(1), Int(1)}))}})},
             {"additionalProperties", JsonValue::MakeBool(false)}});
    // A layer is given by name or by number, the last valid number being one below the layer
    // count.
    JsonValue layer =
        Obj({{"anyOf", Array({OfType("string"), IntRange(0, LayerMask::kLayerCount - 1)})}, {"default", Int(0)}});
    // The "if" tests only that "prefab" is present. "components" then gets the schema `false`,
    // which no value meets, so even an empty array is refused.
    JsonValue object =
        Obj({{"type", Str("object")},
             {"properties",
              Obj({{"id", PositiveId()},
                   {"name", withDefault(OfType("string"), Str("GameObject"))},
                   {"tag", withDefault(OfType("string"), Str("Untagged"))},
                   {"layer", std::move(layer)},
                   {"active", withDefault(OfType("boolean"), JsonValue::MakeBool(true))},
                   {"parent", PositiveId()},
                   {"transform", std::move(transform)},
                   {"components", Obj({{"type", Str("array")}, {"items", ComponentSchema(catalogue, builder)}})},
                   {"prefab", OfType("string")}})},
             {"required", Array({Str("id")})},
             {"additionalProperties", JsonValue::MakeBool(false)},
             // A prefab instance takes its components from the prefab.
             {"if", Obj({{"required", Array({Str("prefab")})}})},
             {"then", Obj({{"properties", Obj({{"components", JsonValue::MakeBool(false)}})}})}});
    JsonValue document = Document("Quorvel scene or prefab",
                                  Obj({{"objects", Obj({{"type", Str("array")}, {"items", std::move(object)}})}}),
                                  {"format", "objects"});
    document.Add("$defs", builder.Defs());
    return document;
}

JsonValue AssetSchema(const TypeCatalogue& catalogue) {
    SchemaBuilder builder(catalogue, HandleForms::Asset);
    JsonValue document = Document("Quorvel data asset",
                                  Obj({{"type", TypeName(NamesOf(catalogue, TypeKind::Asset))},
                                       {"id", PositiveId()},
                                       {"fields", OfType("object")}}),
                                  {"format", "type", "id"});
    // These sit at the top level of the document, so "type" and "fields" also had to be passed to
    // Document, whose closed "additionalProperties" does not see into "oneOf".
    JsonValue alternatives = TypeAlternatives(catalogue, TypeKind::Asset, builder);
    if (!alternatives.items.empty()) document.Add("oneOf", std::move(alternatives));
    // Comes after TypeAlternatives, whose calls to the builder add the definitions.
    document.Add("$defs", builder.Defs());
    return document;
}

JsonValue ProjectSchema() {
    // The settings are not looked up in the registry. DescribeFields gets this catalogue and the
    // builder then searches the same one for record types.
    TypeCatalogue catalogue;
    const std::vector<FieldDescription> fields = DescribeFields(
        [](Reflector& r) {
            ProjectSettings settings;
            settings.Reflect(r);
        },
        catalogue);
    SchemaBuilder builder(catalogue, HandleForms::None);
    JsonValue properties = JsonValue::MakeObject();
    for (const FieldDescription& field : fields) {
        // Settings fields are members of the document itself, with no "fields" object around them.
        // The reference from Add is used before the next Add.
        JsonValue& schema = properties.Add(field.name, builder.Property(field));
        // Layers are numbered 0 to 31.
        if (field.name == "layers") schema.Add("maxItems", Int(LayerMask::kLayerCount));
    }
    JsonValue document = Document("Quorvel project settings", std::move(properties), {"format"});
    document.Add("$defs", builder.Defs());
    return document;
}

}  // namespace

// The first of each pair is the file name that WriteContentSchemas uses.
std::vector<std::pair<std::string, JsonValue>> ContentSchemas(const TypeRegistry& registry) {
    const TypeCatalogue catalogue = DescribeTypes(registry);
    std::vector<std::pair<std::string, JsonValue>> files;
    files.emplace_back("scene.schema.json", SceneSchema(catalogue));
    files.emplace_back("asset.schema.json", AssetSchema(catalogue));
    files.emplace_back("project.schema.json", ProjectSchema());
    return files;
}

// Stops at the first failure; files written before it stay on disk.
bool WriteContentSchemas(const TypeRegistry& registry, const std::filesystem::path& dir, std::string& error) {
    std::error_code code;
    // The overload with an error code does not throw, and a directory that already exists is no
    // error.
    std::filesystem::create_directories(dir, code);
    if (code) {
        error = "cannot make '" + dir.string() + "': " + code.message();
        return false;
    }
    for (const auto& [name, schema] : ContentSchemas(registry)) {
        const std::filesystem::path file = dir / name;
        // Binary mode keeps '\n' as one byte on Windows, so the output is the same on each
        // platform.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << WriteJson(schema, JsonStyle::Pretty) << '\n';
        // Closing flushes the buffer. A write that fails only then, on a full disk for instance,
        // sets the stream's state in time for the test below, which also catches a failed open.
        out.close();
        if (!out) {
            error = "cannot write '" + file.string() + "'";
            return false;
        }
    }
    return true;
}

}  // namespace engine
