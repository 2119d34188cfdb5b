/*
 * Pins down the JSON text that SaveJson produces for reflected types, and how it reads such text
 * back. A type takes part through its Reflect method, which hands field names and references to a
 * Reflector; SaveJson::Write turns that into compact text, Read returns a new value or nothing,
 * and ReadInto updates an existing value in place. The usual pattern is to compare the written
 * text with a literal, then read the text and check the result in memory. Handles are stored as
 * instance ids, so tests that resolve them first set up a TestContext and live objects. The error
 * tests at the end check message, position and path, and that a refused text leaves the target as
 * it was.
 */
#include "engine/serialization/SaveJson.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "TestContext.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The shape of the game's save file: a list of key/value pairs whose values may themselves be
// the JSON of other records.
struct BasicVar {
    // Both members are plain strings, so a number or a whole nested record stored in Value is
    // written as a quoted, escaped JSON string and has to be parsed a second time by whoever wants
    // its contents.
    std::string Key;
    std::string Value;
    void Reflect(Reflector& r) {
        r.Field("Key", Key);
        r.Field("Value", Value);
    }
};

struct BasicVarList {
    std::vector<BasicVar> _list;
    Ref<GameObject> _Self;
    void Reflect(Reflector& r) {
        r.Field("_list", _list);
        r.Field("_Self", _Self);
    }
};

struct Pack {
    BasicVarList _data;
    void Reflect(Reflector& r) { r.Field("_data", _data); }
};

// Serves as the nested record: its JSON becomes the Value of a BasicVar, and it is also read
// directly in the last error test.
struct LevelState {
    int32_t _SelectedLevel = 0;
    std::vector<int32_t> _Levels;
    void Reflect(Reflector& r) {
        r.Field("_SelectedLevel", _SelectedLevel);
        r.Field("_Levels", _Levels);
    }
};

// The gap between the values matters: Angry must be written as its value 2, so code that emitted
// its position in the list, 1, would fail. The type name also shows up in the error text for an
// unknown name.
QUORVEL_ENUM(Mood, Calm = 0, Angry = 2);

// A data asset: its id is stable, the way one loaded from an asset file is.
class TestAsset : public Object {
public:
    // Each instance asks for the same id, so a test creates just one in its context. The literal
    // 1234 in the expected texts depends on this value.
    TestAsset() { AssignStableInstanceID(1234); }
    // Nothing to reflect: the tests store this asset as a handle, and a handle carries the
    // instance id, not the fields of the object it points to.
    void Reflect(Reflector&) {}
};

// The defaults matter when a list grows during reading: a new element starts as Count 0 and an
// empty Tag, and keeps those for members the text leaves out.
struct Inner {
    int32_t Count = 0;
    std::string Tag;
    void Reflect(Reflector& r) {
        r.Field("Count", Count);
        r.Field("Tag", Tag);
    }
};

// One field of every kind the reflector knows.
struct AllKinds {
    bool Flag = false;
    int32_t Number = 0;
    float Ratio = 0.0f;
    std::string Name;
    Mood Temper = Mood::Calm;
    Vector2 Offset;
    Vector3 Position;
    Vector4 Tint4;
    Quaternion Rotation;
    Color Paint;
    LayerMask Mask;
    Variant Argument;
    Ref<GameObject> Target;
    Ref<TestAsset> Asset;
    std::vector<int32_t> Counts;
    std::vector<Inner> Inners;
    Inner Nested;
    AnimationCurve Curve;
    std::vector<std::vector<float>> Grid;

    // The order of these calls is the order of members in the written text, so moving a line
    // breaks the exact comparison in the test of all kinds. Reading goes by name and does not
    // depend on the order.
    void Reflect(Reflector& r) {
        r.Field("Flag", Flag);
        r.Field("Number", Number);
        r.Field("Ratio", Ratio);
        r.Field("Name", Name);
        r.Field("Temper", Temper);
        r.Field("Offset", Offset);
        r.Field("Position", Position);
        r.Field("Tint4", Tint4);
        r.Field("Rotation", Rotation);
        r.Field("Paint", Paint);
        r.Field("Mask", Mask);
        r.Field("Argument", Argument);
        r.Field("Target", Target);
        r.Field("Asset", Asset);
        r.Field("Counts", Counts);
        r.Field("Inners", Inners);
        r.Field("Nested", Nested);
        r.Field("Curve", Curve);
        r.Field("Grid", Grid);
    }
};

