/*
 * Checks how a health bar scales with health, what happens when its bar is unset, and how it turns
 * to the camera. The fixture parents a plain bar object under the component's object, so scaling
 * is read from the child and turning from the holder. Scaling is driven by direct HealthUpdate
 * calls, turning by ticking frames.
 */
#include <gtest/gtest.h>

#include "CharactersTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Camera.h"
#include "kit/characters/HealthBar.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::Vector3;

class HealthBarTest : public CharactersTest {
protected:
    HealthBarTest() {
        holder = engine::GameObject::Create("Bar holder")->AddComponent<HealthBar>();
        engine::GameObject* bar = engine::GameObject::Create("Bar");
        bar->transform()->SetParent(holder->transform());
        holder->_bar = bar->transform();
    }

    static engine::Camera* MakeCamera(const char* tag, Vector3 at) {
        engine::GameObject* object = engine::GameObject::Create(tag);
        object->tag(tag);
        object->transform()->position(at);
        return object->AddComponent<engine::Camera>();
    }

    HealthBar* holder = nullptr;
};

TEST_F(HealthBarTest, HealthUpdateScalesTheBarByTheClampedRatio) {
    struct Case {
        float max;
        float value;
        float ratio;
    };
    // Each row is max, value, expected ratio. A max of 0 must give 0, not a division by zero; 15
    // of 10 is held at 1 and -2 of 10 at 0.
    const Case cases[] = {{10, 5, 0.5f}, {10, 10, 1}, {0, 3, 0}, {0, 0, 0}, {10, 15, 1}, {10, -2, 0}, {4, 1, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " of " << c.max);
        // No row expects a scale of 7 on any axis, so an update that skipped the bar, or set x
        // alone, would fail.
        holder->_bar->localScale(Vector3(7, 7, 7));
        holder->HealthUpdate(c.max, c.value);
        EXPECT_TRUE(holder->_bar->localScale() == Vector3(c.ratio, 1, 1)) << holder->_bar->localScale().x;
    }
}

TEST_F(HealthBarTest, WithoutABarNothingChangesAndItWarns) {
    EXPECT_EQ(Warnings(*holder), Lines{});
    // Kept because the next line clears the component's own reference to the bar, which must be
    // inspected afterwards.
    engine::Transform* bar = holder->_bar.Get();
    holder->_bar = nullptr;
    holder->HealthUpdate(10, 5);
    EXPECT_TRUE(bar->localScale() == Vector3(1, 1, 1));
    EXPECT_EQ(Warnings(*holder), Lines{"_bar is not set: the health is not shown"});
}

// Facing the camera with world up keeps the bar level however high the camera stands.
TEST_F(HealthBarTest, TurnsToTheMainCameraEveryFrameWithWorldUp) {
    MakeCamera("Untagged", Vector3(0, 0, 10));
    context.Tick();
    EXPECT_TRUE(holder->transform()->rotation() == engine::Quaternion::identity()) << "no main camera: no turn";

    engine::Camera* camera = MakeCamera("MainCamera", Vector3(-5, 0, 0));
    context.Tick();
    EXPECT_TRUE(holder->transform()->forward() == Vector3(-1, 0, 0));

    // Up and back by equal amounts, so the expected direction is (0, 1, -1) normalized. A level
    // right axis rules out roll, and an up axis above 0 rules out a bar hanging upside down.
    camera->transform()->position(Vector3(0, 5, -5));
    context.Tick();
    EXPECT_TRUE(holder->transform()->forward() == Vector3(0, 1, -1).normalized());
    EXPECT_NEAR(holder->transform()->right().y, 0.0f, 1e-5f);
    EXPECT_GT(holder->transform()->up().y, 0.0f);
}

}  // namespace
}  // namespace QuorvelGameKit::testing
