#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/Reflector.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/serialization/Json.h"

namespace engine {

// What a reflected field holds. Editor-wired events and curves are records underneath; they get
// kinds of their own because their file format is fixed and the catalogue names them as such.
enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    LayerMask,
    Constant,
    Enum,
    Handle,
    List,
    Record,
    Event,
    Curve,
};

// One field as the catalogue and the content schemas see it.
struct FieldDescription {
    std::string name;
    FieldKind kind = FieldKind::Bool;
    const EnumInfo* enumInfo = nullptr;         // Enum
    HandleTarget target = HandleTarget::Any;    // Handle
    std::string typeName;                       // Handle: the target class; Record, Event, Curve: the record's key
    std::unique_ptr<FieldDescription> element;  // List
    JsonValue defaultValue;                     // in the editor format, as FieldWriter writes it
};

// A record type, described once however many fields hold it. Its defaults are those of the
// first instance met; a field whose owner sets the record differently shows that in its own
// default.
struct RecordDescription {
    std::string name;
    std::vector<FieldDescription> fields;
};

struct TypeDescription {
    const TypeInfo* info = nullptr;
    bool canBeDisabled = false;  // a Behaviour: "enabled": false is allowed in files
    std::string className;       // the C++ class with its namespaces ("QuorvelGameKit::Timer"); empty for built-ins
    std::vector<FieldDescription> fields;
};

// Every registered type in registration order, and every record type their fields reach
// (events and curves included), in the order first met.
struct TypeCatalogue {
    std::vector<TypeDescription> types;
    std::vector<RecordDescription> records;

    const RecordDescription* FindRecord(std::string_view name) const;
};

TypeCatalogue DescribeTypes(const TypeRegistry& registry);
// The fields that `visit` walks (a reflected record with no registered type, such as the project
// settings); the records they reach join `catalogue.records`.
std::vector<FieldDescription> DescribeFields(const std::function<void(Reflector&)>& visit, TypeCatalogue& catalogue);

// "float", "enum ProbeMode {Slow, Fast}", "handle to asset TestValue", "list of record Entry".
std::string FieldTypeText(const FieldDescription& field);
// What a callable method takes, as the catalogue writes it between the parentheses: "", "int",
// "GameObject", "Probe", "asset TestValue".
std::string ParameterText(const MethodInfo& method);

// `quorvel catalogue`: every registered type (component, asset or built-in) with its fields
// (type and default) and methods, then the record types those fields use. Where two registered
// types are classes of one name in different namespaces, each names its class beside its kind.
std::string CatalogueText(const TypeRegistry& registry);
// The same as data: {"types": [{"name", "kind", "fields": [{"name", "type", "default"}], "methods":
// [{"name", "parameter"}]}], "records": {"<name>": {"fields": [...]}}}; a method without a
// parameter has "parameter": null.
JsonValue CatalogueJson(const TypeRegistry& registry);

}  // namespace engine
