/*
 * Describes registered types by reflection and prints the result as text or JSON. DescribeTypes
 * makes a throwaway instance of each type that can be made and reflected, and a Describer walks
 * its fields, noting kind, type name and default. Record types go into one list shared by the
 * whole walk, so each is described once and fields refer to it by key. CatalogueText and
 * CatalogueJson both start from that catalogue, and add only the records that UsedRecords reaches
 * from the types' fields.
 */
#include "engine/scene/Catalogue.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Event.h"
#include "engine/scene/FieldWriter.h"

namespace engine {
namespace {

// Hands a value back to the Reflector method that fits its static type, chosen at compile time.
// std::is_base_of also holds for a class and itself, so a value known only as ListAccess& goes to
// VisitList as a concrete list would.
template <typename T>
void Forward(Reflector& reflector, std::string_view name, T& value) {
    if constexpr (std::is_base_of_v<EnumAccess, T>)
        reflector.VisitEnum(name, value);
    else if constexpr (std::is_base_of_v<HandleAccess, T>)
        reflector.VisitHandle(name, value);
    else if constexpr (std::is_base_of_v<ListAccess, T>)
        reflector.VisitList(name, value);
    else if constexpr (std::is_base_of_v<RecordAccess, T>)
        reflector.VisitRecord(name, value);
    else
        reflector.Visit(name, value);
}

// An editor-wired event is recognised by its shape, not its name: every Event<...> is a distinct
// C++ type whose demangled name spells out its argument, yet all are written alike.
bool IsEventShape(const std::vector<FieldDescription>& fields) {
    // The element is tested before it is read because a list whose prototype showed no field has
    // none.
    return fields.size() == 1 && fields[0].name == "calls" && fields[0].kind == FieldKind::List && fields[0].element &&
           fields[0].element->kind == FieldKind::Record &&
           fields[0].element->typeName == RecordTypeName<PersistentCall>();
}

// Negative zeros read as zeros: the identity rotation's Euler angles come out as [-0, 0, -0].
void TidyZeros(JsonValue& value) {
    // -0.0 == 0.0 is true, so only signbit tells the two apart. The number's text is replaced
    // along with its value, so that the two agree.
    if (value.type == JsonValue::Type::Number && value.number == 0.0 && std::signbit(value.number)) {
        value.number = 0.0;
        value.text = "0";
    }
    // Defaults nest: the zeros of a vector or of a record in a list sit below the top value.
    for (JsonValue& item : value.items) TidyZeros(item);
    for (auto& member : value.members) TidyZeros(member.second);
}

// Appends one description to `out_` for each field visited, in the order visited. Lists and
// records are walked by an inner Describer with an output of its own but the same catalogue, so
// nested fields stay out of the outer list while the records they meet are shared.
class Describer final : public Reflector {
public:
    Describer(std::vector<FieldDescription>& out, TypeCatalogue& catalogue) : out_(out), catalogue_(catalogue) {}

    void Visit(std::string_view name, bool& value) override { Add(name, FieldKind::Bool, value); }
    void Visit(std::string_view name, int32_t& value) override { Add(name, FieldKind::Int, value); }
    void Visit(std::string_view name, float& value) override { Add(name, FieldKind::Float, value); }
    void Visit(std::string_view name, std::string& value) override { Add(name, FieldKind::String, value); }
    void Visit(std::string_view name, Vector2& value) override { Add(name, FieldKind::Vector2, value); }
    void Visit(std::string_view name, Vector3& value) override { Add(name, FieldKind::Vector3, value); }
    void Visit(std::string_view name, Vector4& value) override { Add(name, FieldKind::Vector4, value); }
    void Visit(std::string_view name, Quaternion& value) override { Add(name, FieldKind::Quaternion, value); }
    void Visit(std::string_view name, Color& value) override { Add(name, FieldKind::Color, value); }
    void Visit(std::string_view name, LayerMask& value) override { Add(name, FieldKind::LayerMask, value); }
    void Visit(std::string_view name, Variant& value) override { Add(name, FieldKind::Constant, value); }

