/*
 * Checks JSON values against a JSON Schema and collects readable faults for tests. Validate starts
 * Check at the root schema; Check walks the keywords of one schema object and calls itself for
 * members, items, alternatives and references, extending the instance path as it descends into the
 * value. The faults gather in one list that is passed down, and each call judges its own success
 * by whether that list grew. Resolve looks up references inside the root schema, and JsonEqual
 * supplies the comparison for const and enum.
 */
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/serialization/Json.h"

namespace engine::testing {

inline std::string Compact(const JsonValue& value) { return WriteJson(value, JsonStyle::Compact); }

// JSON Schema equality: numbers by value, object members in any order.
inline bool JsonEqual(const JsonValue& a, const JsonValue& b) {
    // This comes before the type test because 1 and 1.0 are stored as different types yet count as
    // equal.
    if (a.IsNumber() && b.IsNumber()) return a.AsDouble() == b.AsDouble();
    if (a.type != b.type) return false;
    switch (a.type) {
        case JsonValue::Type::Array:
            if (a.items.size() != b.items.size()) return false;
            for (std::size_t i = 0; i < a.items.size(); ++i)
                if (!JsonEqual(a.items[i], b.items[i])) return false;
            return true;
        case JsonValue::Type::Object:
            // With equal counts it is enough to look up each member of a in b. Without this test,
            // extra members in b would go unnoticed.
            if (a.members.size() != b.members.size()) return false;
            for (const auto& [key, value] : a.members) {
                const JsonValue* other = b.Find(key);
                if (!other || !JsonEqual(value, *other)) return false;
            }
            return true;
        default:
            return a == b;
    }
}

// A validator for the part of JSON Schema 2020-12 the generator uses. A keyword it does not know
// is a fault, so that the schemas cannot lean on checks nobody runs here.
class SchemaValidator {
public:
    // Only a reference to the schema is kept, so the schema must outlive the validator.
    explicit SchemaValidator(const JsonValue& root) : root_(root) {}

    // Every fault as "<instance path>: <what>".
    bool Validate(const JsonValue& instance, std::vector<std::string>& errors) const {
        // Faults are appended to what the caller's list already holds, and the result speaks for
        // this call alone. The path starts empty, so a fault at the top of the instance begins
        // with the colon.
        return Check(root_, instance, "", errors);
    }

private:
    bool Check(const JsonValue& schema, const JsonValue& value, const std::string& path,
               std::vector<std::string>& errors) const {
        // A boolean schema accepts everything or nothing. With "additionalProperties": false, this
        // is where each unexpected member gets its fault.
        if (schema.type == JsonValue::Type::Bool) {
            if (!schema.boolean) errors.push_back(path + ": nothing is allowed here");
            return schema.boolean;
        }
        if (schema.type != JsonValue::Type::Object) {
            errors.push_back(path + ": the schema is neither an object nor a boolean");
            return false;
        }
        // The list may already hold faults from siblings or parents, so success is measured
        // against its size on entry.
        const std::size_t before = errors.size();
        auto fail = [&](const std::string& what) { errors.push_back(path + ": " + what); };
        // Fetched ahead of the loop because additionalProperties depends on it, wherever the two
        // keywords stand in the schema.
        const JsonValue* properties = schema.Find("properties");
        for (const auto& [keyword, arg] : schema.members) {
            // These either check nothing themselves or are reached another way: $defs through
            // $ref, then and else through if.
            if (keyword == "$schema" || keyword == "title" || keyword == "description" || keyword == "default" ||
                keyword == "$defs" || keyword == "then" || keyword == "else")
                continue;
            if (keyword == "type") {
                // The keyword holds either one type name or a list of them, and one match is
                // enough.
                bool any = false;
                if (arg.type == JsonValue::Type::String) any = HasType(value, arg.text);
                for (const JsonValue& type : arg.items) any = any || HasType(value, type.text);
                if (!any) fail("expected type " + Compact(arg) + ", found " + Compact(value));
            } else if (keyword == "const") {
                if (!JsonEqual(arg, value)) fail("expected " + Compact(arg));
            } else if (keyword == "enum") {
                bool any = false;
                for (const JsonValue& option : arg.items) any = any || JsonEqual(option, value);
                if (!any) fail(Compact(value) + " is not one of " + Compact(arg));
            } else if (keyword == "properties") {
                // Keywords about members pass on a value that is not an object; only "type"
                // insists on the kind of value. The array and number keywords below work the same
                // way.
                if (value.type != JsonValue::Type::Object) continue;
                for (const auto& [key, member] : value.members)
                    if (const JsonValue* sub = arg.Find(key)) Check(*sub, member, path + "/" + key, errors);
            } else if (keyword == "required") {
                if (value.type != JsonValue::Type::Object) continue;
                for (const JsonValue& name : arg.items)
                    if (!value.Find(name.text)) fail("missing member '" + name.text + "'");
            } else if (keyword == "additionalProperties") {
                if (value.type != JsonValue::Type::Object) continue;
                // A member named in properties is left out here even if its own check failed.
                // Without a properties keyword, every member is checked against this schema.
                for (const auto& [key, member] : value.members)
                    if (!properties || !properties->Find(key)) Check(arg, member, path + "/" + key, errors);
            } else if (keyword == "prefixItems") {
                if (value.type != JsonValue::Type::Array) continue;
                // Stops at the shorter of the two lists, so missing items are no fault here;
                // minItems is what demands them.
                for (std::size_t i = 0; i < value.items.size() && i < arg.items.size(); ++i)
                    Check(arg.items[i], value.items[i], path + "/" + std::to_string(i), errors);
            } else if (keyword == "items") {
                if (value.type != JsonValue::Type::Array) continue;
                const JsonValue* prefix = schema.Find("prefixItems");
                // Starts after the items that prefixItems covers. With two prefix schemas, the
                // first item checked here has index 2.
                for (std::size_t i = prefix ? prefix->items.size() : 0; i < value.items.size(); ++i)
                    Check(arg, value.items[i], path + "/" + std::to_string(i), errors);
            } else if (keyword == "minItems" || keyword == "maxItems") {
                if (value.type != JsonValue::Type::Array) continue;
                const auto size = static_cast<int64_t>(value.items.size());
                if (keyword == "minItems" ? size < arg.integer : size > arg.integer)
                    fail(std::to_string(size) + " items, " + keyword + " is " + std::to_string(arg.integer));
            } else if (keyword == "minimum" || keyword == "maximum") {
                if (!value.IsNumber()) continue;
                // Both limits are inclusive: 5 passes a maximum of 5.
                if (keyword == "minimum" ? value.AsDouble() < arg.AsDouble() : value.AsDouble() > arg.AsDouble())
                    fail(Compact(value) + " is beyond the " + keyword + " " + Compact(arg));
            } else if (keyword == "anyOf" || keyword == "oneOf") {
                // Faults of the alternatives are kept aside, because one that does not match is no
                // fault while the keyword as a whole holds.
                std::vector<std::string> inner;
                std::size_t matches = 0;
                for (const JsonValue& option : arg.items) matches += Check(option, value, path, inner);
                // anyOf needs at least one match, oneOf exactly one. When two alternatives of a
                // oneOf match, the count in the message is the main clue, since matching
                // alternatives leave no faults of their own.
                if (keyword == "anyOf" ? matches == 0 : matches != 1) {
                    fail(std::to_string(matches) + " of the " + keyword + " alternatives match");
                    errors.insert(errors.end(), inner.begin(), inner.end());
                }
            } else if (keyword == "if") {
                // The condition only selects a branch, so its faults are dropped. If the selected
                // branch is absent, the value passes.
                std::vector<std::string> ignored;
                const JsonValue* branch = schema.Find(Check(arg, value, path, ignored) ? "then" : "else");
                if (branch) Check(*branch, value, path, errors);
            } else if (keyword == "$ref") {
                // The target is checked against the same value at the same path, in addition to
                // any keywords beside the $ref.
                const JsonValue* target = Resolve(arg.text);
                if (!target)
                    fail("cannot resolve " + arg.text);
                else
                    Check(*target, value, path, errors);
            } else {
                fail("the validator does not know the keyword '" + keyword + "'");
            }
        }
        return errors.size() == before;
    }