// A single member keeps the expected text down to {"Value":...}, so the float table needs to list
// just the number's own text.
struct OneFloat {
    float Value = 0.0f;
    void Reflect(Reflector& r) { r.Field("Value", Value); }
};

struct OneString {
    std::string Value;
    void Reflect(Reflector& r) { r.Field("Value", Value); }
};

// Holds a Variant, whose kind is not fixed by the field and so has to be recovered from the form
// of the JSON value.
struct OneVariant {
    Variant Value;
    void Reflect(Reflector& r) { r.Field("Value", Value); }
};

// Reflect names three fields and does not call the base class, so nothing from Behaviour may
// appear in the written text.
class Mover : public Behaviour {
public:
    float _Speed = 1.0f;
    std::vector<int32_t> _Path;
    Ref<GameObject> _Target;
    void Reflect(Reflector& r) {
        r.Field("_Speed", _Speed);
        r.Field("_Path", _Path);
        r.Field("_Target", _Target);
    }
};

using ::testing::StartsWith;

// Builds the text from the inside out: the level is written first, its text is placed in the pack
// as a string, and reading then undoes the two layers in the opposite order.
TEST(SaveJsonSaveFile, PackOfNestedJsonIsWrittenByteForByteAndReadsBack) {
    LevelState level;
    level._SelectedLevel = 3;
    level._Levels = {1, 2};
    const std::string levelJson = SaveJson::Write(level);
    // Fatal on mismatch, because the expected text of the pack below repeats this string in
    // escaped form.
    ASSERT_EQ(levelJson, R"({"_SelectedLevel":3,"_Levels":[1,2]})");

    Pack pack;
    // The first two keys differ in case alone, so the check also shows that case and list order
    // survive.
    pack._data._list = {{"a", "1"}, {"A", "2"}, {"LevelManager", levelJson}};
    // In these raw literals the backslashes are real characters of the JSON: each quote of the
    // nested record is escaped once, while its brackets and commas stay as they are. The handle
    // that was left empty is written as id 0, not omitted.
    const std::string expected = R"({"_data":{"_list":[{"Key":"a","Value":"1"},{"Key":"A","Value":"2"},)"
                                 R"({"Key":"LevelManager","Value":"{\"_SelectedLevel\":3,\"_Levels\":[1,2]}"}],)"
                                 R"("_Self":{"instanceID":0}}})";
    EXPECT_EQ(SaveJson::Write(pack), expected);

    std::string error;
    // Reads the literal rather than the output of Write, so a mistake shared by writer and reader
    // cannot cancel itself out.
    const std::optional<Pack> read = SaveJson::Read<Pack>(expected, &error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->_data._list.size(), 3u);
    EXPECT_EQ(read->_data._list[0].Key, "a");
    EXPECT_EQ(read->_data._list[0].Value, "1");
    EXPECT_EQ(read->_data._list[1].Key, "A");
    EXPECT_EQ(read->_data._list[1].Value, "2");
    EXPECT_EQ(read->_data._list[2].Key, "LevelManager");
    EXPECT_EQ(read->_data._list[2].Value, levelJson);

    // The first read removed one level of escaping, which leaves ordinary JSON that can be parsed
    // as a record of its own.
    const std::optional<LevelState> inner = SaveJson::Read<LevelState>(read->_data._list[2].Value);
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->_SelectedLevel, 3);
    EXPECT_EQ(inner->_Levels, (std::vector<int32_t>{1, 2}));
}