    void VisitEnum(std::string_view name, EnumAccess& value) override {
        // Only the address is kept, and it is read after the described instance is gone, so the
        // info must not live inside that instance.
        Add(name, FieldKind::Enum, value).enumInfo = &value.Info();
    }
    void VisitHandle(std::string_view name, HandleAccess& value) override {
        FieldDescription& field = Add(name, FieldKind::Handle, value);
        field.target = value.Target();
        field.typeName = value.TypeName();
    }
    void VisitList(std::string_view name, ListAccess& value) override {
        // The reference into `out_` stays good through the nested walk because the inner describer
        // appends to `element` instead.
        FieldDescription& field = Add(name, FieldKind::List, value);
        std::vector<FieldDescription> element;
        Describer inner(element, catalogue_);
        value.VisitPrototype(name, inner);
        // The first field shown becomes the element's description, so a list of lists nests one
        // description in another. With none shown the element stays null and the type reads "list
        // of ?".
        if (!element.empty()) field.element = std::make_unique<FieldDescription>(std::move(element.front()));
    }
    void VisitRecord(std::string_view name, RecordAccess& value) override {
        FieldDescription& field = Add(name, FieldKind::Record, value);
        // The kind set by Add is provisional: DescribeRecord may change it to Curve or Event, and
        // the key it returns may differ from the record's own type name.
        field.typeName = DescribeRecord(value, field.kind);
    }

private:
    template <typename T>
    FieldDescription& Add(std::string_view name, FieldKind kind, T& value) {
        // The default is found by writing the value as a one-field object and taking that field's
        // value out again, so it has the form FieldWriter gives it in a file. The reference
        // returned lasts until the next field is added to `out_`.
        FieldWriter writer;
        JsonValue written = writer.WriteObject([&](Reflector& r) { Forward(r, name, value); });
        FieldDescription& field = out_.emplace_back();
        field.name = name;
        field.kind = kind;
        if (!written.members.empty()) field.defaultValue = std::move(written.members.front().second);
        TidyZeros(field.defaultValue);
        return field;
    }

    // Adds the record to the catalogue unless it is there (or being described: a record may hold
    // a list of itself); answers its key and sets the field's kind.
    std::string DescribeRecord(RecordAccess& value, FieldKind& kind) {
        const std::string& typeName = value.TypeName();
        // Set ahead of the early return, so that the second and later curve fields get the kind as
        // well, though their record is already in the catalogue.
        if (typeName == RecordTypeName<AnimationCurve>()) kind = FieldKind::Curve;
        if (catalogue_.FindRecord(typeName)) return typeName;

        // The slot is taken first so that records read in the order they are met, outer first.
        const std::size_t slot = catalogue_.records.size();
        // The slot is remembered as an index, not a reference: records met inside this one are
        // pushed to the same vector and may move its elements.
        catalogue_.records.push_back({typeName, {}});
        // The fields are collected aside because whether the record is an event shows only after
        // all of them have been visited.
        std::vector<FieldDescription> fields;
        Describer inner(fields, catalogue_);
        value.VisitFields(inner);
        if (!IsEventShape(fields)) {
            catalogue_.records[slot].fields = std::move(fields);
            return typeName;
        }
        kind = FieldKind::Event;
        static const std::string kEvent = "Event";
        // Events of every argument type share one entry. The first met, say Event<int>, has its
        // slot renamed to "Event". Its own type name is then no longer in the catalogue, so a
        // later Event<int> or Event<float> field is walked again, recognised by shape, and its
        // spare slot removed here.
        if (catalogue_.FindRecord(kEvent)) {
            // Only records met inside this one follow the slot, and they are complete.
            catalogue_.records.erase(catalogue_.records.begin() + static_cast<std::ptrdiff_t>(slot));
        } else {
            catalogue_.records[slot].name = kEvent;
            catalogue_.records[slot].fields = std::move(fields);
        }
        return kEvent;
    }