    static bool HasType(const JsonValue& value, const std::string& type) {
        // A number without a fraction is an integer however it was written: 2.0 passes, 2.5 does
        // not.
        if (type == "integer")
            return value.type == JsonValue::Type::Integer ||
                   (value.type == JsonValue::Type::Number && std::floor(value.number) == value.number);
        if (type == "number") return value.IsNumber();
        if (type == "null") return value.type == JsonValue::Type::Null;
        if (type == "boolean") return value.type == JsonValue::Type::Bool;
        if (type == "string") return value.type == JsonValue::Type::String;
        if (type == "array") return value.type == JsonValue::Type::Array;
        if (type == "object") return value.type == JsonValue::Type::Object;
        // An unknown type name matches nothing, so a misspelt type in a schema shows up as a fault
        // on the value.
        return false;
    }

    // Only fragments of this document: "#/a/b", percent-decoded, then as a JSON pointer.
    const JsonValue* Resolve(const std::string& ref) const {
        if (ref.empty() || ref[0] != '#') return nullptr;
        std::string pointer;
        for (std::size_t i = 1; i < ref.size(); ++i) {
            if (ref[i] == '%' && i + 2 < ref.size()) {
                pointer += static_cast<char>(std::stoi(ref.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                pointer += ref[i];
            }
        }
        const JsonValue* at = &root_;
        // Skips the leading slash. For "/$defs/a" the tokens are "$defs" from 1 to 6 and "a" from
        // 7 to 8, then start is 9 and the loop ends. A bare "#" leaves the pointer empty and
        // yields the root.
        std::size_t start = 1;
        while (start <= pointer.size() && !pointer.empty()) {
            // find returns npos for the last token, and the minimum turns that into the end of the
            // pointer.
            const std::size_t end = std::min(pointer.find('/', start), pointer.size());
            std::string token = pointer.substr(start, end - start);
            // "~1" is replaced before "~0", so that "~01" ends as "~1" and not as a slash.
            for (std::size_t i; (i = token.find("~1")) != std::string::npos;) token.replace(i, 2, "/");
            for (std::size_t i; (i = token.find("~0")) != std::string::npos;) token.replace(i, 2, "~");
            at = at->Find(token);
            if (!at) return nullptr;
            start = end + 1;
        }
        return at;
    }

    const JsonValue& root_;
};

}  // namespace engine::testing