TEST(SaveJsonFieldKinds, EveryKindIsWrittenExactlyAndReadsBackTheSame) {
    // Declared first and therefore destroyed last, after the values and handles declared below it.
    testing::TestContext context;
    GameObject* target = GameObject::Create("Target");
    TestAsset* asset = context.world().CreateObject<TestAsset>();
    ASSERT_EQ(asset->GetInstanceID(), 1234);
    // The created object has a negative id here, so it cannot coincide with the asset's 1234. Its
    // exact number is not assumed, which is why the expected text takes it as a format argument.
    ASSERT_LT(target->GetInstanceID(), 0);

    AllKinds value;
    value.Flag = true;
    value.Number = -42;
    value.Ratio = 0.25f;
    value.Name = "Ada";
    value.Temper = Mood::Angry;
    value.Offset = {1.5f, -2.0f};
    value.Position = {0.0f, 0.5f, 100.0f};
    value.Tint4 = {1.0f, 2.0f, 3.0f, 4.0f};
    value.Rotation = {0.0f, 0.70710677f, 0.0f, 0.70710677f};
    value.Paint = {1.0f, 0.5f, 0.0f, 0.25f};
    value.Mask = LayerMask(5);
    value.Argument = Variant(7);
    value.Target = target;
    value.Asset = asset;
    value.Counts = {3, 1, 2};
    value.Inners = {{1, "a"}, {2, "b"}};
    value.Nested = {9, "n"};
    // The four numbers of a key are time, value, inTangent and outTangent, in the order in which
    // they are written.
    value.Curve.keys = {{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f}};
    value.Curve.preWrapMode = WrapMode::Loop;
    value.Curve.postWrapMode = WrapMode::PingPong;
    // The empty row in the middle must come out as [] and keep its place, giving [[1,2],[],[0.5]].
    value.Grid = {{1.0f, 2.0f}, {}, {0.5f}};

    // This is a format string, so doubled braces stand for one literal brace and the lone {}
    // receives the id of the target. Enums appear as numbers, for example Loop as 2 and PingPong
    // as 4, and the mask as a bare integer.
    const std::string expected = fmt::format(
        R"({{"Flag":true,"Number":-42,"Ratio":0.25,"Name":"Ada","Temper":2,"Offset":{{"x":1.5,"y":-2}},)"
        R"("Position":{{"x":0,"y":0.5,"z":100}},"Tint4":{{"x":1,"y":2,"z":3,"w":4}},)"
        R"("Rotation":{{"x":0,"y":0.70710677,"z":0,"w":0.70710677}},"Paint":{{"r":1,"g":0.5,"b":0,"a":0.25}},)"
        R"("Mask":5,"Argument":7,"Target":{{"instanceID":{}}},"Asset":{{"instanceID":1234}},"Counts":[3,1,2],)"
        R"("Inners":[{{"Count":1,"Tag":"a"}},{{"Count":2,"Tag":"b"}}],"Nested":{{"Count":9,"Tag":"n"}},)"
        R"("Curve":{{"keys":[{{"time":0,"value":0,"inTangent":0,"outTangent":1}},)"
        R"({{"time":1,"value":1,"inTangent":1,"outTangent":0}}],"preWrapMode":2,"postWrapMode":4}},)"
        R"("Grid":[[1,2],[],[0.5]]}})",
        target->GetInstanceID());
    // Fatal on mismatch, since the same text is the input and the yardstick for the reading half.
    ASSERT_EQ(SaveJson::Write(value), expected);

    std::string error;
    const std::optional<AllKinds> read = SaveJson::Read<AllKinds>(expected, &error);
    ASSERT_TRUE(read) << error;
    // Writing the value again compares all the reflected fields in one step. The checks after it
    // look at memory directly, such as the handles leading to the very same objects.
    EXPECT_EQ(SaveJson::Write(*read), expected);
    EXPECT_EQ(read->Target.Get(), target);
    EXPECT_EQ(read->Asset.Get(), asset);
    EXPECT_EQ(read->Argument.kind(), Variant::Kind::Int);
    EXPECT_EQ(read->Temper, Mood::Angry);
    EXPECT_EQ(read->Curve.postWrapMode, WrapMode::PingPong);
}

