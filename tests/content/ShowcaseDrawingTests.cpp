#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "DemoComponents.h"
#include "SdlTestScene.h"
#include "engine/EngineTypes.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/mesh/Mesh.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// The shipped showcase scene, drawn headless at the project's resolution.
class SdlShowcaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineTypes(TypeRegistry::Global());
        quorvel::RegisterDemoTypes();
        Screen::Reset();
        Application::Reset();
        context.frameTime = 1.0f / 60.0f;
        AssetDatabase& assets = context.UseAssets(fs::path(QUORVEL_SOURCE_DIR) / "assets");
        const fs::path file = assets.FileOf("Scenes/Showcase", AssetDatabase::kSceneExtension);
        std::string text, error;
        ASSERT_TRUE(ReadTextFile(file, text, error)) << error;
        Scene* scene = context.world().CreateScene("Showcase");
        context.world().SetActiveScene(scene);
        ContentErrors errors;
        ASSERT_TRUE(LoadContentText(text, file.string(), *scene, &assets, true, loaded, errors))
            << (errors.empty() ? "" : errors.front().ToString());
        SdlBackendSettings settings;
        settings.window.headless = true;
        settings.window.renderer = RendererChoice::Software;
        backend = SdlBackend::Create(settings, error);
        ASSERT_TRUE(backend) << error;
        backend->Attach(context.world());
    }
    void TearDown() override {
        backend.reset();
        Screen::Reset();
        Application::Reset();
    }

    GameObject* Object(const char* name) const {
        GameObject* found = GameObject::Find(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    Color32 PixelOf(const FrameImage& frame, const char* objectName) const {
        const Vector3 screen = Camera::main()->WorldToScreenPoint(Object(objectName)->transform()->position());
        return frame.At(static_cast<int32_t>(screen.x), static_cast<int32_t>(screen.y));
    }
    FrameImage Frame(int frames = 1) {
        context.Tick(frames);
        FrameImage frame;
        std::string error;
        EXPECT_TRUE(backend->ReadPixels(frame, error)) << error;
        return frame;
    }
    // Pixels of (near) white in the rectangle of a UI graphic.
    static int WhiteIn(const FrameImage& frame, const Rect& rect) {
        int count = 0;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.yMax()); ++y)
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.xMax()); ++x)
                if (frame.Contains(x, y) && Near(frame.At(x, y), Color32(255, 255, 255, 255), 30)) ++count;
        return count;
    }

    TestContext context;
    LoadedContent loaded;
    std::unique_ptr<SdlBackend> backend;
};

TEST_F(SdlShowcaseTest, EveryLayerOfTheSceneIsDrawn) {
    const FrameImage frame = Frame(2);
    ASSERT_EQ(frame.width, 1280);
    ASSERT_EQ(frame.height, 720);

    // The clay ball, lit: orange, its red channel strongest.
    const Color32 ball = PixelOf(frame, "Ball");
    EXPECT_GT(ball.r, 150) << Describe(ball);
    EXPECT_GT(ball.r, ball.g + 60) << Describe(ball);
    EXPECT_GT(ball.g, ball.b) << Describe(ball);

    // The star in front of the sun: the sun's orange has much less green than the star's yellow.
    const Color32 star = PixelOf(frame, "Star");
    EXPECT_GT(star.g, 220) << Describe(star);
    EXPECT_GT(star.b, 90) << Describe(star);

    // The title: white ink inside its rectangle, and the counter's text beside the button.
    const Rect title = Object("Title")->GetComponent<Text>()->ScreenRect();
    EXPECT_GT(WhiteIn(frame, title), 500);
    const Rect counter = Object("Counter")->GetComponent<Text>()->ScreenRect();
    EXPECT_GT(WhiteIn(frame, counter), 200);
    const SdlFrameStats& stats = backend->lastFrame();
    EXPECT_GT(stats.meshTriangles, 1000u);
    EXPECT_EQ(stats.sprites, 3u);
    EXPECT_GE(stats.uiGraphics, 8u);
}

