/*
 * Tests an analytics service that queues events in memory and writes the queue to a JSON file in
 * the world's data folder. The service is a world system: ticking drives its periodic write, and
 * the end of the world triggers a last one. Initialize must come before events are recorded and
 * also takes over the queue an earlier session left behind. The tests therefore set the data
 * folder first, then install, initialise, record and tick.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "TestContext.h"
#include "engine/analytics/Analytics.h"
#include "engine/serialization/FaultyFileOperations.h"

namespace engine::analytics {
namespace {

// A file that is missing or cannot be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A world at 1 s a frame (capped to the engine's longest frame, a third of a second) with an
// analytics service of the given capacity that flushes every 5 s.
Analytics& Install(testing::TestContext& context, std::size_t capacity = 1000) {
    Analytics::Options options;
    options.capacity = capacity;
    auto created = std::make_unique<Analytics>(options);
    // The reference is taken before ownership moves to the world and is valid only as long as that
    // world lives.
    Analytics& analytics = *created;
    context.world().AddSystem(std::move(created));
    return analytics;
}

TEST(Analytics, EventsWaitForInitialisationAndNeedPlainNames) {
    testing::TestContext context;
    Analytics& analytics = Install(context);
    EXPECT_FALSE(analytics.RecordEvent("level:start"));
    EXPECT_TRUE(context.log().Contains("before initialisation"));
    EXPECT_TRUE(analytics.Initialize());
    EXPECT_FALSE(analytics.Initialize()) << "once per session";
    for (const char* bad : {"", "two words", "slash/name", "new\nline"})
        EXPECT_FALSE(analytics.RecordEvent(bad)) << bad;
    // 64 characters is the longest accepted name, so 65 is refused.
    EXPECT_FALSE(analytics.RecordEvent(std::string(65, 'a')));
    EXPECT_TRUE(analytics.RecordEvent(std::string(64, 'a')));
    EXPECT_TRUE(analytics.RecordEvent("level:finish.3-b_c", 12.5f));
    // Refused events must leave nothing in the queue, so only the two accepted ones are there.
    EXPECT_EQ(analytics.queue().size(), 2u);
}

TEST(Analytics, TheQueueIsWrittenPeriodicallyAndWhenTheWorldEnds) {
    testing::TempFolder folder;
    const auto file = folder.path() / "analytics-queue.json";
    {
        // A quarter second is exact in binary, so 19 frames give exactly 4.75 s and the 20th
        // exactly 5 s, with no rounding to move the flush.
        testing::TestContext context(0.25f);
        context.world().dataFolder(folder.path());
        Analytics& analytics = Install(context);
        analytics.Initialize();
        EXPECT_EQ(analytics.QueueFile(), file);
        analytics.RecordEvent("level:start", 1.0f);
        context.Tick(19);
        EXPECT_FALSE(std::filesystem::exists(file)) << "not before 5 s";
        context.Tick(1);
        ASSERT_TRUE(std::filesystem::exists(file));
        EXPECT_EQ(ReadAll(file), "[{\"name\":\"level:start\",\"value\":1,\"time\":0}]\n");
        // Recorded just after the flush and with no further tick, so only the destruction of the
        // context at the end of this block can write it.
        analytics.RecordEvent("level:finish", 2.0f);
    }
    EXPECT_EQ(
        ReadAll(file),
        "[{\"name\":\"level:start\",\"value\":1,\"time\":0},{\"name\":\"level:finish\",\"value\":2,\"time\":5}]\n")
        << "the end of the world writes what the last period missed";
}

TEST(Analytics, TheQueueIsBoundedAndSurvivesAcrossSessions) {
    testing::TempFolder folder;
    {
        testing::TestContext context;
        context.world().dataFolder(folder.path());
        Analytics& analytics = Install(context, 3);
        analytics.Initialize();
        // With room for three, e0 and e1 are pushed out and e2, e3 and e4 remain.
        for (int i = 0; i < 5; ++i) analytics.RecordEvent("e" + std::to_string(i));
        ASSERT_EQ(analytics.queue().size(), 3u);
        EXPECT_EQ(analytics.queue().front().name, "e2") << "the oldest are dropped";
    }
    testing::TestContext next;
    next.world().dataFolder(folder.path());
    Analytics& later = Install(next, 3);
    ASSERT_TRUE(later.Initialize());
    ASSERT_EQ(later.queue().size(), 3u) << "the next session keeps what was queued";
    EXPECT_EQ(later.queue().front().name, "e2");
    // The restored queue is already full, so this event pushes out e2 and the limit holds across
    // sessions.
    later.RecordEvent("e5");
    EXPECT_EQ(later.queue().front().name, "e3");
}

TEST(Analytics, AnUnreadableQueueIsPutAsideAndANewOneStarts) {
    testing::TestContext context;
    Analytics& analytics = Install(context);
    const auto file = analytics.QueueFile();
    // The file is planted before the service has written anything, so its folder may not exist
    // yet.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "[{\"name\": ";
    ASSERT_TRUE(analytics.Initialize());
    EXPECT_TRUE(analytics.queue().empty());
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".corrupt"));
    EXPECT_TRUE(context.log().Contains("unreadable queue"));
}

TEST(Analytics, AFailedWriteKeepsTheQueueAndIsRetriedAtTheNextPeriod) {
    testing::TestContext context(0.25f);
    Analytics& analytics = Install(context);
    analytics.Initialize();
    analytics.RecordEvent("level:start");
    // Put in place after Initialize, so the failure meets the periodic write. It applies to a
    // single write, which lets the next period succeed.
    FaultyFileOperations faulty;
    FileOperations::Scope scope(faulty);
    faulty.Fail(FaultyFileOperations::Operation::Write, std::make_error_code(std::errc::no_space_on_device));
    context.Tick(20);
    EXPECT_TRUE(context.log().Contains("cannot write the queue"));
    EXPECT_FALSE(std::filesystem::exists(analytics.QueueFile()));
    EXPECT_EQ(analytics.queue().size(), 1u);
    context.Tick(20);
    EXPECT_TRUE(std::filesystem::exists(analytics.QueueFile())) << "written at the next period";
}

}  // namespace
}  // namespace engine::analytics
