// Numbers read the same in every file we read: a scene component's fields, a data asset's, and
// a save file's, through the one number reader.
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>

#include "TestContext.h"
#include "TestTypes.h"
#include "engine/core/Scene.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/AssetWriter.h"
#include "engine/scene/SceneLoader.h"
#include "engine/serialization/SaveJson.h"

namespace engine::testing {
namespace {

// Save-file fields named like Probe's, so one member text fits both readers.
struct SavedProbe {
    float speed = 0.0f;
    int32_t count = 0;
    void Reflect(Reflector& r) {
        r.Field("speed", speed);
        r.Field("count", count);
    }
};

// A data asset with a float, for the editor writer's round trip.
class Tuning : public DataAsset {
public:
    float speed = 0.0f;
    void Reflect(Reflector& r) { r.Field("speed", speed); }
};

class NumberReadingTest : public ::testing::Test {
protected:
    // Assets are looked up in a temporary folder, because the last test writes its own asset files
    // there and loads them back.
    void SetUp() override {
        RegisterTestTypes();
        TypeRegistry::Global().RegisterAsset<Tuning>("Tuning");
        context.UseAssets(folder.path());
    }

    // The Probe of a one-object scene whose fields are `member`; nullptr and the one error's
    // message when the scene is refused.
    Probe* LoadProbe(const std::string& member, std::string& error) {
        const std::string text =
            R"({"format": 1, "objects": [{"id": 1, "components": [{"type": "Probe", "fields": {)" + member + "}}]}]}";
        LoadedContent loaded;
        ContentErrors errors;
        if (LoadContentText(text, "numbers", *context.world().CreateScene("Numbers"), context.assets(), false, loaded,
                            errors))
            return loaded.roots.front()->GetComponent<Probe>();
        // EXPECT rather than ASSERT, as a fatal assertion can stand only in a function returning
        // void. Execution goes on when the count is wrong, so the next line has to check for an
        // empty list.
        EXPECT_EQ(errors.size(), 1u) << JoinErrors(errors);
        error = errors.empty() ? "" : errors.front().message;
        return nullptr;
    }

    // Takes the same member text as LoadProbe, here as the whole of the object. A refusal gives an
    // empty optional and leaves the reason in `error`.
    std::optional<SavedProbe> LoadSave(const std::string& member, std::string& error) {
        return SaveJson::Read<SavedProbe>("{" + member + "}", &error);
    }

