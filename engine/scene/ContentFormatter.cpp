/*
 * Rewrites the JSON text of a content file in one fixed layout. FormatContent parses the text and
 * refuses a top level that is not an object; CanonicalDocument then tells from the members whether
 * it holds a scene, an asset or project settings, and the helpers above it rebuild the parts.
 * Defaults come from writing a newly made instance with FieldWriter, so a value is compared with
 * what the writer gives for an untouched field. Parts of an unexpected JSON type are copied
 * unchanged.
 */
#include "engine/scene/ContentFormatter.h"

#include <memory>

#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/ProjectSettings.h"

namespace engine {
namespace {

// The order of the calls to this is the order of the members in the output. A missing key adds
// nothing; a null `unlessEqual` keeps the value whatever it is.
void CopyIf(const JsonValue& from, JsonValue& to, std::string_view key, const JsonValue* unlessEqual = nullptr) {
    const JsonValue* value = from.Find(key);
    if (value && !(unlessEqual && *value == *unlessEqual)) to.Add(std::string(key), *value);
}

// The file's fields in the type's declaration order, without those equal to the defaults.
// Members the type does not know stay, after the known ones, for the loader to report.
JsonValue CanonicalFields(const JsonValue& fields, const JsonValue& defaults) {
    // Without an object there are no members to sort, and the wrong type has to survive for the
    // loader to see.
    if (fields.type != JsonValue::Type::Object) return fields;
    JsonValue out = JsonValue::MakeObject();
    // Walking the defaults rather than the file gives the order. With defaults {a: 1, b: 0}, the
    // file's {b: 2, a: 1} becomes {b: 2}: `a` equals its default and is dropped.
    for (const auto& [name, value] : defaults.members) CopyIf(fields, out, name, &value);
    for (const auto& [name, value] : fields.members)
        if (!defaults.Find(name)) out.Add(name, value);
    return out;
}

// `type.create` must not be null here; DefaultsFor checks it before calling.
JsonValue DefaultsOf(const TypeInfo& type) {
    std::unique_ptr<Object> sample(type.create());
    FieldWriter writer;
    return writer.WriteObject([&](Reflector& r) { type.reflect(*sample, r); });
}

// A missing, misspelt or uncreatable type yields no defaults, so CanonicalFields then keeps each
// field in the file's own order instead of failing.
JsonValue DefaultsFor(const JsonValue* typeName) {
    if (!typeName || typeName->type != JsonValue::Type::String) return JsonValue::MakeObject();
    const TypeInfo* type = TypeRegistry::Global().Find(typeName->text);
    return type && type->create ? DefaultsOf(*type) : JsonValue::MakeObject();
}

JsonValue CanonicalComponent(const JsonValue& component) {
    if (component.type != JsonValue::Type::Object) return component;
    JsonValue out = JsonValue::MakeObject();
    CopyIf(component, out, "type");
    const JsonValue enabled = JsonValue::MakeBool(true);
    CopyIf(component, out, "enabled", &enabled);
    if (const JsonValue* fields = component.Find("fields")) {
        JsonValue canonical = CanonicalFields(*fields, DefaultsFor(component.Find("type")));
        // Fields that all matched their defaults leave an empty object, which is not written; a
        // "fields" of another type is kept.
        if (canonical.type != JsonValue::Type::Object || !canonical.members.empty())
            out.Add("fields", std::move(canonical));
    }
    // "enabled" and "fields" are named here because their absence from `out` can mean they were
    // left out on purpose; testing `out` alone would put them back.
    for (const auto& [name, value] : component.members)
        if (!out.Find(name) && name != "enabled" && name != "fields") out.Add(name, value);
    return out;
}

JsonValue CanonicalTransform(const JsonValue& transform) {
    if (transform.type != JsonValue::Type::Object) return transform;
    JsonValue out = JsonValue::MakeObject();
    const JsonValue zero = FieldWriter::Floats({0, 0, 0});
    const JsonValue one = FieldWriter::Floats({1, 1, 1});
    // Each part is compared as a whole array: a position of [0, 5, 0] is written with its zeros,
    // since one component differs.
    CopyIf(transform, out, "position", &zero);
    CopyIf(transform, out, "rotation", &zero);
    CopyIf(transform, out, "scale", &one);
    for (const auto& [name, value] : transform.members)
        if (!out.Find(name) && name != "position" && name != "rotation" && name != "scale") out.Add(name, value);
    return out;
}

JsonValue CanonicalObject(const JsonValue& object) {
    if (object.type != JsonValue::Type::Object) return object;
    JsonValue out = JsonValue::MakeObject();
    // Having the member is enough, whatever its type.
    const bool placed = object.Find("prefab") != nullptr;
    CopyIf(object, out, "id");
    CopyIf(object, out, "prefab");
    // A placed prefab's defaults are the prefab's own values: keep whatever the file says.
    const JsonValue defaultName = JsonValue::MakeString("GameObject");
    const JsonValue defaultTag = JsonValue::MakeString("Untagged");
    const JsonValue defaultLayer = JsonValue::MakeInteger(0);
    const JsonValue defaultActive = JsonValue::MakeBool(true);
    // The null pointer turns the comparison off. "name": "GameObject" is dropped from a plain
    // object but stays on a placed prefab, where it may override another name.
    CopyIf(object, out, "name", placed ? nullptr : &defaultName);
    CopyIf(object, out, "tag", placed ? nullptr : &defaultTag);
    CopyIf(object, out, "layer", placed ? nullptr : &defaultLayer);
    CopyIf(object, out, "active", placed ? nullptr : &defaultActive);
    CopyIf(object, out, "parent");
    if (const JsonValue* transform = object.Find("transform")) {
        JsonValue canonical = CanonicalTransform(*transform);
        if (canonical.type != JsonValue::Type::Object || !canonical.members.empty())
            out.Add("transform", std::move(canonical));
    }
    if (const JsonValue* components = object.Find("components")) {
        if (components->type == JsonValue::Type::Array) {
            // An empty list says the same as no list, so it is left out.
            if (!components->items.empty()) {
                JsonValue list = JsonValue::MakeArray();
                for (const JsonValue& component : components->items) list.Push(CanonicalComponent(component));
                out.Add("components", std::move(list));
            }
        } else {
            out.Add("components", *components);
        }
    }
    // The names listed are those that may have been dropped above as defaults. "id", "prefab" and
    // "parent" need no mention, as they are in `out` whenever the file has them.
    for (const auto& [name, value] : object.members)
        if (!out.Find(name) && name != "name" && name != "tag" && name != "layer" && name != "active" &&
            name != "transform" && name != "components")
            out.Add(name, value);
    return out;
}

// The order of the tests decides the kind: "objects" makes it a scene or prefab, else "type" makes
// it an asset, else it is taken for project settings.
JsonValue CanonicalDocument(const JsonValue& document) {
    JsonValue out = JsonValue::MakeObject();
    CopyIf(document, out, "$schema");
    CopyIf(document, out, "format");
    if (const JsonValue* objects = document.Find("objects")) {
        if (objects->type == JsonValue::Type::Array) {
            // Unlike an object's "components", an empty "objects" array is still written.
            JsonValue list = JsonValue::MakeArray();
            for (const JsonValue& object : objects->items) list.Push(CanonicalObject(object));
            out.Add("objects", std::move(list));
        } else {
            out.Add("objects", *objects);
        }
    } else if (document.Find("type")) {
        CopyIf(document, out, "type");
        CopyIf(document, out, "id");
        if (const JsonValue* fields = document.Find("fields")) {
            JsonValue canonical = CanonicalFields(*fields, DefaultsFor(document.Find("type")));
            if (canonical.type != JsonValue::Type::Object || !canonical.members.empty())
                out.Add("fields", std::move(canonical));
        }
    } else {
        // The project file: its members are the settings' fields.
        ProjectSettings defaults;
        FieldWriter writer;
        JsonValue defaultFields = writer.WriteObject([&](Reflector& r) { defaults.Reflect(r); });
        JsonValue fields = JsonValue::MakeObject();
        for (const auto& [name, value] : document.members)
            if (name != "$schema" && name != "format") fields.Add(name, value);
        // The loop's range is a member of the returned temporary, which keeps the whole temporary
        // alive until the loop ends.
        for (auto& member : CanonicalFields(fields, defaultFields).members) out.Add(member.first, member.second);
        // CanonicalFields has already carried over the unknown members, so the loop below is not
        // needed.
        return out;
    }
    // In an asset, "fields" may be missing from `out` because it held nothing but defaults.
    for (const auto& [name, value] : document.members)
        if (!out.Find(name) && name != "fields") out.Add(name, value);
    return out;
}

}  // namespace

// On failure one error is appended to `errors` and `formatted` is left as it was.
bool FormatContent(std::string_view text, const std::string& file, std::string& formatted, ContentErrors& errors) {
    JsonParseError error;
    std::optional<JsonValue> document = ParseJson(text, error);
    if (!document) {
        errors.push_back({file, error.line, error.column, error.message});
        return false;
    }
    if (document->type != JsonValue::Type::Object) {
        errors.push_back({file, document->line, document->column, "expected an object at the top level"});
        return false;
    }
    formatted = WriteJson(CanonicalDocument(*document), JsonStyle::Pretty) + "\n";
    return true;
}

}  // namespace engine