TEST_F(SdlShowcaseTest, ClickingTheButtonChangesTheCounterText) {
    Text* counter = Object("Counter")->GetComponent<Text>();
    const FrameImage before = Frame();
    ASSERT_EQ(counter->text, "Clicks: 0");
    ASSERT_TRUE(World::Current().GetOrAddSystem<InputSystem>().PlayScript(fs::path(QUORVEL_SOURCE_DIR) /
                                                                          "tests/data/sdl/ClickButton.input.json"));
    const FrameImage after = Frame(40);
    EXPECT_EQ(counter->text, "Clicks: 1");
    EXPECT_EQ(Object("Counter")->GetComponent<quorvel::ClickCounter>()->clicks, 1);
    // The new text is drawn: the counter's pixels changed.
    const Rect rect = counter->ScreenRect();
    int changed = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.yMax()); ++y)
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.xMax()); ++x)
            if (!(before.At(x, y) == after.At(x, y))) ++changed;
    EXPECT_GT(changed, 50);
}

// Sets an environment variable for the life of the object, and puts the old value back.
class ScopedUnset {
public:
    explicit ScopedUnset(const char* name) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        unsetenv(name);
    }
    ~ScopedUnset() {
        if (old_) setenv(name_, old_->c_str(), 1);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Pixels whose colours differ by more than `tolerance` in some channel.
int DifferentPixels(const FrameImage& a, const FrameImage& b, int tolerance) {
    int count = 0;
    for (int32_t y = 0; y < a.height; ++y)
        for (int32_t x = 0; x < a.width; ++x) count += Near(a.At(x, y), b.At(x, y), tolerance) ? 0 : 1;
    return count;
}

// The accelerated (OpenGL) renderer and the software renderer draw the same picture of the same
// frame: the showcase, and the showcase before a backdrop 2,400 by 1,300 units (the size of the
// levels' sky), which the software renderer dropped before meshes were cut to the view. Edges are
// rounded a little differently, so a few pixels in a hundred may differ.
TEST_F(SdlShowcaseTest, BothRenderersDrawTheSamePicture) {
    // Both drawn on SDL's offscreen video driver (the fixture's backend uses the dummy one, which
    // has no OpenGL), neither attached: each draws the world's frame when told.
    backend.reset();
    ScopedUnset driver("SDL_VIDEODRIVER");
    SdlBackendSettings settings;
    settings.window.headless = true;
    settings.window.renderer = RendererChoice::Software;
    std::string error;
    std::unique_ptr<SdlBackend> software = SdlBackend::Create(settings, error);
    ASSERT_TRUE(software) << error;
    settings.window.renderer = RendererChoice::Accelerated;
    std::unique_ptr<SdlBackend> accelerated = SdlBackend::Create(settings, error);
    ASSERT_TRUE(accelerated) << error;
    if (accelerated->window().rendererName() == "software")
        GTEST_SKIP() << "no OpenGL renderer on this machine (" << accelerated->window().videoDriver() << " video)";

    FrameImage soft, gl;
    const auto compare = [&](const char* what) {
        SCOPED_TRACE(what);
        software->DrawFrame(context.world());
        ASSERT_TRUE(software->ReadPixels(soft, error)) << error;
        accelerated->DrawFrame(context.world());
        ASSERT_TRUE(accelerated->ReadPixels(gl, error)) << error;
        ASSERT_EQ(soft.width, gl.width);
        ASSERT_EQ(soft.height, gl.height);
        const int differ = DifferentPixels(soft, gl, 24);
        EXPECT_LT(differ, soft.width * soft.height / 50) << differ << " of " << soft.width * soft.height << " differ";
    };
    context.Tick(10);
    compare("the showcase");
    GameObject* backdrop = GameObject::Create("Backdrop");
    backdrop->transform()->position({0.0f, 0.0f, 400.0f});
    backdrop->transform()->localScale({2400.0f, 1300.0f, 1.0f});
    backdrop->transform()->eulerAngles({50.0f, 0.0f, 0.0f});  // leaning back, as the levels' sky does
    backdrop->AddComponent<MeshFilter>()->sharedMesh = Mesh::Cube(1.0f);
    backdrop->AddComponent<MeshRenderer>();
    context.Tick();
    compare("before a backdrop far larger than the view");
    EXPECT_TRUE(Near(soft.At(5, soft.height - 5), Color32(255, 255, 255, 255), 90))
        << "the backdrop fills the sky: " << Describe(soft.At(5, soft.height - 5));
}

}  // namespace
}  // namespace engine::testing