    std::vector<FieldDescription>& out_;
    TypeCatalogue& catalogue_;
};

const char* KindName(TypeKind kind) {
    switch (kind) {
        case TypeKind::Component:
            return "component";
        case TypeKind::Asset:
            return "asset";
        case TypeKind::BuiltIn:
            return "built-in";
    }
    return "?";
}

std::string HandleText(const FieldDescription& field) {
    switch (field.target) {
        case HandleTarget::GameObject:
            return "handle to GameObject";
        case HandleTarget::Transform:
            return "handle to Transform";
        case HandleTarget::Component:
            return "handle to " + field.typeName;
        case HandleTarget::Asset:
            return "handle to asset " + field.typeName;
        case HandleTarget::Any:
            return "handle to any object";
    }
    return "handle";
}

std::string EnumText(const EnumInfo& info) {
    std::string text = "enum " + info.typeName + " {";
    for (std::size_t i = 0; i < info.values.size(); ++i) text += (i > 0 ? ", " : "") + info.values[i].first;
    return text + "}";
}

// The records a reader of the catalogue needs: those the registered types' fields use, without
// the insides of events and curves, whose format is fixed.
std::vector<const RecordDescription*> UsedRecords(const TypeCatalogue& catalogue) {
    // The pointers lead into catalogue.records, so the catalogue must outlive the result and take
    // no new records meanwhile. Records come in the order first reached, each followed by those
    // found inside it.
    std::vector<const RecordDescription*> used;
    // A std::function because the lambda calls itself, which it could not do by name if declared
    // with auto.
    std::function<void(const FieldDescription&)> visit = [&](const FieldDescription& field) {
        if (field.kind == FieldKind::List && field.element) visit(*field.element);
        // Lists have passed their element on by now. Event and Curve are kinds of their own, so
        // the walk stops at them and their records stay out unless a plain record field uses them.
        if (field.kind != FieldKind::Record) return;
        const RecordDescription* record = catalogue.FindRecord(field.typeName);
        if (!record || std::find(used.begin(), used.end(), record) != used.end()) return;
        // Noted before its fields are visited, so a record that holds a list of itself is found in
        // `used` the second time and the walk ends.
        used.push_back(record);
        for (const FieldDescription& inner : record->fields) visit(inner);
    };
    for (const TypeDescription& type : catalogue.types)
        for (const FieldDescription& field : type.fields) visit(field);
    return used;
}

// One line for each field, name, type, then default: a bool `loop` that starts false gives "
// loop: bool = false".
void AppendFieldLines(std::string& out, const std::vector<FieldDescription>& fields) {
    for (const FieldDescription& field : fields)
        out += "  " + field.name + ": " + FieldTypeText(field) + " = " +
               WriteJson(field.defaultValue, JsonStyle::Compact) + "\n";
}

JsonValue FieldsJson(const std::vector<FieldDescription>& fields) {
    JsonValue array = JsonValue::MakeArray();
    for (const FieldDescription& field : fields) {
        JsonValue entry = JsonValue::MakeObject();
        entry.Add("name", JsonValue::MakeString(field.name));
        entry.Add("type", JsonValue::MakeString(FieldTypeText(field)));
        entry.Add("default", field.defaultValue);
        array.Push(std::move(entry));
    }
    return array;
}

}  // namespace

const RecordDescription* TypeCatalogue::FindRecord(std::string_view name) const {
    // The pointer returned is good only until `records` next grows or loses an entry.
    // DescribeRecord therefore uses it just as a yes or no.
    for (const RecordDescription& record : records)
        if (record.name == name) return &record;
    return nullptr;
}

TypeCatalogue DescribeTypes(const TypeRegistry& registry) {
    TypeCatalogue catalogue;
    for (const std::unique_ptr<TypeInfo>& info : registry.All()) {
        TypeDescription& type = catalogue.types.emplace_back();
        // Set before the skip below, so built-in types still appear in the catalogue with their
        // name, kind and methods. The pointer belongs to the registry, which must outlive the
        // catalogue.
        type.info = info.get();
        // Built-in types are not made from files: they have methods but no fields to describe.
        if (!info->create || !info->reflect) continue;
        // A detached instance: its fields hold the defaults, and it never joins a world.
        std::unique_ptr<Object> instance(info->create());
        // typeid on a reference to a polymorphic object gives the class actually made, not Object.
        const Object& made = *instance;
        type.className = DemangledName(typeid(made));
        type.canBeDisabled = dynamic_cast<Behaviour*>(instance.get()) != nullptr;
        Describer describer(type.fields, catalogue);
        info->reflect(*instance, describer);
    }
    return catalogue;
}

std::vector<FieldDescription> DescribeFields(const std::function<void(Reflector&)>& visit, TypeCatalogue& catalogue) {
    // Records already in the catalogue are not described again, so several calls, or a call after
    // DescribeTypes, can share one catalogue.
    std::vector<FieldDescription> fields;
    Describer describer(fields, catalogue);
    visit(describer);
    return fields;
}

std::string FieldTypeText(const FieldDescription& field) {
    switch (field.kind) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::String:
            return "string";
        case FieldKind::Vector2:
            return "Vector2";
        case FieldKind::Vector3:
            return "Vector3";
        case FieldKind::Vector4:
            return "Vector4";
        case FieldKind::Quaternion:
            return "Quaternion";
        case FieldKind::Color:
            return "Color";
        case FieldKind::LayerMask:
            return "LayerMask";
        case FieldKind::Constant:
            return "constant";
        case FieldKind::Enum:
            return field.enumInfo ? EnumText(*field.enumInfo) : "enum";
        case FieldKind::Handle:
            return HandleText(field);
        case FieldKind::List:
            // Recurses into the element, so a list of lists of floats reads "list of list of
            // float".
            return "list of " + (field.element ? FieldTypeText(*field.element) : std::string("?"));
        case FieldKind::Record:
            return "record " + field.typeName;
        case FieldKind::Event:
            return "Event";
        case FieldKind::Curve:
            return "curve";
    }
    return "?";
}

