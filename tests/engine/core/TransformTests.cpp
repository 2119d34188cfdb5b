/*
 * Exercises Transform through its public calls: how local and world poses convert, how
 * reparenting, sibling order and lookup behave, and how poses stay apart in storage. Tests build
 * their hierarchies with the fixture's Make, and those concerned with poses use setters that share
 * their names with the getters, then compare vectors within kEps. The expected values rest on one
 * convention: Euler angles in degrees, +Z as forward, and a 90 degree yaw that carries +Z to +X
 * and +X to -Z. The fixture's TestContext exists before a test body creates its first object, and
 * its log shows whether a refusal was reported.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Absolute, not relative. Above 1024 neighbouring floats lie about 1.2e-4 apart, so for the
// largest positions and scales of the storage test this amounts to exact equality.
constexpr float kEps = 1e-4f;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
    EXPECT_NEAR(actual.z, expected.z, kEps);
}

class TransformTest : public ::testing::Test {
protected:
    Transform* Make(const char* name, Transform* parent = nullptr) {
        GameObject* object = GameObject::Create(name);
        // false keeps the new object's identity as its local pose. Keeping the world pose would
        // leave the child of a yawed parent facing world +Z, where the first test expects +X.
        if (parent) object->transform()->SetParent(parent, false);
        return object->transform();
    }
    testing::TestContext context;
};

// Scale applies first, then rotation, then position: the child's (0, 0, 1) becomes (0, 0, 2), then
// (2, 0, 0), then (12, 0, 0).
TEST_F(TransformTest, ChildPoseComposesWithARotatedScaledParent) {
    Transform* parent = Make("parent");
    parent->position(Vector3(10, 0, 0));
    parent->rotation(Quaternion::Euler(0, 90, 0));  // local +Z points to world +X
    parent->localScale(Vector3(2, 2, 2));
    Transform* child = Make("child", parent);
    child->localPosition(Vector3(0, 0, 1));

    ExpectNear(child->position(), Vector3(12, 0, 0));
    ExpectNear(child->forward(), Vector3(1, 0, 0));
    ExpectNear(child->lossyScale(), Vector3(2, 2, 2));
    ExpectNear(parent->InverseTransformPoint(Vector3(12, 0, 0)), Vector3(0, 0, 1));
    // A direction takes the rotation alone and keeps length 1; a vector takes the scale as well
    // and comes out as 2. Neither adds the parent's position.
    ExpectNear(parent->TransformDirection(Vector3(0, 0, 1)), Vector3(1, 0, 0));
    ExpectNear(parent->TransformVector(Vector3(0, 0, 1)), Vector3(2, 0, 0));
    ExpectNear(parent->localToWorldMatrix().MultiplyPoint3x4(Vector3(0, 0, 1)), Vector3(12, 0, 0));

    // The world setter works backwards: (10, 4, 0) less the parent's position is (0, 4, 0), the
    // yaw leaves Y alone, and dividing by the scale gives (0, 2, 0).
    child->position(Vector3(10, 4, 0));
    ExpectNear(child->localPosition(), Vector3(0, 2, 0));
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValuesOnRequest) {
    Transform* parent = Make("parent");
    parent->position(Vector3(5, 0, 0));
    parent->rotation(Quaternion::Euler(0, 0, 90));
    Transform* kept = Make("kept");
    kept->position(Vector3(1, 2, 3));
    kept->SetParent(parent, true);
    ExpectNear(kept->position(), Vector3(1, 2, 3));
    EXPECT_TRUE(kept->rotation() == Quaternion::identity());

    Transform* local = Make("local");
    local->position(Vector3(1, 0, 0));
    local->SetParent(parent, false);
    ExpectNear(local->localPosition(), Vector3(1, 0, 0));
    ExpectNear(local->position(), Vector3(5, 1, 0));  // rotated 90 degrees about Z: +X becomes +Y

    // Under the parent its local position is (2, 4, 3), and a detach that kept local values would
    // move it there. Staying at (1, 2, 3) shows that the omitted argument keeps the world pose.
    kept->SetParent(nullptr);
    ExpectNear(kept->position(), Vector3(1, 2, 3));
    EXPECT_EQ(kept->parent(), nullptr);
}

// Accepting either call would close a cycle and leave the chain without a root. The refusal shows
// as a false result and a log entry, with the parent unchanged.
TEST_F(TransformTest, ParentingIntoOwnSubtreeIsRefused) {
    Transform* a = Make("a");
    Transform* b = Make("b", a);
    Transform* c = Make("c", b);
    EXPECT_FALSE(a->SetParent(c));
    EXPECT_FALSE(a->SetParent(a));
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->root(), a);
    EXPECT_TRUE(c->IsChildOf(a));
    EXPECT_FALSE(a->IsChildOf(c));
    EXPECT_TRUE(context.log().Contains("descendants"));
}

// The order goes from [a, b, c] to [c, a, b], then [c, b, a], and ends as [c, a, b].
TEST_F(TransformTest, SiblingOrderAndFind) {
    Transform* root = Make("root");
    Transform* a = Make("a", root);
    Transform* b = Make("b", root);
    Transform* c = Make("c", root);
    Make("deep", b);
    EXPECT_EQ(b->GetSiblingIndex(), 1u);
    c->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 1u);
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(2), a);
    // An index past the end means the last place, here 2.
    b->SetSiblingIndex(99);
    EXPECT_EQ(root->GetChild(2), b);
    EXPECT_EQ(root->Find("b/deep")->gameObject()->name(), "deep");
    EXPECT_EQ(root->Find("deep"), nullptr) << "Find looks at direct children";
    root->DetachChildren();
    EXPECT_EQ(root->childCount(), 0u);
    EXPECT_EQ(b->childCount(), 1u);
}

TEST_F(TransformTest, TranslateAndRotateInSelfAndWorldSpace) {
    Transform* t = Make("t");
    t->rotation(Quaternion::Euler(0, 90, 0));
    t->Translate(Vector3(0, 0, 1));  // forward in its own space is world +X
    ExpectNear(t->position(), Vector3(1, 0, 0));
    t->Translate(Vector3(0, 0, 1), Space::World);
    ExpectNear(t->position(), Vector3(1, 0, 1));

    Transform* self = Make("self");
    self->rotation(Quaternion::Euler(0, 90, 0));
    self->Rotate(Vector3(90, 0, 0), Space::Self);  // pitch about its own right axis (world -Z)
    ExpectNear(self->forward(), Vector3(0, -1, 0));

    Transform* world = Make("world");
    world->rotation(Quaternion::Euler(0, 90, 0));
    world->Rotate(Vector3(90, 0, 0), Space::World);  // about world +X: forward (+X) stays
    ExpectNear(world->forward(), Vector3(1, 0, 0));
    // Forward lies on the rotation axis and would pass even if nothing had turned, so up is what
    // proves the rotation.
    ExpectNear(world->up(), Vector3(0, 0, 1));
}

TEST_F(TransformTest, RotateAroundAndLookAt) {
    Transform* t = Make("t");
    t->position(Vector3(1, 0, 0));
    t->RotateAround(Vector3::zero(), Vector3::up(), 90);
    ExpectNear(t->position(), Vector3(0, 0, -1));
    // Orbiting turns the object by the same angle as it moves it.
    ExpectNear(t->forward(), Vector3(1, 0, 0));

    t->position(Vector3(0, 0, 0));
    t->LookAt(Vector3(0, 0, -5));
    ExpectNear(t->forward(), Vector3(0, 0, -1));
    ExpectNear(t->up(), Vector3(0, 1, 0));
    t->up(Vector3(1, 0, 0));
    ExpectNear(t->up(), Vector3(1, 0, 0));
}

TEST_F(TransformTest, ReparentingUnderAnInactiveObjectDeactivates) {
    Transform* off = Make("off");
    off->gameObject()->SetActive(false);
    Transform* t = Make("t");
    t->SetParent(off);
    // An object's own flag is untouched by its parent; the hierarchy state combines both, so
    // detaching is enough to make it active again.
    EXPECT_TRUE(t->gameObject()->activeSelf());
    EXPECT_FALSE(t->gameObject()->activeInHierarchy());
    t->SetParent(nullptr);
    EXPECT_TRUE(t->gameObject()->activeInHierarchy());
}

// Poses are stored apart from the transform objects and found from their addresses: every
// transform must keep its own, across storage chunks and after others are destroyed, and a
// transform made in a freed slot must start from the identity.
TEST_F(TransformTest, EveryTransformKeepsItsOwnPoseAndNewOnesStartAtTheIdentity) {
    constexpr int kCount = 1'300;  // more than two storage chunks
    std::vector<Transform*> transforms;
    for (int i = 0; i < kCount; ++i) {
        // Indexes 2, 5, 8 and so on hang from the entry just before, which is itself a root, so no
        // hierarchy is deeper than two.
        Transform* t = Make("t", i % 3 == 2 ? transforms.back() : nullptr);
        t->localPosition(Vector3(static_cast<float>(i), 1, 2));
        t->localRotation(Quaternion::Euler(0, static_cast<float>(i % 90), 0));
        t->localScale(Vector3(1, 1, static_cast<float>(i + 1)));
        transforms.push_back(t);
    }
    // Destroying a parent takes its children along: keep only objects whose ancestors all stay.
    std::vector<bool> alive(kCount, true);
    for (int i = 0; i < kCount; i += 2) {
        if (!alive[i]) continue;
        // Marks what the destroy call takes along: i = 4 marks 4 and its child 5, while i = 2
        // marks itself alone and leaves its parent 1 alive.
        for (int j = i; j < kCount && (j == i || j % 3 == 2); ++j) alive[j] = false;
        Object::DestroyImmediate(transforms[i]->gameObject());
    }
    std::vector<Transform*> fresh;
    // The loop above destroys 866 of the 1300 objects, so these 650 are fewer than the slots given
    // up.
    for (int i = 0; i < kCount / 2; ++i) fresh.push_back(Make("fresh"));
    for (Transform* t : fresh) {
        EXPECT_EQ(t->parent(), nullptr);
        ExpectNear(t->localPosition(), Vector3(0, 0, 0));
        ExpectNear(t->localScale(), Vector3(1, 1, 1));
        EXPECT_NEAR(Quaternion::Angle(t->localRotation(), Quaternion::identity()), 0.0f, 0.1f);
    }
    for (int i = 0; i < kCount; ++i) {
        // Pointers to destroyed transforms are still in the vector, so this check has to come
        // before the entry is read.
        if (!alive[i]) continue;
        Transform* t = transforms[i];
        ExpectNear(t->localPosition(), Vector3(static_cast<float>(i), 1, 2));
        ExpectNear(t->localScale(), Vector3(1, 1, static_cast<float>(i + 1)));
        EXPECT_NEAR(Quaternion::Angle(t->localRotation(), Quaternion::Euler(0, static_cast<float>(i % 90), 0)), 0.0f,
                    0.1f);
        EXPECT_EQ(t->parent(), i % 3 == 2 ? transforms[i - 1] : nullptr);
    }
}

}  // namespace
}  // namespace engine
