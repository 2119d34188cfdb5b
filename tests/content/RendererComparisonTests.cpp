#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "ScopedEnvironment.h"
#include "SdlTestScene.h"
#include "ShowcaseScene.h"
#include "engine/mesh/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define QUORVEL_LEAK_CHECKED 1
#endif
#endif

namespace engine::testing {
namespace {

// The OpenGL driver (Mesa) keeps allocations that it never frees and is unloaded before the leak
// check could name it: what is allocated while this lives is left out of the leak check. The
// address checks stay on, and every other test checks the engine's own allocations for leaks.
class LeakCheckOff {
public:
#ifdef QUORVEL_LEAK_CHECKED
    LeakCheckOff() { __lsan_disable(); }
    ~LeakCheckOff() { __lsan_enable(); }
#else
    LeakCheckOff() {}
    ~LeakCheckOff() {}  // a scope guard either way, so that it counts as used
#endif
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
    const LeakCheckOff driverAllocations;
    // Both drawn on SDL's offscreen video driver (the fixture's backend uses the dummy one, which
    // has no OpenGL), neither attached: each draws the world's frame when told.
    backend.reset();
    ScopedEnvironment driver("SDL_VIDEODRIVER", nullptr);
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
