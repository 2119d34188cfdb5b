/*
 * Moves a cube into and out of the view of two cameras and records when VisibleEvents raises its
 * callbacks. The callbacks follow the change between seen by no camera and seen by some, so
 * neither further cameras nor further frames repeat them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EventsTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/mesh/Mesh.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Screen.h"
#include "kit/events/VisibleEvents.h"

namespace QuorvelGameKit::testing {
namespace {

using ::testing::ElementsAre;

class VisibleEventsTest : public EventsTest {
protected:
    // The screen state is static and shared by the whole process, so it is reset on both sides of
    // each test to keep one from affecting the next.
    void SetUp() override { engine::Screen::Reset(); }
    void TearDown() override { engine::Screen::Reset(); }
};

// The default camera at the origin looks along +Z; a cube 10 units ahead is in view, one 100
// units to the side is not.
TEST_F(VisibleEventsTest, RaisesVisibleOnEnteringTheViewAndInvisibleOnLeavingEveryView) {
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    engine::GameObject::Create("Second Camera")->AddComponent<engine::Camera>();
    engine::GameObject* cube = engine::GameObject::Create("Cube");
    cube->transform()->position({0.0f, 0.0f, 10.0f});
    cube->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::Cube(1.0f);
    cube->AddComponent<engine::MeshRenderer>();
    auto* events = cube->AddComponent<VisibleEvents>();
    // Both listeners are added before the first frame, so the cube's first appearance is recorded
    // too.
    events->VisibleCallback.AddListener([this] { lines.push_back("visible"); });
    events->InvisibleCallback.AddListener([this] { lines.push_back("invisible"); });

    context.Tick(3);
    EXPECT_THAT(lines, ElementsAre("visible")) << "two cameras see it: one moment";

    // Just the sideways position changes; at a depth of 10 units, 100 units to the side lies
    // outside both views.
    cube->transform()->position({100.0f, 0.0f, 10.0f});
    context.Tick(3);
    EXPECT_THAT(lines, ElementsAre("visible", "invisible"));

    cube->transform()->position({0.0f, 0.0f, 10.0f});
    context.Tick();
    EXPECT_THAT(lines, ElementsAre("visible", "invisible", "visible"));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
