/*
 * Loads a scene from the project's assets into a fresh test world and lets tests measure what is
 * drawn. SetUp registers the types, loads the scene text, then attaches the rendering backend to
 * the world that now holds it. Tests call Frame to advance time and read back one image, and pass
 * that image to PixelOf or WhiteIn. A fatal assertion in SetUp keeps the test body from running,
 * while TearDown still runs.
 */
#pragma once

// The shipped showcase scene loaded into a test world and drawn headless by the software renderer.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DemoComponents.h"
#include "SdlTestScene.h"
#include "engine/EngineTypes.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"

namespace engine::testing {

namespace fs = std::filesystem;

// The shipped showcase scene, drawn headless at the project's resolution.
class SdlShowcaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineTypes(TypeRegistry::Global());
        quorvel::RegisterDemoTypes();
        // Screen and Application hold static state, so both are reset here and again in TearDown
        // to keep one test's changes from reaching the next.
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
    // Ticks the given number of frames but reads back only the last one.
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
        // Edges are truncated to whole pixels and the far edge is excluded: x from 10.5 to 20.5
        // covers columns 10 to 19. Pixels outside the frame are skipped before they are read.
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.yMax()); ++y)
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.xMax()); ++x)
                if (frame.Contains(x, y) && Near(frame.At(x, y), Color32(255, 255, 255, 255), 30)) ++count;
        return count;
    }

    TestContext context;
    LoadedContent loaded;
    std::unique_ptr<SdlBackend> backend;
};

}  // namespace engine::testing
