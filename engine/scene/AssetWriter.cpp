/*
 * Turns a live data asset into the text of an asset file, and can put that text on disk. The text
 * comes from walking the asset with its registered reflection into a JSON document and passing
 * that through the content formatter. The file is opened only once the text exists, so an asset
 * that cannot be written as text leaves an older file untouched.
 */
#include "engine/scene/AssetWriter.h"

#include <fstream>
#include <utility>

#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/ContentFormatter.h"
#include "engine/scene/FieldWriter.h"
#include "engine/serialization/Json.h"

namespace engine {

bool AssetFileText(Object& asset, int32_t id, std::string& text, std::string& error, const AssetPathOf& pathOf) {
    const TypeInfo* type = TypeRegistry::Global().FindFor(asset);
    if (!type || type->kind != TypeKind::Asset) {
        error = "not a registered asset type";
        return false;
    }
    JsonValue document = JsonValue::MakeObject();
    document.Add("format", JsonValue::MakeInteger(1));
    document.Add("type", JsonValue::MakeString(type->name));
    document.Add("id", JsonValue::MakeInteger(id));
    HandleNamer namer;
    if (pathOf)
        namer = [&pathOf](Object& object) {
            const std::string path = pathOf(object);
            if (path.empty()) return JsonValue{};
            JsonValue handle = JsonValue::MakeObject();
            handle.Add("asset", JsonValue::MakeString(path));
            return handle;
        };
    FieldWriter writer(std::move(namer));
    document.Add("fields", writer.WriteObject([&](Reflector& r) { type->reflect(asset, r); }));
    ContentErrors errors;
    // On failure only the first of the formatter's errors reaches the caller, with a general
    // message when it gave none.
    if (!FormatContent(WriteJson(document, JsonStyle::Compact), "asset", text, errors)) {
        error = errors.empty() ? "cannot be formatted" : errors.front().message;
        return false;
    }
    return true;
}

bool WriteAssetFile(const std::filesystem::path& file, Object& asset, int32_t id, std::string& error,
                    const AssetPathOf& pathOf) {
    std::string text;
    if (!AssetFileText(asset, id, text, error, pathOf)) return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // A failed open is caught here too: the stream is then already in a failed state, and the
    // flush also brings out errors of buffered writes.
    if (!out.flush()) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace engine
