/*
 * Turns a reflected record into compact JSON text and reads such text back into one. Both
 * directions are visitors: the record's VisitFields calls one visit method per field, and that
 * method appends text or looks up the matching JSON member. Reading parses the whole text into a
 * tree first, then walks the record twice with two Reader objects that share one optional fault.
 * The second walk, the only one that stores values, starts only when the first has left that fault
 * empty.
 */
#include "engine/serialization/SaveJson.h"

#include <fmt/format.h>

#include <cmath>
#include <variant>
#include <vector>

#include "engine/serialization/Json.h"
#include "engine/serialization/JsonNumber.h"

namespace engine {
namespace {

// ---------------------------------------------------------------------------------------------
// Writing: straight into the output text, with no tree in between.

class Writer final : public Reflector {
public:
    explicit Writer(std::string& out) : out_(out) {}

    // Writes the braces and fields but no name, so it serves both the root record and, after Key,
    // a nested one.
    void Record(RecordAccess& record) {
        Open('{', false);
        record.VisitFields(*this);
        Close('}');
    }

    void Visit(std::string_view name, bool& value) override {
        Key(name);
        out_ += value ? "true" : "false";
    }
    // Key must come before the value in each visit, because it also places the comma that
    // separates this value from the one before.
    void Visit(std::string_view name, int32_t& value) override {
        Key(name);
        Integer(value);
    }
    void Visit(std::string_view name, float& value) override {
        Key(name);
        Float(value);
    }
    void Visit(std::string_view name, std::string& value) override {
        Key(name);
        AppendJsonString(out_, value);
    }
    void Visit(std::string_view name, Vector2& value) override {
        Key(name);
        Floats({{"x", value.x}, {"y", value.y}});
    }
    void Visit(std::string_view name, Vector3& value) override {
        Key(name);
        Floats({{"x", value.x}, {"y", value.y}, {"z", value.z}});
    }
    void Visit(std::string_view name, Vector4& value) override {
        Key(name);
        Floats({{"x", value.x}, {"y", value.y}, {"z", value.z}, {"w", value.w}});
    }
    void Visit(std::string_view name, Quaternion& value) override {
        Key(name);
        Floats({{"x", value.x}, {"y", value.y}, {"z", value.z}, {"w", value.w}});
    }
    void Visit(std::string_view name, Color& value) override {
        Key(name);
        Floats({{"r", value.r}, {"g", value.g}, {"b", value.b}, {"a", value.a}});
    }
    void Visit(std::string_view name, LayerMask& value) override {
        Key(name);
        Integer(value.value);
    }
    // No kind tag is written; the JSON token itself carries the kind, and Reader chooses the
    // variant's type from it. An empty variant becomes null.
    void Visit(std::string_view name, Variant& value) override {
        Key(name);
        std::visit(
            [this](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::monostate>) {
                    out_ += "null";
                } else if constexpr (std::is_same_v<V, int32_t>) {
                    Integer(v);
                } else if constexpr (std::is_same_v<V, float>) {
                    // Only text appended from here on is tested for a point or exponent, since the
                    // earlier output would nearly always contain other characters. For example,
                    // 2.0f written as 2 becomes 2.0, while 0.5 is left alone.
                    const std::size_t start = out_.size();
                    Float(v);
                    // A whole float would read back as an int; the point keeps the variant's kind.
                    if (out_.find_first_not_of("-0123456789", start) == std::string::npos) out_ += ".0";
                } else if constexpr (std::is_same_v<V, std::string>) {
                    AppendJsonString(out_, v);
                } else if constexpr (std::is_same_v<V, bool>) {
                    out_ += v ? "true" : "false";
                } else {
                    Handle(v.GetObject());
                }
            },
            value.value);
    }
    // Enums are written as their number; Reader takes either the number or the name.
    void VisitEnum(std::string_view name, EnumAccess& value) override {
        Key(name);
        Integer(value.Get());
    }
    // The kept id is used only when Get() answers null, so a handle whose object is gone can still
    // write the id that Reader stored with KeepId.
    void VisitHandle(std::string_view name, HandleAccess& value) override {
        Key(name);
        Handle(value.Get(), value.KeptId());
    }
    void VisitList(std::string_view name, ListAccess& value) override {
        Key(name);
        Open('[', true);
        // Each element passes through Key again, which adds the comma but drops the name because
        // inArray_ is set.
        for (std::size_t i = 0; i < value.Size(); ++i) value.VisitElement(i, name, *this);
        Close(']');
    }
    void VisitRecord(std::string_view name, RecordAccess& value) override {
        Key(name);
        Record(value);
    }

private:
    // Floats copies the name between quotes without escaping it, so it must be a plain literal
    // with no quote or backslash.
    struct NamedFloat {
        const char* name;
        float value;
    };