TEST(SaveJsonFieldKinds, FloatsAreWrittenShortestAndReadBackBitForBit) {
    struct Case {
        float value;
        const char* text;
    };
    // The text is the shortest that still gives back the same float: 1/3 needs 0.33333334, and the
    // smallest denormal needs just 1e-45. The literal 16777217 is 2^24 + 1, which a float cannot
    // hold, so it is already 16777216 before writing. Negative zero keeps a decimal point, unlike
    // plain zero. Infinities are quoted because JSON has no number for them.
    const Case cases[] = {
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {1e-7f, "1e-07"},
        {3.4e38f, "3.4e+38"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {-0.0f, "-0.0"},
        {0.0f, "0"},
        {1.0f, "1"},
        {16777217.0f, "16777216"},
        {-123456.79f, "-123456.79"},
        {std::numeric_limits<float>::infinity(), R"("Infinity")"},
        {-std::numeric_limits<float>::infinity(), R"("-Infinity")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OneFloat value{c.value};
        const std::string json = SaveJson::Write(value);
        EXPECT_EQ(json, fmt::format(R"({{"Value":{}}})", c.text));
        // Starts from 42, which is not in the table, so a read that succeeds without storing
        // anything is noticed, even for the zero cases.
        OneFloat read{42.0f};
        ASSERT_TRUE(SaveJson::ReadInto(json, read));
        // Compares bits because == treats 0.0 and -0.0 as equal, although their patterns are
        // 0x00000000 and 0x80000000.
        EXPECT_EQ(std::bit_cast<uint32_t>(read.Value), std::bit_cast<uint32_t>(c.value));
    }

    // Kept out of the table because NaN is checked by kind and not by bit pattern; it also
    // compares unequal to itself, so == would be no use.
    OneFloat nan{std::numeric_limits<float>::quiet_NaN()};
    EXPECT_EQ(SaveJson::Write(nan), R"({"Value":"NaN"})");
    OneFloat read;
    ASSERT_TRUE(SaveJson::ReadInto(SaveJson::Write(nan), read));
    EXPECT_TRUE(std::isnan(read.Value));
}

TEST(SaveJsonFieldKinds, FloatsAcceptIntegersAndTinyNumbersUnderflow) {
    OneFloat value;
    ASSERT_TRUE(SaveJson::ReadInto(R"({"Value":-7})", value));
    EXPECT_EQ(value.Value, -7.0f);
    // 1e-50 lies below the smallest denormal, about 1.4e-45, and is accepted as 0. The other end
    // differs: 1e39 is too large for a float and is refused in the error table.
    ASSERT_TRUE(SaveJson::ReadInto(R"({"Value":1e-50})", value));
    EXPECT_EQ(value.Value, 0.0f);
}

TEST(SaveJsonFieldKinds, StringsAreEscapedAndUtf8PassesThrough) {
    // The spaces after the hex escapes are needed: a hex escape takes in as many hex digits as
    // follow, so \x01 directly before "caf" would swallow those letters too.
    OneString value{"say \"hi\"\\ \n\t\x01 caf\xC3\xA9 \xF0\x9F\x98\x80"};
    const std::string json = SaveJson::Write(value);
    EXPECT_EQ(json, "{\"Value\":\"say \\\"hi\\\"\\\\ \\n\\t\\u0001 caf\xC3\xA9 \xF0\x9F\x98\x80\"}");
    const std::optional<OneString> read = SaveJson::Read<OneString>(json);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Value, value.Value);

    const std::optional<OneString> escaped = SaveJson::Read<OneString>(R"({"Value":"caf\u00e9 \ud83d\ude00"})");
    ASSERT_TRUE(escaped);
    EXPECT_EQ(escaped->Value, "caf\xC3\xA9 \xF0\x9F\x98\x80");
}

TEST(SaveJsonFieldKinds, VariantsKeepTheirKind) {
    testing::TestContext context;
    TestAsset* asset = context.world().CreateObject<TestAsset>();
    struct Case {
        Variant value;
        const char* text;
    };
    // The text alone has to tell the kinds apart. A whole float is written as 2.0 because a bare 2
    // would come back as an integer, while -3e+20 is already marked by its exponent. An empty
    // variant is null, but a null object is a handle with id 0, so those two stay distinct as
    // well.
    const Case cases[] = {
        {Variant(), "null"},
        {Variant(int32_t{7}), "7"},
        {Variant(2.0f), "2.0"},
        {Variant(-3e20f), "-3e+20"},
        {Variant(0.5f), "0.5"},
        {Variant("x"), R"("x")"},
        {Variant(true), "true"},
        {Variant(static_cast<Object*>(asset)), R"({"instanceID":1234})"},
        {Variant(static_cast<Object*>(nullptr)), R"({"instanceID":0})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OneVariant value{c.value};
        const std::string json = SaveJson::Write(value);
        // The braces inside the handle texts do no harm here, because fmt parses the format string
        // and not its arguments.
        EXPECT_EQ(json, fmt::format(R"({{"Value":{}}})", c.text));
        // Begins with a string so that reading null has something to replace; an untouched variant
        // would fail the kind check.
        OneVariant read{Variant("before")};
        ASSERT_TRUE(SaveJson::ReadInto(json, read));
        EXPECT_EQ(read.Value.kind(), c.value.kind());
        EXPECT_EQ(read.Value, c.value);
    }
}

TEST(SaveJsonFieldKinds, EnumsReadFromNumbersAndNames) {
    AllKinds value;
    ASSERT_TRUE(SaveJson::ReadInto(R"({"Temper":"Angry"})", value));
    EXPECT_EQ(value.Temper, Mood::Angry);
    // Goes back to Calm after Angry, so the number must really be applied; on a fresh value Calm
    // would already be the default.
    ASSERT_TRUE(SaveJson::ReadInto(R"({"Temper":0})", value));
    EXPECT_EQ(value.Temper, Mood::Calm);
    // One member uses a name and the other a number, showing that both forms work side by side.
    // The curve's keys are absent and cause no error.
    ASSERT_TRUE(SaveJson::ReadInto(R"({"Curve":{"preWrapMode":"PingPong","postWrapMode":1}})", value));
    EXPECT_EQ(value.Curve.preWrapMode, WrapMode::PingPong);
    EXPECT_EQ(value.Curve.postWrapMode, WrapMode::Once);
}

TEST(SaveJsonReading, TakesMembersInAnyOrderIgnoresUnknownOnesAndKeepsMissingFields) {
    AllKinds value;
    value.Number = 5;
    value.Name = "kept";
    value.Position = {1.0f, 2.0f, 3.0f};
    value.Nested = {4, "inner kept"};

    // Unknown members hold nested arrays and objects, so the reader must skip whole values and
    // carry on at the right place. Position also has a "w", which a Vector3 lacks, and it is
    // ignored in the same way.
    const char* json = R"({"Nested":{"Count":8,"Extra":[1,{"deep":null}]},"Unknown":{"a":[true]},)"
                       R"("Position":{"z":-1,"w":9},"Flag":true,"Number":6})";
    std::string error;
    ASSERT_TRUE(SaveJson::ReadInto(json, value, &error)) << error;
    EXPECT_TRUE(value.Flag);
    EXPECT_EQ(value.Number, 6);
    EXPECT_EQ(value.Name, "kept");
    // The merge reaches into nested values: from {1, 2, 3}, a text giving just z as -1 results in
    // {1, 2, -1}.
    EXPECT_EQ(value.Position.x, 1.0f);
    EXPECT_EQ(value.Position.y, 2.0f);
    EXPECT_EQ(value.Position.z, -1.0f);
    EXPECT_EQ(value.Nested.Count, 8);
    EXPECT_EQ(value.Nested.Tag, "inner kept");

    ASSERT_TRUE(SaveJson::ReadInto("{}", value));
    EXPECT_EQ(value.Number, 6);
}

TEST(SaveJsonReading, ListsTakeTheArraysLength) {
    AllKinds value;
    value.Counts = {1, 2, 3, 4};
    value.Inners = {{1, "a"}};

    // One list shrinks from four elements to one while the other grows from one to two. The second
    // Inner is new, so its Tag is the default empty string.
    ASSERT_TRUE(SaveJson::ReadInto(R"({"Counts":[9],"Inners":[{"Tag":"x"},{"Count":2}]})", value));
    EXPECT_EQ(value.Counts, std::vector<int32_t>{9});
    ASSERT_EQ(value.Inners.size(), 2u);
    EXPECT_EQ(value.Inners[0].Count, 1);  // an existing element keeps what its member leaves out
    EXPECT_EQ(value.Inners[0].Tag, "x");
    EXPECT_EQ(value.Inners[1].Count, 2);
    EXPECT_EQ(value.Inners[1].Tag, "");

    // An empty array empties the list, unlike a missing member, which leaves it alone.
    ASSERT_TRUE(SaveJson::ReadInto(R"({"Counts":[],"Grid":[[],[1.5,2]]})", value));
    EXPECT_TRUE(value.Counts.empty());
    EXPECT_EQ(value.Grid, (std::vector<std::vector<float>>{{}, {1.5f, 2.0f}}));
}

TEST(SaveJsonReading, WholeNumbersReadIntoInts) {
    AllKinds value;
    // What counts is the value and not the spelling: 2.0 and 1e3 are whole, so they become 2 and
    // 1000. A true fraction such as 1.5 is refused, as the error table shows.
    ASSERT_TRUE(SaveJson::ReadInto(R"({"Number":2.0,"Mask":1e3})", value));
    EXPECT_EQ(value.Number, 2);
    EXPECT_EQ(value.Mask.value, 1000);
    // The lowest 32-bit value is still accepted; one lower, -2147483649, is refused in the error
    // table.
    ASSERT_TRUE(SaveJson::ReadInto(R"({"Number":-2147483648})", value));
    EXPECT_EQ(value.Number, std::numeric_limits<int32_t>::min());
}

TEST(SaveJsonHandles, AssetsAndObjectsAreFoundByInstanceId) {
    testing::TestContext context;
    TestAsset* asset = context.world().CreateObject<TestAsset>();
    GameObject* target = GameObject::Create("Target");
    ASSERT_EQ(asset->GetInstanceID(), 1234);

    AllKinds value;
    const std::string json =
        fmt::format(R"({{"Target":{{"instanceID":{}}},"Asset":{{"instanceID":1234}}}})", target->GetInstanceID());
    ASSERT_TRUE(SaveJson::ReadInto(json, value));
    EXPECT_EQ(value.Target.Get(), target);
    EXPECT_EQ(value.Asset.Get(), asset);

    // A target of the wrong type, an id nobody has, 0 and null all leave the handle empty.
    const std::string wrongType = fmt::format(R"({{"Asset":{{"instanceID":{}}}}})", target->GetInstanceID());
    for (const std::string& empty : {wrongType, std::string(R"({"Asset":{"instanceID":98765}})"),
                                     std::string(R"({"Asset":{"instanceID":0}})"), std::string(R"({"Asset":null})")}) {
        SCOPED_TRACE(empty);
        // Points the handle at a live asset again before each text, so that an empty handle
        // afterwards can only be the work of the read.
        value.Asset = asset;
        // An id that cannot be resolved is not an error: the read succeeds and the handle ends up
        // empty.
        ASSERT_TRUE(SaveJson::ReadInto(empty, value));
        EXPECT_FALSE(value.Asset.IsLive());
    }
}

// Uses PersistentRef where AllKinds uses Ref, to check that an id which could not be resolved
// survives being loaded and saved again.
struct KeptHandle {
    PersistentRef<TestAsset> Asset;
    void Reflect(Reflector& r) { r.Field("Asset", Asset); }
};

TEST(SaveJsonHandles, APersistentHandleWritesBackTheIdItCouldNotFind) {
    testing::TestContext context;
    TestAsset* asset = context.world().CreateObject<TestAsset>();
    GameObject* wrongType = GameObject::Create("Target");
    KeptHandle value;
    // Covers the two ways a lookup fails: an id that no object has, and the id of a live object of
    // another type. In both cases the handle is not live, yet writing gives back the same text and
    // not id 0.
    for (const int32_t id : {98765, wrongType->GetInstanceID()}) {
        const std::string json = fmt::format(R"({{"Asset":{{"instanceID":{}}}}})", id);
        ASSERT_TRUE(SaveJson::ReadInto(json, value));
        EXPECT_FALSE(value.Asset.IsLive());
        EXPECT_EQ(SaveJson::Write(value), json);
    }
    // Found, or set to an object or to nothing, it forgets the id.
    ASSERT_TRUE(SaveJson::ReadInto(R"({"Asset":{"instanceID":1234}})", value));
    EXPECT_EQ(value.Asset.Get(), asset);
    EXPECT_EQ(value.Asset.keptId(), 0);
    // Fills the handle with an unresolved id again, since the successful read above cleared it.
    // Without this step the assignment of nullptr would have nothing to forget.
    ASSERT_TRUE(SaveJson::ReadInto(R"({"Asset":{"instanceID":98765}})", value));
    value.Asset = nullptr;
    // Emptying the handle on purpose is different from failing to find its object: the result is 0
    // and not 98765.
    EXPECT_EQ(SaveJson::Write(value), R"({"Asset":{"instanceID":0}})");
}

TEST(SaveJsonHandles, DeadOrEmptyHandlesWriteZero) {
    testing::TestContext context;
    GameObject* target = GameObject::Create("Target");
    Pack pack;
    pack._data._Self = target;
    // Establishes that the live handle writes its real id, so the zero after the destruction is a
    // genuine change.
    EXPECT_EQ(SaveJson::Write(pack),
              fmt::format(R"({{"_data":{{"_list":[],"_Self":{{"instanceID":{}}}}}}})", target->GetInstanceID()));

    // The handle itself is not touched here. Writing must notice that the object is gone and give
    // 0 in place of the stale id; the Reset further down covers the handle that is truly empty.
    Object::DestroyImmediate(target);
    EXPECT_EQ(SaveJson::Write(pack), R"({"_data":{"_list":[],"_Self":{"instanceID":0}}})");
    pack._data._Self.Reset();
    EXPECT_EQ(SaveJson::Write(pack), R"({"_data":{"_list":[],"_Self":{"instanceID":0}}})");
}

TEST(SaveJsonComponents, OnlyReflectedFieldsAreWrittenAndReadInPlace) {
    testing::TestContext context;
    GameObject* object = GameObject::Create("Mover");
    GameObject* goal = GameObject::Create("Goal");
    Mover* mover = object->AddComponent<Mover>();
    mover->_Path = {4, 5};

    EXPECT_EQ(SaveJson::Write(*mover), R"({"_Speed":1,"_Path":[4,5],"_Target":{"instanceID":0}})");

    const std::string json =
        fmt::format(R"({{"_Speed":2.5,"_Path":[7],"_Target":{{"instanceID":{}}}}})", goal->GetInstanceID());
    // Reads into the component where it lives on its GameObject, as opposed to Read, which would
    // have to return a new one by value.
    ASSERT_TRUE(SaveJson::ReadInto(json, *mover));
    EXPECT_EQ(mover->_Speed, 2.5f);
    EXPECT_EQ(mover->_Path, std::vector<int32_t>{7});
    EXPECT_EQ(mover->_Target.Get(), goal);

    // Components cannot be copied, yet a bad text still changes nothing.
    std::string error;
    // The fault sits in the last field, after a valid speed and path, so applying fields as they
    // are parsed would leave 9 and three path entries behind.
    EXPECT_FALSE(SaveJson::ReadInto(R"({"_Speed":9,"_Path":[1,2,3],"_Target":7})", *mover, &error));
    EXPECT_EQ(error, "1:39: _Target: expected an object, found an integer");
    EXPECT_EQ(mover->_Speed, 2.5f);
    EXPECT_EQ(mover->_Path, std::vector<int32_t>{7});
    EXPECT_EQ(mover->_Target.Get(), goal);
}

// Every bad text is refused as a whole: the valid members before the fault are not applied either.
TEST(SaveJsonErrors, BadTextIsRefusedWithPositionAndPathAndChangesNothing) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Positions are line:column, counted from 1, and point at the offending value: in the first
    // text the 1.5 begins at column 23. The path joins members with dots and list places with
    // zero-based brackets, as in Inners[2].Tag, and is left out when the root itself is wrong. For
    // a missing instanceID the position is that of the enclosing object, and for a repeated member
    // that of the second value.
    const Case cases[] = {
        {R"({"Flag":true,"Number":1.5})", "1:23: Number: expected an integer, found 1.5"},
        {R"({"Flag":true,"Number":2147483648})", "1:23: Number: expected a 32-bit integer, found 2147483648"},
        {R"({"Number":-2147483649})", "1:11: Number: expected a 32-bit integer, found -2147483649"},
        {R"({"Flag":1})", "1:9: Flag: expected a boolean, found an integer"},
        {R"({"Flag":true,"Inners":[{"Count":1},{"Count":2},{"Tag":5}]})",
         "1:55: Inners[2].Tag: expected a string, found an integer"},
        {R"({"Counts":[1,2,"3"]})", "1:16: Counts[2]: expected an integer, found a string"},
        {R"({"Flag":true,"Nested":[]})", "1:23: Nested: expected an object, found an array"},
        {R"({"Name":7})", "1:9: Name: expected a string, found an integer"},
        {R"({"Number":"{\"a\":1}"})", "1:11: Number: expected an integer, found a string"},
        {R"({"Ratio":"fast"})", "1:10: Ratio: expected a number, found a string"},
        {R"({"Ratio":true})", "1:10: Ratio: expected a number, found a boolean"},
        {R"({"Ratio":1e39})", "1:10: Ratio: expected a number in the range of a float, found 1e39"},
        {R"({"Position":{"x":1,"y":"2"}})", "1:24: Position.y: expected a number, found a string"},
        {R"({"Paint":[1,0,0,1]})", "1:10: Paint: expected an object, found an array"},
        {R"({"Target":5})", "1:11: Target: expected an object, found an integer"},
        {R"({"Target":{"id":5}})", "1:11: Target.instanceID: expected an integer, found nothing"},
        {R"({"Target":{"instanceID":"5"}})", "1:25: Target.instanceID: expected an integer, found a string"},
        {R"({"Temper":"Sleepy"})", R"(1:11: Temper: expected a Mood name, found "Sleepy")"},
        {R"({"Temper":[0]})", "1:11: Temper: expected a number or a name, found an array"},
        {R"({"Number":1,"Number":2})", "1:22: Number: expected a single member of this name, found a second"},
        {R"({"Argument":[1]})",
         "1:13: Argument: expected null, a boolean, a number, a string or a handle, found an array"},
        {R"({"Curve":{"keys":[{"time":"0"}]}})", "1:27: Curve.keys[0].time: expected a number, found a string"},
        {R"({"Grid":[[1],[2,null]]})", "1:17: Grid[1][1]: expected a number, found null"},
        {"{\n  \"Flag\": true,\n  \"Mask\": \"all\"\n}", "3:11: Mask: expected an integer, found a string"},
        {"[1,2]", "1:1: expected an object, found an array"},
        {R"("text")", "1:1: expected an object, found a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        AllKinds value;
        // These values differ from the defaults, so both a partly applied text and a value reset
        // to its defaults would change the snapshot taken below.
        value.Number = 5;
        value.Counts = {1, 2, 3, 4};
        value.Inners = {{1, "a"}};
        // Uses the written text as a snapshot, which covers each reflected field without comparing
        // them one by one.
        const std::string before = SaveJson::Write(value);

        std::string error;
        EXPECT_FALSE(SaveJson::ReadInto(c.json, value, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(SaveJson::Write(value), before);
    }
}

// A text that is not JSON is reported at the first character of the token that could not be read.
TEST(SaveJsonErrors, MalformedTextNamesTheTokenThatCouldNotBeRead) {
    // Lists just the start of the message, because the wording after the position is not fixed by
    // this test.
    struct Case {
        const char* json;
        const char* position;
    };
    const Case cases[] = {
        {"", "1:1: "},
        {R"({"Flag":true,)", "1:14: "},
        {"{\"Flag\":true}\n{}", "2:1: "},
        {"{\n\"Name\": \"open\n}", "2:9: "},
        {"{\"Flag\":tru}", "1:9: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        AllKinds value;
        value.Number = 5;
        std::string error;
        EXPECT_FALSE(SaveJson::ReadInto(c.json, value, &error));
        EXPECT_THAT(error, StartsWith(c.position));
        // The message must stay on one line, even when the text being quoted or described contains
        // line breaks.
        EXPECT_EQ(error.find('\n'), std::string::npos);
        // Would be 0, the default, if a failed read had reset the value.
        EXPECT_EQ(value.Number, 5);
    }
}

TEST(SaveJsonErrors, ReadGivesNothingOnFailureAndTheErrorIsOptional) {
    std::string error;
    EXPECT_FALSE(SaveJson::Read<LevelState>(R"({"_Levels":[1,"2"]})", &error));
    EXPECT_EQ(error, "1:15: _Levels[1]: expected an integer, found a string");

    LevelState value;
    value._SelectedLevel = 4;
    // Passes no error string, which must be fine for a failing read too. The selected level of 1
    // is complete before the text breaks off, but it must not replace the 4.
    EXPECT_FALSE(SaveJson::ReadInto(R"({"_SelectedLevel":1,)", value));
    EXPECT_EQ(value._SelectedLevel, 4);
}

}  // namespace
}  // namespace engine
