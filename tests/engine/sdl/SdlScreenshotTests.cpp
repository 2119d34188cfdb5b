/*
 * Draws small scenes, has them written as PNG files and decodes those files again, so that the
 * checks run on what ended up on disk. One test asks the backend for the picture directly, while
 * the others go through the run loop, which picks the frame by its number. Decoded files count
 * rows from the top, whereas the frames read back by the scene fixture count them from the bottom.
 * The refused requests are judged by the returned flag, the error text and, for the late frame,
 * the frame count.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>

#include "SdlTestScene.h"
#include "engine/core/Time.h"
#include "engine/sdl/SdlRunLoop.h"

namespace engine::testing {
namespace {

class SdlScreenshotTest : public SdlTestScene {
protected:
    struct Png {
        int width = 0, height = 0;
        std::vector<unsigned char> rgba;
        // (x, y) from the top-left, as image files count.
        Color32 At(int x, int y) const {
            // Pixels lie row after row with four bytes each: in a picture 320 wide, (160, 60)
            // starts at byte (60 * 320 + 160) * 4 = 77440. The point has to lie inside the
            // picture, as nothing here checks it.
            const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            return {p[0], p[1], p[2], p[3]};
        }
    };
    static Png Load(const std::filesystem::path& file) {
        Png png;
        int channels = 0;
        // The final 4 makes stb deliver RGBA whatever the file holds; `channels` only receives the
        // file's own count.
        unsigned char* data = stbi_load(file.string().c_str(), &png.width, &png.height, &channels, 4);
        if (!data) {
            ADD_FAILURE() << file << " cannot be read: " << stbi_failure_reason();
            return png;
        }
        // The pixels are copied first because the buffer belongs to stb and is freed on the next
        // line.
        png.rgba.assign(data, data + static_cast<std::size_t>(png.width) * png.height * 4);
        stbi_image_free(data);
        return png;
    }
};

TEST_F(SdlScreenshotTest, FrameIsWrittenAsAnOpaquePngTopRowFirst) {
    // Red in the upper half of the screen only.
    MakeMesh(Mesh::Quad(4.0f), {0.0f, 3.0f, 0.0f}, Color::red());
    // The tick draws the frame that is then saved. Nothing here makes the "shots" folder.
    context.Tick();
    const std::filesystem::path file = context.dataFolder() / "shots" / "frame.png";
    std::string error;
    ASSERT_TRUE(backend->SaveScreenshot(file, error)) << error;
    const Png png = Load(file);
    ASSERT_EQ(png.width, kWidth);
    ASSERT_EQ(png.height, kHeight);
    // The quad spans y = 1 to 5, all above the camera's axis. Rows written bottom first would swap
    // these two results.
    EXPECT_GT(png.At(kWidth / 2, kHeight / 4).r, 100);
    EXPECT_EQ(png.At(kWidth / 2, kHeight * 3 / 4).r, 0);
    EXPECT_EQ(png.At(3, 3).a, 255);
}

TEST_F(SdlScreenshotTest, RunLoopWritesTheChosenFrame) {
    MeshRenderer* quad = MakeMesh(Mesh::Quad(4.0f), {0.0f, 0.0f, 0.0f}, Color::red());
    // Hidden from the third frame on: a screenshot of frame 2 still shows it.
    struct Hider : Behaviour {
        MeshRenderer* target = nullptr;
        void Update() override {
            if (Time::frameCount() >= 3) target->enabled(false);
        }
    };
    // The target is set before the loop starts ticking, since Update dereferences it from frame 3
    // on.
    quad->gameObject()->AddComponent<Hider>()->target = quad;
    SdlRunSettings settings;
    settings.frames = 4;
    settings.frameTime = 0.02f;
    settings.pace = false;
    settings.screenshot = context.dataFolder() / "run.png";
    // Had the loop saved its last frame, the fourth, the quad would be gone and the centre black.
    settings.screenshotFrame = 2;
    settings.tick = [this](float frameTime) { context.TickFrame(frameTime); };
    SdlRunResult result;
    ASSERT_TRUE(SdlRunLoop::Run(context.world(), *backend, settings, result)) << result.error;
    EXPECT_EQ(result.frames, 4);
    EXPECT_TRUE(result.screenshotWritten);
    EXPECT_GT(Load(settings.screenshot).At(kWidth / 2, kHeight / 2).r, 100);
}

TEST_F(SdlScreenshotTest, BadScreenshotRequestsAreRefusedWithAReason) {
    SdlRunSettings settings;
    settings.frames = 3;
    settings.pace = false;
    settings.tick = [this](float frameTime) { context.TickFrame(frameTime); };
    settings.screenshot = context.dataFolder() / "late.png";
    // Frame 5 never comes in a run of 3, and the request is refused before any frame runs.
    settings.screenshotFrame = 5;
    SdlRunResult result;
    EXPECT_FALSE(SdlRunLoop::Run(context.world(), *backend, settings, result));
    EXPECT_NE(result.error.find("after the last frame"), std::string::npos) << result.error;
    EXPECT_EQ(result.frames, 0);

    // A file where a folder should be: the write fails and says where.
    std::ofstream(context.dataFolder() / "blocker") << "x";
    settings.screenshot = context.dataFolder() / "blocker" / "shot.png";
    // Frame 1 is within the run, so this time only the path can make it fail.
    settings.screenshotFrame = 1;
    EXPECT_FALSE(SdlRunLoop::Run(context.world(), *backend, settings, result));
    EXPECT_NE(result.error.find("blocker"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace engine::testing
