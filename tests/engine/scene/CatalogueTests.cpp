/*
 * Checks the catalogue written from a TypeRegistry, as text and as JSON: the registered types with
 * their fields, defaults and methods, and the plain records those fields use. The catalogue tests
 * share a registry with two types, some add one more, and then compare whole entries with expected
 * lines, so a change of wording, order or default shows up here. The JSON form is also read back
 * and its fields are matched against the text. The last tests cover the tables behind declared
 * enumerations and the names types get at registration.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "TestTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/Catalogue.h"
#include "engine/serialization/Json.h"

namespace engine::testing {
namespace {

// Both fields have defaults that are neither zero nor empty, so a catalogue that printed blank
// values in their place would be noticed.
struct Leaf {
    int32_t size = 2;
    std::string tag = "t";
    void Reflect(Reflector& r) {
        r.Field("size", size);
        r.Field("tag", tag);
    }
};

// Holds a list of its own type, so describing it by going into each element type, without noting
// the types already met, would not come to an end.
struct Node {
    std::string name;
    std::vector<Node> children;
    void Reflect(Reflector& r) {
        r.Field("name", name);
        r.Field("children", children);
    }
};

// Records met more than once, through lists, inside themselves and beside events and curves;
// handles and parameters of the kinds Probe lacks.
class Rig : public Behaviour {
public:
    Leaf first;
    // Starts with a size other than Leaf's own 2, which shows that a printed default comes from
    // the field as its owner sets it up and not from the record type.
    Leaf second{5, "t"};
    std::vector<Leaf> leaves;
    Node tree;
    Ref<Transform> pivot;
    Ref<Object> anything;
    Variant constant = 2;
    Event<> onGo;
    AnimationCurve curve;
    std::vector<std::vector<float>> grid;

    void Reflect(Reflector& r) {
        r.Field("first", first);
        r.Field("second", second);
        r.Field("leaves", leaves);
        r.Field("tree", tree);
        r.Field("pivot", pivot);
        r.Field("anything", anything);
        r.Field("constant", constant);
        r.Field("onGo", onGo);
        r.Field("curve", curve);
        r.Field("grid", grid);
        r.Method("Aim", &Rig::Aim);
        r.Method("Use", &Rig::Use);
        r.Method("Move", &Rig::Move);
        r.Method("Take", &Rig::Take);
        r.Method("Scale", &Rig::Scale);
        r.Method("Toggle", &Rig::Toggle);
    }
    // What matters in these methods is the parameter type: a component, an asset, an object or a
    // plain value, each with its own wording in the listing.
    void Aim(Probe*) {}
    void Use(TestValue*) {}
    void Move(Transform*) {}
    void Take(GameObject*) {}
    void Scale(float) {}
    void Toggle(bool) {}
};

// A failed parse is reported with EXPECT because ASSERT works only in functions that return void.
// The caller then goes on with a default value in place of the parsed one.
JsonValue Parse(const std::string& text) {
    JsonParseError error;
    std::optional<JsonValue> value = ParseJson(text, error);
    EXPECT_TRUE(value) << error.message << " in " << text;
    return value ? *value : JsonValue{};
}

// getline drops the line ends, so the blank line after an entry comes back as an empty string,
// which Entry takes as its stop. A newline at the very end of the text adds no extra line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines from `header` up to the blank line that ends its entry.
std::vector<std::string> Entry(const std::string& text, const std::string& header) {
    std::vector<std::string> entry;
    bool inside = false;
    for (const std::string& line : Lines(text)) {
        // The header has to match the whole line, so a field that mentions the same type does not
        // start an entry. If the header is not found the result stays empty, and the comparison in
        // the test fails.
        if (line == header) inside = true;
        if (!inside) continue;
        if (line.empty()) break;
        entry.push_back(line);
    }
    return entry;
}

class CatalogueTest : public ::testing::Test {
protected:
    // The order counts: Probe is entry 0 and TestValue entry 1 of the JSON types, so a type that a
    // test adds is found at index 2.
    void SetUp() override {
        registry.RegisterComponent<Probe>("Probe");
        registry.RegisterAsset<TestValue>("TestValue");
    }
    TypeRegistry registry;
};

TEST_F(CatalogueTest, ListsProbeFieldsInDeclarationOrderWithTypesDefaultsAndMethods) {
    // Defaults are written as compact JSON, which is why the empty string shows its quotes and the
    // curve its whole object. The enumeration lists its names and gives its default by name, and
    // the quaternion shows three numbers, not four. The target and prefab fields read alike, since
    // both are handles to a GameObject.
    const std::vector<std::string> expected = {
        "Probe (component)",
        "  speed: float = 1",
        "  count: int = 0",
        "  label: string = \"\"",
        "  direction: Vector3 = [0,0,0]",
        "  tint: Color = [1,1,1,1]",
        "  mode: enum ProbeMode {Slow, Fast} = \"Slow\"",
        "  mask: LayerMask = []",
        "  list: list of int = []",
        "  target: handle to GameObject = null",
        "  buddy: handle to Probe = null",
        "  value: handle to asset TestValue = null",
        "  prefab: handle to GameObject = null",
        "  turn: Quaternion = [0,0,0]",
        "  curve: curve = {\"keys\":[],\"preWrapMode\":\"ClampForever\",\"postWrapMode\":\"ClampForever\"}",
        "  onDone: Event = {\"calls\":[]}",
        "  methods:",
        "    SetCount(int)",
        "    SetLabel(string)",
        "    Ping()",
    };
    const std::string text = CatalogueText(registry);
    EXPECT_EQ(Entry(text, "Probe (component)"), expected) << text;
    EXPECT_EQ(Entry(text, "TestValue (asset)"), (std::vector<std::string>{"TestValue (asset)", "  Value: float = 0",
                                                                          "  Next: handle to asset TestValue = null"}));
    EXPECT_LT(text.find("Probe (component)"), text.find("TestValue (asset)")) << "registration order";
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find("(record)"), std::string::npos) << "events and curves are not listed as records";
}

TEST_F(CatalogueTest, ListsBuiltInTypesWithTheirMethodsOnly) {
    registry.RegisterBuiltIn<GameObject>("GameObject", {MakeMethod("SetActive", &GameObject::SetActive)});
    const std::string text = CatalogueText(registry);
    EXPECT_EQ(Entry(text, "GameObject (built-in)"),
              (std::vector<std::string>{"GameObject (built-in)", "  methods:", "    SetActive(bool)"}))
        << text;
    const JsonValue catalogue = CatalogueJson(registry);
    // Index 2 comes after the two types from SetUp. A built-in type lists no fields, but the key
    // is still there with an empty array, so the lookup below has something to dereference.
    const JsonValue& builtIn = catalogue.Find("types")->items.at(2);
    EXPECT_EQ(builtIn.Find("kind")->text, "built-in");
    EXPECT_TRUE(builtIn.Find("fields")->items.empty());
}

TEST_F(CatalogueTest, ListsEveryOverloadOfAMethod) {
    registry.RegisterComponent<Switchboard>("Switchboard");
    const std::vector<std::string> text = Entry(CatalogueText(registry), "Switchboard (component)");
    // Cuts the entry from its methods line on, which leaves the fields out of the comparison. If
    // that line is missing, both iterators are the end and the vector is empty, so the comparison
    // fails.
    const std::vector<std::string> methods(std::find(text.begin(), text.end(), "  methods:"), text.end());
    EXPECT_EQ(methods, (std::vector<std::string>{"  methods:", "    Take(asset TestValue)", "    Take(GameObject)",
                                                 "    Set(float)", "    Set(string)", "    Aim(Probe)",
                                                 "    Count(int)", "    Mark(asset TestMark)", "    Reset()"}));
    const JsonValue catalogue = CatalogueJson(registry);
    // This refers into the catalogue above, which therefore has to stay alive as a named value.
    // Overloads keep separate entries under the same name: indexes 1 and 3 are the second Take and
    // the second Set, told apart from the first by their parameter.
    const std::vector<JsonValue>& listed = catalogue.Find("types")->items.at(2).Find("methods")->items;
    ASSERT_EQ(listed.size(), 8u);
    EXPECT_EQ(listed[1].Find("name")->text, "Take");
    EXPECT_EQ(listed[1].Find("parameter")->text, "GameObject");
    EXPECT_EQ(listed[3].Find("name")->text, "Set");
    EXPECT_EQ(listed[3].Find("parameter")->text, "string");
}

TEST_F(CatalogueTest, DescribesEachRecordOnceAndNamesEveryHandleAndParameterKind) {
    registry.RegisterComponent<Rig>("Rig");
    const std::string text = CatalogueText(registry);
    EXPECT_EQ(Entry(text, "Rig (component)"),
              (std::vector<std::string>{
                  "Rig (component)",
                  "  first: record Leaf = {\"size\":2,\"tag\":\"t\"}",
                  "  second: record Leaf = {\"size\":5,\"tag\":\"t\"}",
                  "  leaves: list of record Leaf = []",
                  "  tree: record Node = {\"name\":\"\",\"children\":[]}",
                  "  pivot: handle to Transform = null",
                  "  anything: handle to any object = null",
                  "  constant: constant = 2",
                  "  onGo: Event = {\"calls\":[]}",
                  "  curve: curve = {\"keys\":[],\"preWrapMode\":\"ClampForever\",\"postWrapMode\":\"ClampForever\"}",
                  "  grid: list of list of float = []",
                  "  methods:",
                  "    Aim(Probe)",
                  "    Use(asset TestValue)",
                  "    Move(Transform)",
                  "    Take(GameObject)",
                  "    Scale(float)",
                  "    Toggle(bool)",
              }))
        << text;
    // Rig meets Leaf three times, twice as a field and once as a list element, yet one entry
    // describes it. That entry shows Leaf's own size of 2, untouched by the 5 that the second
    // field starts with.
    EXPECT_EQ(Entry(text, "Leaf (record)"),
              (std::vector<std::string>{"Leaf (record)", "  size: int = 2", "  tag: string = \"t\""}));
    EXPECT_EQ(Entry(text, "Node (record)"), (std::vector<std::string>{"Node (record)", "  name: string = \"\"",
                                                                      "  children: list of record Node = []"}));
    const std::vector<std::string> lines = Lines(text);
    int headers = 0;
    // The comparison adds 0 or 1 for each line. Field lines say "record Leaf" without brackets, so
    // they are not counted as headers.
    for (const std::string& line : lines) headers += line.find("(record)") != std::string::npos;
    EXPECT_EQ(headers, 2) << "Leaf and Node, once each; nothing from inside events and curves\n" << text;
}

TEST_F(CatalogueTest, JsonHoldsWhatTheTextShowsAndSurvivesARoundTrip) {
    registry.RegisterComponent<Rig>("Rig");
    const JsonValue catalogue = CatalogueJson(registry);

    JsonParseError error;
    // Written in the pretty style, so the equality below also shows that the added spacing does
    // not change the value that is read back.
    const std::optional<JsonValue> reread = ParseJson(WriteJson(catalogue, JsonStyle::Pretty), error);
    ASSERT_TRUE(reread) << error.message;
    EXPECT_TRUE(*reread == catalogue);

    const JsonValue* types = catalogue.Find("types");
    // The pointer is tested before it is used, and ASSERT leaves the test on failure, so the
    // indexing below does not go through null or past the end.
    ASSERT_TRUE(types && types->type == JsonValue::Type::Array);
    ASSERT_EQ(types->items.size(), 3u);
    const JsonValue& probe = types->items[0];
    EXPECT_EQ(probe.Find("name")->text, "Probe");
    EXPECT_EQ(probe.Find("kind")->text, "component");
    EXPECT_EQ(types->items[1].Find("kind")->text, "asset");

    // A method without a parameter still has the key, holding null, as Ping shows.
    const JsonValue expectedMethods = Parse(R"([{"name":"SetCount","parameter":"int"},)"
                                            R"({"name":"SetLabel","parameter":"string"},)"
                                            R"({"name":"Ping","parameter":null}])");
    EXPECT_TRUE(*probe.Find("methods") == expectedMethods) << WriteJson(*probe.Find("methods"), JsonStyle::Compact);
    const JsonValue& speed = probe.Find("fields")->items.at(0);
    EXPECT_TRUE(speed == Parse(R"({"name":"speed","type":"float","default":1})"))
        << WriteJson(speed, JsonStyle::Compact);

    // Every field of every type and record reads the same as its line in the text.
    const std::vector<std::string> lines = Lines(CatalogueText(registry));
    // Builds the text line a JSON field should match, from two spaces, the name, the type and the
    // compact default, for example "  speed: float = 1", and looks for it among all the lines. It
    // does not check which entry the line stands in; the tests above do that by comparing whole
    // entries.
    auto checkFields = [&](const JsonValue& fields) {
        for (const JsonValue& field : fields.items) {
            const std::string line = "  " + field.Find("name")->text + ": " + field.Find("type")->text + " = " +
                                     WriteJson(*field.Find("default"), JsonStyle::Compact);
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
        }
    };
    for (const JsonValue& type : types->items) checkFields(*type.Find("fields"));

    const JsonValue* records = catalogue.Find("records");
    ASSERT_TRUE(records && records->type == JsonValue::Type::Object);
    // Leaf comes before Node because Rig declares its Leaf fields ahead of the tree. The Node list
    // inside Node adds no third record.
    ASSERT_EQ(records->members.size(), 2u);
    EXPECT_EQ(records->members[0].first, "Leaf");
    EXPECT_EQ(records->members[1].first, "Node");
    for (const auto& [name, record] : records->members) checkFields(*record.Find("fields"));
}

// Mixes implied, given and computed values: Stormy follows Wet as 4 + 1 = 5, and Flooded is worked
// out from an earlier name as 4 * 3 = 12. A table that held positions instead of values would give
// 2 and 3.
QUORVEL_ENUM(Weather, Dry, Wet = 4, Stormy, Flooded = static_cast<int>(Wet) * 3);

class Gauge : public Behaviour {
public:
    // Starts below zero, so Centre follows as -1 + 1 = 0, while Right is 1 << 3 = 8.
    QUORVEL_NESTED_ENUM(Needle, Left = -1, Centre, Right = 1 << 3);
    Needle needle = Needle::Centre;
    void Reflect(Reflector& r) { r.Field("needle", needle); }
};

TEST(EnumDeclarationTest, NamesAndValuesComeFromTheOneDeclarationInItsOrder) {
    using Entries = std::vector<std::pair<std::string, int>>;
    const EnumInfo& weather = EnumInfoOf<Weather>();
    EXPECT_EQ(weather.typeName, "Weather");
    EXPECT_EQ(weather.values, (Entries{{"Dry", 0}, {"Wet", 4}, {"Stormy", 5}, {"Flooded", 12}}));
    const EnumInfo& needle = EnumInfoOf<Gauge::Needle>();
    // The name of the class around the enumeration is put in front with a dot, so a Needle nested
    // in a different class would read differently.
    EXPECT_EQ(needle.typeName, "Gauge.Needle");
    EXPECT_EQ(needle.values, (Entries{{"Left", -1}, {"Centre", 0}, {"Right", 8}}));
    EXPECT_EQ(&needle, &EnumInfoOf<Gauge::Needle>()) << "one table per enumeration";
}

TEST(TypeRegistrationTest, ATypeIsNamedAfterItsClassUnlessANameIsGiven) {
    TypeRegistry registry;
    // With no name given, the bare class name is used, without the namespaces around Gauge.
    EXPECT_EQ(registry.RegisterComponent<Gauge>().name, "Gauge");
    EXPECT_EQ(registry.RegisterComponent<Rig>("OtherRig").name, "OtherRig");
    EXPECT_EQ(registry.Find("Gauge")->type, std::type_index(typeid(Gauge)));
    // The given name replaces the class name and is not added beside it, so a lookup by "Rig"
    // finds nothing and returns null.
    EXPECT_EQ(registry.Find("Rig"), nullptr);
}

}  // namespace
}  // namespace engine::testing