    // Puts the separator and, inside an object, the quoted name. A record with a = 1 and a list b
    // of 2 and 3 comes out as {"a":1,"b":[2,3]}: the commas come from first_, and the items lack
    // names because of inArray_.
    void Key(std::string_view name) {
        if (!first_) out_.push_back(',');
        first_ = false;
        if (inArray_) return;
        AppendJsonString(out_, name);
        out_.push_back(':');
    }

    // Remembers the kind of the enclosing container and starts a new one with no comma due. Each
    // call needs a matching Close, or later fields would be written in the wrong form.
    void Open(char bracket, bool array) {
        out_.push_back(bracket);
        outer_.push_back(inArray_);
        inArray_ = array;
        first_ = true;
    }

    void Close(char bracket) {
        out_.push_back(bracket);
        inArray_ = outer_.back();
        outer_.pop_back();
        // The container just closed was itself a value of the outer one, so whatever follows there
        // needs a comma. That is why the outer first_ need not be saved.
        first_ = false;
    }

    void Integer(int32_t value) { fmt::format_to(std::back_inserter(out_), "{}", value); }

    void Float(float value) {
        // Negative zero with a point: as a float token its sign survives any JSON reader.
        if (value == 0.0f && std::signbit(value))
            out_ += "-0.0";
        else
            AppendJsonFloat(out_, value);
    }

    // Writes a whole small object without Open and Key, with a comma flag of its own. The writer's
    // state stays as Key left it, so this works the same for a field and for a list item.
    void Floats(std::initializer_list<NamedFloat> values) {
        out_.push_back('{');
        bool first = true;
        for (const NamedFloat& v : values) {
            if (!first) out_.push_back(',');
            first = false;
            out_.push_back('"');
            out_ += v.name;
            out_ += "\":";
            Float(v.value);
        }
        out_.push_back('}');
    }

    // A null target with no kept id gives instanceID 0, which Reader takes as naming nothing.
    void Handle(const Object* target, int32_t keptId = 0) {
        out_ += "{\"instanceID\":";
        Integer(target ? target->GetInstanceID() : keptId);
        out_.push_back('}');
    }

    std::string& out_;
    // Holds one entry for each bracket still open: the value inArray_ had outside it.
    std::vector<bool> outer_;
    bool inArray_ = false;
    bool first_ = true;
};

// ---------------------------------------------------------------------------------------------
// Reading: the same walk runs twice over the parsed tree. The first run only checks, so that a
// fault found anywhere leaves the target untouched; the second writes and cannot fail. Lists are
// checked element by element against a default prototype, because the target's own list must
// not be resized before the whole text is known to be good.

struct Fault {
    uint32_t line = 0;
    uint32_t column = 0;
    // Built by Fail from the open path segments, such as items[2].hp; empty when the root itself
    // is at fault.
    std::string path;
    std::string message;
};

// The record drives the walk, not the text: each field asks for its member by name, so member
// order does not matter, unknown members are never asked for, and absent ones leave the field as
// it is. Each visit creates its Member first and keeps it to the end, so that faults raised
// meanwhile carry the right path.
class Reader final : public Reflector {
public:
    Reader(const JsonValue& root, bool apply, std::optional<Fault>& fault)
        : object_(&root), apply_(apply), fault_(fault) {}

    void Record(RecordAccess& record) { record.VisitFields(*this); }