std::string ParameterText(const MethodInfo& method) {
    switch (method.parameter) {
        case ParameterKind::None:
            return "";
        case ParameterKind::Component:
            // A component parameter is written as its bare class and an asset one with "asset "
            // before it, which keeps the two apart. Without a named class only the general word is
            // left.
            return method.parameterType.empty() ? "component" : method.parameterType;
        case ParameterKind::Asset:
            return method.parameterType.empty() ? "asset" : "asset " + method.parameterType;
        default:
            return ParameterKindName(method.parameter);
    }
}

namespace {

// ", class QuorvelGameKit::FPSCounter" when another registered type's class has the same name
// without namespaces, else nothing; a class at top level is written "::FPSCounter".
std::string SharedClassNote(const TypeCatalogue& catalogue, const TypeDescription& type) {
    // Types that DescribeTypes did not instantiate have no class name, so they neither get a note
    // nor cause one.
    if (type.className.empty()) return {};
    const std::string shortName = ShortTypeName(type.className);
    // `type` must be an element of catalogue.types itself: it is told from the others by address,
    // and a copy would clash with its own original.
    for (const TypeDescription& other : catalogue.types)
        if (&other != &type && !other.className.empty() && ShortTypeName(other.className) == shortName)
            return ", class " + (type.className == shortName ? "::" + shortName : type.className);
    return {};
}

}  // namespace

std::string CatalogueText(const TypeRegistry& registry) {
    const TypeCatalogue catalogue = DescribeTypes(registry);
    std::string out;
    for (const TypeDescription& type : catalogue.types) {
        // The blank line goes before each block except the first, so the text does not end in an
        // empty line.
        if (!out.empty()) out += "\n";
        out += type.info->name + " (" + KindName(type.info->kind) + SharedClassNote(catalogue, type) + ")\n";
        AppendFieldLines(out, type.fields);
        if (type.info->methods.empty()) continue;
        out += "  methods:\n";
        for (const MethodInfo& method : type.info->methods)
            out += "    " + method.name + "(" + ParameterText(method) + ")\n";
    }
    // Records follow all the types, so a field line that says "record Entry" can be looked up
    // further down under "Entry (record)".
    for (const RecordDescription* record : UsedRecords(catalogue)) {
        if (!out.empty()) out += "\n";
        out += record->name + " (record)\n";
        AppendFieldLines(out, record->fields);
    }
    return out;
}

JsonValue CatalogueJson(const TypeRegistry& registry) {
    const TypeCatalogue catalogue = DescribeTypes(registry);
    JsonValue types = JsonValue::MakeArray();
    for (const TypeDescription& type : catalogue.types) {
        JsonValue entry = JsonValue::MakeObject();
        entry.Add("name", JsonValue::MakeString(type.info->name));
        entry.Add("kind", JsonValue::MakeString(KindName(type.info->kind)));
        entry.Add("fields", FieldsJson(type.fields));
        // Added even when empty, whereas the text form leaves out the heading of a type without
        // methods.
        JsonValue methods = JsonValue::MakeArray();
        for (const MethodInfo& method : type.info->methods) {
            JsonValue m = JsonValue::MakeObject();
            m.Add("name", JsonValue::MakeString(method.name));
            m.Add("parameter",
                  method.parameter == ParameterKind::None ? JsonValue{} : JsonValue::MakeString(ParameterText(method)));
            methods.Push(std::move(m));
        }
        entry.Add("methods", std::move(methods));
        types.Push(std::move(entry));
    }
    // Keyed by name, which works because DescribeRecord adds a name only when the catalogue does
    // not hold it yet.
    JsonValue records = JsonValue::MakeObject();
    for (const RecordDescription* record : UsedRecords(catalogue)) {
        JsonValue entry = JsonValue::MakeObject();
        entry.Add("fields", FieldsJson(record->fields));
        records.Add(record->name, std::move(entry));
    }
    JsonValue root = JsonValue::MakeObject();
    root.Add("types", std::move(types));
    root.Add("records", std::move(records));
    return root;
}

}  // namespace engine