    // Declared before `context`, so it is destroyed after it and the folder outlives the context
    // that reads from it.
    TempFolder folder;
    TestContext context;
};

// Tells apart what == does not: 0.0f and -0.0f compare equal but are 0x00000000 and 0x80000000.
uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }

// What the text gave before there was one reader: a double first, then the float nearest to it.
float ThroughADouble(const char* text) { return static_cast<float>(std::strtod(text, nullptr)); }

TEST_F(NumberReadingTest, AFloatIsTheNearestFloatToTheDecimalInScenesAndSaves) {
    const float kMax = std::numeric_limits<float>::max();
    const struct {
        const char* text;
        // An exact tie goes to the even float: 16777217 lies midway between 16777216 and 16777218
        // and reads as the first. Values too small for a float become zero and keep their sign.
        float expected;
        bool roundsTwiceThroughADouble;  // the nearest double is a tie between floats, broken the other way
    } cases[] = {
        {"0.1", 0.1f, false},
        {"1e-45", std::numeric_limits<float>::denorm_min(), false},
        {"3.4028235e38", kMax, false},  // how FLT_MAX is written, a little above it
        {"3.40282356e38", kMax, false},
        {"-0.0", -0.0f, false},
        {"-0", -0.0f, false},
        {"16777217", 16777216.0f, false},
        {"1e-50", 0.0f, false},
        {"-1e-50", -0.0f, false},
        {"7.038531e-26", std::bit_cast<float>(uint32_t{0x15ae43fd}), true},
        {"7.006492321624086e-46", std::numeric_limits<float>::denorm_min(), true},
        {"9223372586610589697", std::bit_cast<float>(uint32_t{0x5f000001}), true},  // 2^63 + 2^39 + 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Confirms that the case separates the two ways of reading. Around 2^63 + 2^39 + 1, floats
        // are 2^40 apart, so the number is just above the middle between 2^63 and the next float
        // and must round up to 0x5f000001. Doubles are 2^11 apart there, so the final 1 is lost,
        // leaving an exact tie that goes to the even 0x5f000000.
        if (c.roundsTwiceThroughADouble) {
            EXPECT_NE(Bits(ThroughADouble(c.text)), Bits(c.expected));
        }
        const std::string member = std::string(R"("speed": )") + c.text;
        std::string error;
        if (Probe* probe = LoadProbe(member, error))
            EXPECT_EQ(Bits(probe->speed), Bits(c.expected)) << "scene: " << probe->speed;
        else
            ADD_FAILURE() << "scene: " << error;
        if (const std::optional<SavedProbe> saved = LoadSave(member, error))
            EXPECT_EQ(Bits(saved->speed), Bits(c.expected)) << "save: " << saved->speed;
        else
            ADD_FAILURE() << "save: " << error;
    }
}

TEST_F(NumberReadingTest, NumbersOutOfRangeGetOneMessageInScenesAndSaves) {
    const struct {
        const char* member;
        // A float is refused where rounding would pass the largest one, from about 3.40282357e38:
        // 3.4028236e38 fails, while the test above accepts 3.40282356e38. For integers, a whole
        // number out of range, such as 1e10, and one with a fraction, such as 2.5, get different
        // messages; 1e-400 counts as a fraction though a double would hold it as 0.
        const char* message;
    } cases[] = {
        {R"("speed": 3.4028236e38)", "speed: expected a number in the range of a float, found 3.4028236e38"},
        {R"("speed": -1e39)", "speed: expected a number in the range of a float, found -1e39"},
        {R"("speed": "fast")", "speed: expected a number, found a string"},
        {R"("count": 2147483648)", "count: expected a 32-bit integer, found 2147483648"},
        {R"("count": -2147483649)", "count: expected a 32-bit integer, found -2147483649"},
        {R"("count": 9223372036854775808)", "count: expected a 32-bit integer, found 9223372036854775808"},
        {R"("count": -9223372036854775809)", "count: expected a 32-bit integer, found -9223372036854775809"},
        {R"("count": 1e10)", "count: expected a 32-bit integer, found 1e10"},
        {R"("count": 2.5)", "count: expected an integer, found 2.5"},
        {R"("count": 1e-400)", "count: expected an integer, found 1e-400"},
        // The nearest double is whole; the decimal is not.
        {R"("count": 2147483647.0000000001)", "count: expected an integer, found 2147483647.0000000001"},
        {R"("count": true)", "count: expected an integer, found a boolean"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        std::string sceneError, saveError;
        EXPECT_EQ(LoadProbe(c.member, sceneError), nullptr);
        EXPECT_EQ(sceneError, std::string("objects[0].components[0].fields.") + c.message);
        EXPECT_FALSE(LoadSave(c.member, saveError));
        // Drops the save reader's message up to and including its first space, leaving the text
        // both readers share. With no space, find gives npos, npos + 1 wraps to 0 and the whole
        // message is compared.
        EXPECT_EQ(saveError.substr(saveError.find(' ') + 1), c.message) << saveError;
    }
}

TEST_F(NumberReadingTest, IntegersWithinTheRangeAreReadExactlyInScenesAndSaves) {
    const struct {
        const char* text;
        // The value counts, not the spelling: 21474836.47e2 moves the point two places and gives
        // exactly 2147483647, and a zero stays 0 even with the exponent 99999999999.
        int32_t expected;
    } cases[] = {
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"3.0", 3},
        {"1e3", 1000},
        {"2.5e1", 25},
        {"21474836.47e2", 2147483647},
        {"-0", 0},
        {"0.0e99999999999", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string member = std::string(R"("count": )") + c.text;
        std::string error;
        Probe* probe = LoadProbe(member, error);
        ASSERT_NE(probe, nullptr) << error;
        EXPECT_EQ(probe->count, c.expected);
        const std::optional<SavedProbe> saved = LoadSave(member, error);
        ASSERT_TRUE(saved) << error;
        EXPECT_EQ(saved->count, c.expected);
    }
}

// Through the writer of asset files (which also leaves out values equal to the defaults) and the
// save writer, and back.
TEST_F(NumberReadingTest, FloatsWrittenByTheAssetAndSaveWritersReadBackBitForBit) {
    // Floats that are easily changed on the way: -0.0f equals Tuning's default 0.0f under ==, so
    // leaving it out on that ground would lose the sign, and 0x15ae43fd is the float whose decimal
    // 7.038531e-26 comes out different when read through a double.
    const float values[] = {0.1f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(),
                            -0.0f,
                            16777216.0f,
                            std::bit_cast<float>(uint32_t{0x15ae43fd}),
                            1.0f / 3.0f,
                            std::numeric_limits<float>::min()};
    int32_t id = 7300;
    for (const float value : values) {
        SCOPED_TRACE(value);
        Tuning written;
        written.speed = value;
        std::string text, error;
        ASSERT_TRUE(AssetFileText(written, ++id, text, error)) << error;
        // The id grows with each value, starting at 7301, so LoadAsset gets a name of its own each
        // time and cannot return the asset of an earlier value.
        const std::string name = "Tuning" + std::to_string(id);
        // The unnamed stream is destroyed at the end of this statement, which closes the file
        // before LoadAsset opens it.
        std::ofstream(folder.path() / (name + AssetDatabase::kAssetExtension)) << text;
        ContentErrors errors;
        if (auto* read = dynamic_cast<Tuning*>(context.assets()->LoadAsset(name, errors)))
            EXPECT_EQ(Bits(read->speed), Bits(value)) << text;
        else
            ADD_FAILURE() << JoinErrors(errors) << "\n" << text;

        SavedProbe saved;
        saved.speed = value;
        const std::optional<SavedProbe> back = SaveJson::Read<SavedProbe>(SaveJson::Write(saved));
        ASSERT_TRUE(back);
        EXPECT_EQ(Bits(back->speed), Bits(value));
    }
}

}  // namespace
}  // namespace engine::testing