    void Visit(std::string_view name, bool& value) override {
        Member m(*this, name);
        if (!m.node) return;
        if (m.node->type != JsonValue::Type::Bool) return Expected(*m.node, "a boolean");
        if (apply_) value = m.node->boolean;
    }
    void Visit(std::string_view name, int32_t& value) override {
        Member m(*this, name);
        if (!m.node) return;
        // The conversion runs in both walks, so the checking one reports a bad number; only the
        // storing depends on apply_.
        if (auto v = ReadInt(*m.node); v && apply_) value = *v;
    }
    void Visit(std::string_view name, float& value) override {
        Member m(*this, name);
        if (!m.node) return;
        if (auto v = ReadFloat(*m.node); v && apply_) value = *v;
    }
    void Visit(std::string_view name, std::string& value) override {
        Member m(*this, name);
        if (!m.node) return;
        if (m.node->type != JsonValue::Type::String) return Expected(*m.node, "a string");
        if (apply_) value = m.node->text;
    }
    void Visit(std::string_view name, Vector2& value) override { ReadFloats(name, {{"x", &value.x}, {"y", &value.y}}); }
    void Visit(std::string_view name, Vector3& value) override {
        ReadFloats(name, {{"x", &value.x}, {"y", &value.y}, {"z", &value.z}});
    }
    void Visit(std::string_view name, Vector4& value) override {
        ReadFloats(name, {{"x", &value.x}, {"y", &value.y}, {"z", &value.z}, {"w", &value.w}});
    }
    void Visit(std::string_view name, Quaternion& value) override {
        ReadFloats(name, {{"x", &value.x}, {"y", &value.y}, {"z", &value.z}, {"w", &value.w}});
    }
    void Visit(std::string_view name, Color& value) override {
        ReadFloats(name, {{"r", &value.r}, {"g", &value.g}, {"b", &value.b}, {"a", &value.a}});
    }
    void Visit(std::string_view name, LayerMask& value) override {
        Member m(*this, name);
        if (!m.node) return;
        if (auto v = ReadInt(*m.node); v && apply_) value.value = *v;
    }
    void Visit(std::string_view name, Variant& value) override {
        Member m(*this, name);
        if (!m.node) return;
        const JsonValue& node = *m.node;
        // Null keeps this default value. The other tokens replace it, with integer tokens giving
        // an int and other numbers a float.
        Variant read;
        switch (node.type) {
            case JsonValue::Type::Null:
                break;
            case JsonValue::Type::Bool:
                read = Variant(node.boolean);
                break;
            case JsonValue::Type::Integer:
                if (auto v = ReadInt(node)) read = Variant(*v);
                break;
            case JsonValue::Type::Number:
                if (auto v = ReadFloat(node)) read = Variant(*v);
                break;
            case JsonValue::Type::String:
                read = Variant(node.text);
                break;
            case JsonValue::Type::Object:
                if (auto id = ReadInstanceID(node)) read.value = Ref<Object>(Find(*id));
                break;
            case JsonValue::Type::Array:
                return Expected(node, "null, a boolean, a number, a string or a handle");
        }
        // A failed conversion leaves the default in `read`, and the fault test keeps that from
        // being stored as if it had been in the text.
        if (apply_ && !fault_) value = std::move(read);
    }
    // A name must be one the enum knows, while a number is passed to Set without being looked up
    // among the names.
    void VisitEnum(std::string_view name, EnumAccess& value) override {
        Member m(*this, name);
        if (!m.node) return;
        if (m.node->type == JsonValue::Type::String) {
            const std::optional<int> v = value.Info().ValueOf(m.node->text);
            if (!v)
                return Fail(*m.node,
                            fmt::format("expected a {} name, found \"{}\"", value.Info().typeName, m.node->text));
            if (apply_) value.Set(*v);
            return;
        }
        // Tested before ReadInt so that the message mentions both accepted forms.
        if (!m.node->IsNumber()) return Expected(*m.node, "a number or a name");
        if (auto v = ReadInt(*m.node); v && apply_) value.Set(*v);
    }
    void VisitHandle(std::string_view name, HandleAccess& value) override {
        Member m(*this, name);
        if (!m.node) return;
        // A JSON null counts as id 0, the same as an explicit instanceID of 0. An empty result
        // means a fault has been recorded.
        std::optional<int32_t> id = m.node->type == JsonValue::Type::Null ? 0 : ReadInstanceID(*m.node);
        if (!id || !apply_) return;
        // A target of another type, or one that is gone, leaves the handle empty, not an error:
        // the file may outlive the objects it named. A persistent handle keeps the id, so that
        // the next save names the same object.
        if (value.Set(Find(*id)) && value.Get()) return;
        value.Set(nullptr);
        value.KeepId(*id);
    }
    void VisitList(std::string_view name, ListAccess& value) override {
        Member m(*this, name);
        if (!m.node) return;
        if (m.node->type != JsonValue::Type::Array) return Expected(*m.node, "an array");
        const std::vector<JsonValue>& items = m.node->items;
        if (apply_) value.Resize(items.size());
        for (std::size_t i = 0; i < items.size() && !fault_; ++i) {
            // Hands the item to the next Member, which takes it instead of looking up a name and
            // clears the pointer. It has to be set again for every item, and fields inside the
            // item go back to look-up by name.
            direct_ = &items[i];
            directIndex_ = i;
            if (apply_)
                value.VisitElement(i, name, *this);
            else
                value.VisitPrototype(name, *this);
        }
    }
    void VisitRecord(std::string_view name, RecordAccess& value) override {
        Member m(*this, name);
        if (!m.node) return;
        if (m.node->type != JsonValue::Type::Object) return Expected(*m.node, "an object");
        // Names are looked up in object_, so it points at the nested object during the inner visit
        // and must be put back afterwards, or the outer record's remaining fields would be sought
        // in the wrong place.
        const JsonValue* outer = object_;
        object_ = m.node;
        value.VisitFields(*this);
        object_ = outer;
    }

private:
    // The name is only a view, so its text must outlive the segment. Index is meaningful only when
    // isIndex is set.
    struct Segment {
        std::string_view name;
        std::size_t index;
        bool isIndex;
    };

