#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "SdlTestScene.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Light.h"
#include "engine/sdl/TriangleClipper.h"

namespace engine::testing {
namespace {

using SdlMeshTest = SdlTestScene;

const Color32 kBlack(0, 0, 0, 255);

TEST_F(SdlMeshTest, MeshShowsItsLitMaterialColourAtItsProjectedCentre) {
    MakeMesh(Mesh::Cube(2.0f), {1.0f, 0.5f, 0.0f}, Color::red());
    const FrameImage frame = Frame();
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    const Color32 centre = PixelOf(frame, {1.0f, 0.5f, -1.0f});
    // The face towards the camera is half turned to the light: lit above the ambient level.
    EXPECT_GT(centre.r, 120) << Describe(centre);
    EXPECT_LT(centre.r, 255) << Describe(centre);
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(centre.b, 0);
    EXPECT_TRUE(Near(PixelOf(frame, {-3.0f, -2.0f, 0.0f}), kBlack));
    EXPECT_GT(backend->lastFrame().meshTriangles, 0u);
}

TEST_F(SdlMeshTest, SmoothShadingIsBrightestWhereTheSurfaceFacesTheLight) {
    Mesh* sphere = Mesh::Sphere(2.0f, 32);
    MakeMesh(sphere, {0.0f, 0.0f, 0.0f}, Color::white());
    const FrameImage frame = Frame();
    // The light falls from above, the right and the camera's side: the opposite side of the
    // sphere has only the ambient light.
    const Color32 towards = PixelOf(frame, {0.8f, 1.2f, -1.4f});
    const Color32 away = PixelOf(frame, {-1.2f, -1.2f, -1.0f});
    EXPECT_GT(towards.r, 200) << Describe(towards);
    EXPECT_LT(away.r, 120) << Describe(away);
    EXPECT_GT(away.r, 60) << Describe(away);
}

TEST_F(SdlMeshTest, NearerTrianglesCoverFartherOnesWhateverTheOrderOfTheRenderers) {
    MakeMesh(Mesh::Quad(2.0f), {0.0f, 0.0f, 0.0f}, Color::red(), "Near");
    MakeMesh(Mesh::Quad(6.0f), {0.0f, 0.0f, 5.0f}, Color::blue(), "Far");
    const FrameImage frame = Frame();
    const Color32 middle = PixelOf(frame, {0.0f, 0.0f, 0.0f});
    const Color32 edge = PixelOf(frame, {2.0f, 2.0f, 5.0f});
    EXPECT_GT(middle.r, 100) << Describe(middle);
    EXPECT_EQ(middle.b, 0) << Describe(middle);
    EXPECT_GT(edge.b, 100) << Describe(edge);
    EXPECT_EQ(edge.r, 0) << Describe(edge);
}

TEST_F(SdlMeshTest, GeometryReachingBehindTheCameraIsCutAtTheNearPlane) {
    // A floor under the camera that runs far behind it: without the cut, its corners behind the
    // camera would land mirrored across the screen.
    camera->transform()->position({0.0f, 1.0f, -10.0f});
    MakeMesh(Mesh::Plane(400.0f, 4), {0.0f, 0.0f, 0.0f}, Color::green());
    const FrameImage frame = Frame();
    const Color32 below = frame.At(kWidth / 2, 5);
    const Color32 above = frame.At(kWidth / 2, kHeight - 5);
    EXPECT_GT(below.g, 100) << Describe(below);
    EXPECT_TRUE(Near(above, kBlack)) << Describe(above);
}

// Triangles far larger than the view cover it: a backdrop 2,400 by 1,300 units standing 400 units
// ahead, and a floor 10,000 units wide. They are cut to the view volume before drawing, so no
// corner lands thousands of pixels away, where the software renderer would drop the triangle.
TEST_F(SdlMeshTest, TrianglesFarLargerThanTheViewCoverIt) {
    MeshRenderer* backdrop = MakeMesh(Mesh::Cube(1.0f), {0.0f, 0.0f, 400.0f}, Color::blue(), "Backdrop");
    backdrop->transform()->localScale({2400.0f, 1300.0f, 1.0f});
    for (const Vector3& angles :
         {Vector3(0.0f, 0.0f, 0.0f), Vector3(10.0f, 15.0f, 0.0f), Vector3(-12.0f, -20.0f, 30.0f)}) {
        camera->transform()->eulerAngles(angles);
        const FrameImage frame = Frame();
        int uncovered = 0;
        for (int32_t y = 0; y < kHeight; y += 8)
            for (int32_t x = 0; x < kWidth; x += 8) uncovered += frame.At(x, y).b < 60 ? 1 : 0;
        EXPECT_EQ(uncovered, 0) << "camera turned " << angles.x << ", " << angles.y << ", " << angles.z;
    }
    backdrop->gameObject()->SetActive(false);
    camera->transform()->eulerAngles({30.0f, 0.0f, 0.0f});
    MakeMesh(Mesh::Plane(10000.0f, 1), {0.0f, -2.0f, 0.0f}, Color::green(), "Floor");
    const FrameImage frame = Frame();
    for (const int32_t x : {5, kWidth / 2, kWidth - 5})
        EXPECT_GT(frame.At(x, 5).g, 60) << "column " << x << ": " << Describe(frame.At(x, 5));
}

// A triangle whose corners lie a thousand views away on every side comes out as the guard band's
// rectangle: every corner within a view's width or height of the screen, the area exactly the
// band's (three views wide and three high).
TEST(TriangleClipper, CutsATriangleFarLargerThanTheViewToTheGuardBand) {
    constexpr float kW = 320.0f, kH = 240.0f, kFar = 1000.0f;
    const TriangleClipper clipper(kW, kH);
    const auto corner = [](float x, float y) { return ClipVertex{Vector4(x, y, 0.5f, 1.0f), Color::white(), {}}; };
    BatchVertex out[TriangleClipper::kMaxVertices];
    const int count = clipper.Clip(corner(-kFar, -kFar), corner(3.0f * kFar, -kFar), corner(-kFar, 3.0f * kFar),
                                   FaceCulling::None, out);
    ASSERT_GT(count, 0);
    ASSERT_EQ(count % 3, 0);
    double area = 0.0;
    for (int i = 0; i < count; ++i) {
        EXPECT_GE(out[i].x, -kW - 0.01f);
        EXPECT_LE(out[i].x, 2.0f * kW + 0.01f);
        EXPECT_GE(out[i].y, -kH - 0.01f);
        EXPECT_LE(out[i].y, 2.0f * kH + 0.01f);
    }
    for (int i = 0; i < count; i += 3)
        area += std::abs((out[i + 1].x - out[i].x) * (out[i + 2].y - out[i].y) -
                         (out[i + 1].y - out[i].y) * (out[i + 2].x - out[i].x)) /
                2.0;
    EXPECT_NEAR(area, 9.0 * kW * kH, 1e-3 * kW * kH);
}

// The picture starts as the first camera's background; a later camera clears it again only when
// it says so.
TEST_F(SdlMeshTest, CamerasClearToTheirBackgroundUnlessTheyDrawOver) {
    camera->backgroundColor = Color(0.0f, 0.5f, 1.0f);
    EXPECT_TRUE(Near(Frame().At(10, 10), Color32(0, 128, 255, 255))) << Describe(Frame().At(10, 10));
    MakeMesh(Mesh::Cube(2.0f), {0.0f, 0.0f, 0.0f}, Color::red());
    GameObject* second = GameObject::Create("Overlay camera");
    second->transform()->position({0.0f, 0.0f, -10.0f});
    Camera* overlay = second->AddComponent<Camera>();
    overlay->clearFlags = CameraClearFlags::Nothing;
    FrameImage frame = Frame();
    EXPECT_TRUE(Near(frame.At(10, 10), Color32(0, 128, 255, 255))) << "the first camera's background stays";
    EXPECT_GT(PixelOf(frame, {0.0f, 0.0f, -1.0f}).r, 100);
    overlay->clearFlags = CameraClearFlags::SolidColor;
    overlay->backgroundColor = Color::black();
    frame = Frame();
    EXPECT_TRUE(Near(frame.At(10, 10), kBlack)) << "the second camera clears to its own" << Describe(frame.At(10, 10));
    EXPECT_GT(PixelOf(frame, {0.0f, 0.0f, -1.0f}).r, 100) << "and draws the cube itself";
}

// A scene's lights replace the backend's own: the ambient lights summed, the first directional
// light shining along its object's forward, each with its colour times its intensity.
TEST_F(SdlMeshTest, SceneLightsShadeMeshesInsteadOfTheDefaultLight) {
    MakeMesh(Mesh::Cube(2.0f), {0.0f, 0.0f, 0.0f}, Color::white());
    const Vector3 face{0.0f, 0.0f, -1.0f};  // the face towards the camera
    GameObject* sunObject = GameObject::Create("Sun");
    Light* sun = sunObject->AddComponent<Light>();  // shining along +Z, straight onto that face
    sun->color = Color(1.0f, 0.5f, 0.0f);
    Color32 lit = PixelOf(Frame(), face);
    EXPECT_NEAR(lit.r, 255, 2) << Describe(lit);
    EXPECT_NEAR(lit.g, 128, 2) << Describe(lit);
    EXPECT_NEAR(lit.b, 0, 2) << Describe(lit);

    sunObject->transform()->eulerAngles({0.0f, 180.0f, 0.0f});  // now from behind the cube
    Light* ambient = GameObject::Create("Ambient")->AddComponent<Light>();
    ambient->type = LightType::Ambient;
    ambient->color = Color(0.2f, 0.4f, 0.6f);
    ambient->intensity = 0.5f;
    lit = PixelOf(Frame(), face);
    EXPECT_NEAR(lit.r, 26, 2) << "only the ambient light reaches it: " << Describe(lit);
    EXPECT_NEAR(lit.g, 51, 2) << Describe(lit);
    EXPECT_NEAR(lit.b, 77, 2) << Describe(lit);

    sunObject->SetActive(false);
    ambient->gameObject()->SetActive(false);
    lit = PixelOf(Frame(), face);
    EXPECT_GT(lit.r, 120) << "no light left: the default light again: " << Describe(lit);
    EXPECT_EQ(lit.r, lit.b) << Describe(lit);
}

struct FacingCase {
    const char* name;
    Vector3 eulerAngles;
    Vector3 scale;
    bool drawn;
};

// Test names print the case, not its bytes.
void PrintTo(const FacingCase& c, std::ostream* out) { *out << c.name; }

class SdlFacingTest : public SdlTestScene, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(SdlFacingTest, OnlyFrontFacesAreDrawn) {
    const FacingCase& c = GetParam();
    MeshRenderer* quad = MakeMesh(Mesh::Quad(2.0f), {0.0f, 0.0f, 0.0f}, Color::white());
    quad->transform()->eulerAngles(c.eulerAngles);
    quad->transform()->localScale(c.scale);
    const Color32 centre = PixelOf(Frame(), {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(!Near(centre, kBlack), c.drawn) << Describe(centre);
}

INSTANTIATE_TEST_SUITE_P(Faces, SdlFacingTest,
                         ::testing::Values(FacingCase{"Front", {0, 0, 0}, {1, 1, 1}, true},
                                           FacingCase{"TurnedAway", {0, 180, 0}, {1, 1, 1}, false},
                                           FacingCase{"Mirrored", {0, 0, 0}, {-1, 1, 1}, true},
                                           FacingCase{"MirroredAndTurned", {0, 180, 0}, {-1, 1, 1}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HiddenCase {
    const char* name;
    void (*hide)(MeshRenderer&);
};

// Test names print the case, not its bytes.
void PrintTo(const HiddenCase& c, std::ostream* out) { *out << c.name; }

class SdlHiddenMeshTest : public SdlTestScene, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(SdlHiddenMeshTest, IsNotDrawn) {
    MeshRenderer* cube = MakeMesh(Mesh::Cube(2.0f), {0.0f, 0.0f, 0.0f}, Color::white());
    ASSERT_FALSE(Near(PixelOf(Frame(), {0.0f, 0.0f, -1.0f}), kBlack));
    GetParam().hide(*cube);
    const Color32 centre = PixelOf(Frame(), {0.0f, 0.0f, -1.0f});
    EXPECT_TRUE(Near(centre, kBlack)) << Describe(centre);
    EXPECT_EQ(backend->lastFrame().meshTriangles, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Hidden, SdlHiddenMeshTest,
    ::testing::Values(HiddenCase{"RendererDisabled", [](MeshRenderer& r) { r.enabled(false); }},
                      HiddenCase{"ObjectInactive", [](MeshRenderer& r) { r.gameObject()->SetActive(false); }},
                      HiddenCase{"ParentInactive",
                                 [](MeshRenderer& r) {
                                     GameObject* parent = GameObject::Create("Parent");
                                     r.transform()->SetParent(parent->transform());
                                     parent->SetActive(false);
                                 }},
                      HiddenCase{
                          "MeshGone",
                          [](MeshRenderer& r) { Object::DestroyImmediate(r.GetComponent<MeshFilter>()->sharedMesh); }},
                      HiddenCase{"BehindTheCamera",
                                 [](MeshRenderer& r) {
                                     r.transform()->position({0.0f, 0.0f, -20.0f});
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlMeshTest, TexturedMaterialIsTintedByItsColour) {
    MeshRenderer* quad = MakeMesh(Mesh::Quad(4.0f), {0.0f, 0.0f, 0.0f}, Color(1.0f, 1.0f, 0.0f));
    quad->sharedMaterial()->mainTexture = SolidTexture(Color(1.0f, 0.5f, 1.0f));
    const Color32 centre = PixelOf(Frame(), {0.0f, 0.0f, 0.0f});
    // Yellow times pink leaves the red and half the green, lit.
    EXPECT_GT(centre.r, 120) << Describe(centre);
    EXPECT_NEAR(centre.g * 2, centre.r, 8) << Describe(centre);
    EXPECT_EQ(centre.b, 0) << Describe(centre);
}

TEST_F(SdlMeshTest, TrianglesWithIndicesOutsideTheMeshAreSkipped) {
    Mesh* quad = Mesh::Quad(2.0f);
    quad->triangles.insert(quad->triangles.end(), {0, 1, 99, -5, 0, 1, 2});  // and one index short
    quad->MarkModified();
    MakeMesh(quad, {0.0f, 0.0f, 0.0f}, Color::white());
    const Color32 centre = PixelOf(Frame(), {0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(Near(centre, kBlack)) << Describe(centre);
    EXPECT_EQ(backend->lastFrame().meshTriangles, 2u);
}

TEST_F(SdlMeshTest, DrawingAreaFollowsTheScreenResolution) {
    MakeMesh(Mesh::Cube(2.0f), {0.0f, 0.0f, 0.0f}, Color::red());
    Screen::SetResolution(200, 100, false);
    const FrameImage frame = Frame();
    EXPECT_EQ(frame.width, 200);
    EXPECT_EQ(frame.height, 100);
    EXPECT_GT(frame.At(100, 50).r, 100);
    EXPECT_TRUE(Near(frame.At(5, 5), kBlack));
}

}  // namespace
}  // namespace engine::testing