    struct FloatSlot {
        const char* name;
        float* value;
    };

    // The value of the field being visited (a member of the current object, or the list item
    // about to be visited), with the field's place pushed onto the path while it lives. Null when
    // the member is absent or a fault has already been found.
    class Member {
    public:
        Member(Reader& reader, std::string_view name) : reader_(reader) {
            if (reader.direct_) {
                reader.path_.push_back({{}, reader.directIndex_, true});
                node = reader.direct_;
                reader.direct_ = nullptr;
            } else {
                // The segment is pushed before the look-up so that a duplicate reported by Lookup
                // already has this field's name in its path.
                reader.path_.push_back({name, 0, false});
                node = reader.Lookup(*reader.object_, name);
            }
            // Covers a fault from the look-up just made as well as an older one. The rest of the
            // walk then passes over its fields without reading them.
            if (reader.fault_) node = nullptr;
        }
        ~Member() { reader_.path_.pop_back(); }
        // A copy would pop the path a second time when destroyed.
        Member(const Member&) = delete;
        Member& operator=(const Member&) = delete;

        const JsonValue* node = nullptr;

    private:
        Reader& reader_;
    };

    // Goes through all members instead of stopping at the first match, because a second one of the
    // same name is a fault, placed at the second value. Null therefore means absent or duplicated,
    // and fault_ tells which.
    const JsonValue* Lookup(const JsonValue& object, std::string_view name) {
        const JsonValue* found = nullptr;
        for (const auto& [key, value] : object.members) {
            if (key != name) continue;
            if (found) {
                Fail(value, "expected a single member of this name, found a second");
                return nullptr;
            }
            found = &value;
        }
        return found;
    }

    // An empty result always means that a fault is recorded, so callers need not report one
    // themselves.
    std::optional<int32_t> ReadInt(const JsonValue& node) {
        int32_t value = 0;
        std::string error;
        if (ReadJsonInteger(node, value, error)) return value;
        Fail(node, std::move(error));
        return std::nullopt;
    }

    std::optional<float> ReadFloat(const JsonValue& node) {
        float value = 0.0f;
        std::string error;
        if (ReadJsonFloat(node, value, error)) return value;
        Fail(node, std::move(error));
        return std::nullopt;
    }

    // Components are optional one by one: {"x":1} read into (5, 6, 7) gives (1, 6, 7). After a
    // fault the remaining slots get null nodes, so the loop still reaches the line that restores
    // object_.
    void ReadFloats(std::string_view name, std::initializer_list<FloatSlot> slots) {
        Member m(*this, name);
        if (!m.node) return;
        if (m.node->type != JsonValue::Type::Object) return Expected(*m.node, "an object");
        const JsonValue* outer = object_;
        object_ = m.node;
        for (const FloatSlot& slot : slots) {
            Member component(*this, slot.name);
            if (!component.node) continue;
            if (auto v = ReadFloat(*component.node); v && apply_) *slot.value = *v;
        }
        object_ = outer;
    }

    // A handle is {"instanceID": N}; 0 names nothing.
    std::optional<int32_t> ReadInstanceID(const JsonValue& node) {
        if (node.type != JsonValue::Type::Object) {
            Expected(node, "an object");
            return std::nullopt;
        }
        // Pushed by hand, since Member would search object_ rather than this node. Unlike an
        // ordinary field, a missing instanceID is a fault.
        path_.push_back({"instanceID", 0, false});
        std::optional<int32_t> id;
        if (const JsonValue* member = Lookup(node, "instanceID"))
            id = ReadInt(*member);
        else if (!fault_)
            Fail(node, "expected an integer, found nothing");
        path_.pop_back();
        return id;
    }

    // The checking walk looks up no objects: whether a target exists never decides if the text is
    // valid.
    Object* Find(int32_t id) const {
        if (!apply_ || id == 0) return nullptr;
        return Object::FindObjectFromInstanceID(id);
    }

    void Expected(const JsonValue& node, std::string_view what) {
        Fail(node, fmt::format("expected {}, found {}", what, JsonTypeName(node.type)));
    }

    // Only the first fault is kept, with the position of its node. Segments items, 2 and hp join
    // to items[2].hp: a dot goes before a name unless the path is still empty, never before an
    // index.
    void Fail(const JsonValue& node, std::string message) {
        if (fault_) return;
        Fault& fault = fault_.emplace();
        fault.line = node.line;
        fault.column = node.column;
        fault.message = std::move(message);
        for (const Segment& segment : path_) {
            if (segment.isIndex) {
                fmt::format_to(std::back_inserter(fault.path), "[{}]", segment.index);
            } else {
                if (!fault.path.empty()) fault.path.push_back('.');
                fault.path += segment.name;
            }
        }
    }

    // This and direct_ point into the parsed tree, which must outlive the reader.
    const JsonValue* object_;
    const JsonValue* direct_ = nullptr;
    std::size_t directIndex_ = 0;
    std::vector<Segment> path_;
    bool apply_;
    std::optional<Fault>& fault_;
};

}  // namespace

std::string SaveJson::WriteRecord(RecordAccess& record) {
    std::string out;
    Writer writer(out);
    writer.Record(record);
    return out;
}

// A null `error` is allowed, and on success the string is not touched.
bool SaveJson::ReadRecord(std::string_view json, RecordAccess& record, std::string* error) {
    JsonParseError parseError;
    const std::optional<JsonValue> root = ParseJson(json, parseError);
    if (!root) {
        if (error) *error = fmt::format("{}:{}: {}", parseError.line, parseError.column, parseError.message);
        return false;
    }
    std::optional<Fault> fault;
    // Checked here because Reader looks up members of the root at once and takes it to be an
    // object.
    if (root->type != JsonValue::Type::Object) {
        fault.emplace();
        fault->line = root->line;
        fault->column = root->column;
        fault->message = fmt::format("expected an object, found {}", JsonTypeName(root->type));
    } else {
        Reader check(*root, false, fault);
        check.Record(record);
    }
    if (fault) {
        if (error) {
            *error = fmt::format("{}:{}: ", fault->line, fault->column);
            if (!fault->path.empty()) *error += fault->path + ": ";
            *error += fault->message;
        }
        return false;
    }
    // A fresh Reader repeats the walk, now storing. It relies on VisitFields presenting the same
    // fields as in the check, since the fault is not tested again afterwards.
    Reader apply(*root, true, fault);
    apply.Record(record);
    return true;
}

}  // namespace engine
