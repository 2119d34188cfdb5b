// The transform's cache of world values against the computation it replaced: random sequences of
// local writes, world writes, re-parents, Translate and Rotate on a random hierarchy. Before each
// operation the expected local values are computed the uncached way (every world value through
// the chain of parents, from the local values alone); after it the transform's local values must
// match them, and every world value of a random choice of transforms must match the uncached
// ones. Reading only some transforms leaves the others stale across many operations, so later
// reads find caches of every age. A transform's changeCount must move whenever its world values
// did since the count was last read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include "TestContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"

namespace engine {
namespace {

// ---------------------------------------------------------------------------------------------
// The uncached reference: what Transform computed before it cached anything.

namespace uncached {

float SafeDivide(float value, float by) { return by == 0.0f ? 0.0f : value / by; }
Vector3 SafeDivide(const Vector3& value, const Vector3& by) {
    return Vector3(SafeDivide(value.x, by.x), SafeDivide(value.y, by.y), SafeDivide(value.z, by.z));
}

Vector3 TransformPoint(const Transform& t, const Vector3& point) {
    const Vector3 inParent = t.localPosition() + t.localRotation() * Vector3::Scale(t.localScale(), point);
    return t.parent() ? TransformPoint(*t.parent(), inParent) : inParent;
}
Vector3 InverseTransformPoint(const Transform& t, const Vector3& point) {
    const Vector3 inParent = t.parent() ? InverseTransformPoint(*t.parent(), point) : point;
    return SafeDivide(Quaternion::Inverse(t.localRotation()) * (inParent - t.localPosition()), t.localScale());
}
Vector3 TransformVector(const Transform& t, const Vector3& vector) {
    const Vector3 inParent = t.localRotation() * Vector3::Scale(t.localScale(), vector);
    return t.parent() ? TransformVector(*t.parent(), inParent) : inParent;
}
Vector3 InverseTransformVector(const Transform& t, const Vector3& vector) {
    const Vector3 inParent = t.parent() ? InverseTransformVector(*t.parent(), vector) : vector;
    return SafeDivide(Quaternion::Inverse(t.localRotation()) * inParent, t.localScale());
}
Vector3 Position(const Transform& t) {
    return t.parent() ? TransformPoint(*t.parent(), t.localPosition()) : t.localPosition();
}
Quaternion Rotation(const Transform& t) {
    return t.parent() ? Rotation(*t.parent()) * t.localRotation() : t.localRotation();
}
Vector3 LossyScale(const Transform& t) {
    return t.parent() ? Vector3::Scale(LossyScale(*t.parent()), t.localScale()) : t.localScale();
}
Matrix4x4 LocalToWorld(const Transform& t) {
    const Matrix4x4 local = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    return t.parent() ? LocalToWorld(*t.parent()) * local : local;
}

// The local values an operation leaves, computed as the uncached transform did.
struct Locals {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};
Locals Of(const Transform& t) { return {t.localPosition(), t.localRotation(), t.localScale()}; }

Vector3 LocalPositionFor(const Transform* parent, const Vector3& world) {
    return parent ? InverseTransformPoint(*parent, world) : world;
}
Quaternion LocalRotationFor(const Transform* parent, const Quaternion& world) {
    return parent ? Quaternion::Inverse(Rotation(*parent)) * world : world;
}

}  // namespace uncached

// ---------------------------------------------------------------------------------------------
// Comparison

// A float result is close when it is within kTolerance of the expected one, relative to the size
// of the values it came from (at least 1) and to the condition of the chain of scales it went
// through (Condition below): float rounding, but no stale value. Rotations take kTolerance alone.
constexpr float kTolerance = 5e-5f;

struct Tolerance {
    float relative = kTolerance;
    float size = 1.0f;
    float For(float a, float b) const { return relative * std::max({size, std::fabs(a), std::fabs(b)}); }
};

bool Close(float actual, float expected, const Tolerance& tolerance) {
    return std::fabs(actual - expected) <= tolerance.For(actual, expected);
}
bool Close(const Vector3& actual, const Vector3& expected, const Tolerance& tolerance) {
    return Close(actual.x, expected.x, tolerance) && Close(actual.y, expected.y, tolerance) &&
           Close(actual.z, expected.z, tolerance);
}
// q and -q are one rotation.
bool Close(const Quaternion& actual, const Quaternion& expected, const Tolerance&) {
    const float sign = Quaternion::Dot(actual, expected) < 0.0f ? -1.0f : 1.0f;
    const Tolerance plain;
    return Close(actual.x, sign * expected.x, plain) && Close(actual.y, sign * expected.y, plain) &&
           Close(actual.z, sign * expected.z, plain) && Close(actual.w, sign * expected.w, plain);
}
bool Close(const Matrix4x4& actual, const Matrix4x4& expected, const Tolerance& tolerance) {
    for (int i = 0; i < 16; ++i)
        if (!Close(actual.m[i], expected.m[i], tolerance)) return false;
    return true;
}

// How much the chain of scales at and above `t` can magnify a rounding error: the product of
// each level's largest over its smallest non-zero scale component.
float Condition(const Transform& t) {
    float condition = 1.0f;
    for (const Transform* at = &t; at; at = at->parent()) {
        const Vector3 s = at->localScale();
        float largest = 0.0f;
        float smallest = INFINITY;
        for (float component : {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}) {
            if (component == 0.0f) continue;
            largest = std::max(largest, component);
            smallest = std::min(smallest, component);
        }
        if (largest > 0.0f) condition *= largest / smallest;
    }
    return condition;
}

float Size(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

std::string Show(const Vector3& v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }
std::string Show(const Quaternion& q) { return fmt::format("({}, {}, {}, {})", q.x, q.y, q.z, q.w); }
std::string Show(const Matrix4x4& m) { return fmt::format("{}", fmt::join(m.m, " ")); }

#define EXPECT_CLOSE(actual, expected, what)                                                                           \
    do {                                                                                                               \
        const auto actualValue = (actual);                                                                             \
        const auto expectedValue = (expected);                                                                         \
        EXPECT_TRUE(Close(actualValue, expectedValue, tolerance_))                                                     \
            << what << ": " << Show(actualValue) << ", expected " << Show(expectedValue) << " (step " << step_ << ", " \
            << op_ << ")";                                                                                             \
    } while (false)

// ---------------------------------------------------------------------------------------------
// The random hierarchy and its operations

constexpr int kNodes = 14;
constexpr int kMostDepth = 5;  // so that products of scales stay well conditioned

class TransformCacheTest : public ::testing::TestWithParam<uint32_t> {
protected:
    struct Seen {
        uint32_t count = 0;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };

    void SetUp() override {
        random_.seed(GetParam());
        for (int i = 0; i < kNodes; ++i) {
            Transform* t = GameObject::Create("node")->transform();
            Transform* parent = nodes_.empty() || Chance(0.3) ? nullptr : nodes_[Index(nodes_.size())];
            if (parent && Depth(parent) < kMostDepth) t->SetParent(parent, false);
            nodes_.push_back(t);
            SetRandomLocals(*t);
        }
        for (Transform* t : nodes_) Observe(*t);
    }

    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    std::size_t Index(std::size_t size) { return std::uniform_int_distribution<std::size_t>(0, size - 1)(random_); }
    Transform& AnyNode() { return *nodes_[Index(nodes_.size())]; }
    Vector3 AnyPoint() { return Vector3(Uniform(-10, 10), Uniform(-10, 10), Uniform(-10, 10)); }
    Vector3 AnyEuler() { return Vector3(Uniform(-180, 180), Uniform(-180, 180), Uniform(-180, 180)); }

    // Identity, turns about one axis (which commute with scales even across their plane) and
    // arbitrary ones.
    Quaternion AnyRotation() {
        switch (Index(5)) {
            case 0:
                return Quaternion::identity();
            case 1:
                return Quaternion::Euler(Uniform(-180, 180), 0, 0);
            case 2:
                return Quaternion::Euler(0, Uniform(-180, 180), 0);
            case 3:
                return Quaternion::Euler(0, 0, Uniform(-180, 180));
            default:
                return Quaternion::Euler(AnyEuler());
        }
    }
    // Even, even across two axes, uneven, mirrored, and now and then a zero component.
    Vector3 AnyScale() {
        constexpr float kValues[] = {-2.0f, -1.0f, -0.5f, 0.5f, 1.0f, 1.5f, 2.0f};
        auto pick = [&] { return kValues[Index(std::size(kValues))]; };
        Vector3 scale;
        switch (Index(4)) {
            case 0:
                scale = Vector3::one() * pick();
                break;
            case 1: {
                const float a = pick();
                scale = Vector3(a, a, pick());
                break;
            }
            case 2:
                scale = Vector3(pick(), pick(), pick());
                break;
            default:
                scale = Vector3::one();
                break;
        }
        if (Chance(0.04)) scale.y = 0.0f;
        return scale;
    }
    void SetRandomLocals(Transform& t) {
        t.localPosition(AnyPoint());
        t.localRotation(AnyRotation());
        t.localScale(AnyScale());
    }

    static int Depth(const Transform* t) {
        int depth = 0;
        for (; t; t = t->parent()) ++depth;
        return depth;
    }
    static int Height(const Transform& t) {
        int height = 1;
        for (std::size_t i = 0; i < t.childCount(); ++i) height = std::max(height, 1 + Height(*t.GetChild(i)));
        return height;
    }

    // The size of the values a result of `t` comes from: its and its ancestors' world positions.
    static float ChainSize(const Transform& t) {
        float size = 1.0f;
        for (const Transform* at = &t; at; at = at->parent()) size = std::max(size, Size(uncached::Position(*at)));
        return size;
    }
    void ExpectLocals(const Transform& t, const uncached::Locals& expected) {
        tolerance_ = {kTolerance * Condition(t), ChainSize(t)};
        EXPECT_CLOSE(t.localPosition(), expected.position, "localPosition");
        EXPECT_CLOSE(t.localRotation(), expected.rotation, "localRotation");
        EXPECT_CLOSE(t.localScale(), expected.scale, "localScale");
    }

    // One random operation on a random transform, checked against what the uncached transform
    // would have left.
    void RandomOperation() {
        Transform& t = AnyNode();
        uncached::Locals expected = uncached::Of(t);
        const Transform* parent = t.parent();
        switch (Index(18)) {
            case 0: {
                expected.position = AnyPoint();
                op_ = "localPosition";
                t.localPosition(expected.position);
                break;
            }
            case 1: {
                expected.rotation = AnyRotation();
                op_ = "localRotation";
                t.localRotation(expected.rotation);
                break;
            }
            case 2: {
                expected.scale = AnyScale();
                op_ = "localScale";
                t.localScale(expected.scale);
                break;
            }
            case 3: {
                const Vector3 world = AnyPoint();
                expected.position = uncached::LocalPositionFor(parent, world);
                op_ = "position";
                t.position(world);
                break;
            }
            case 4: {
                const Quaternion world = AnyRotation();
                expected.rotation = uncached::LocalRotationFor(parent, world);
                op_ = "rotation";
                t.rotation(world);
                break;
            }
            case 5:
            case 6: {
                const Space space = Chance(0.5) ? Space::Self : Space::World;
                const Vector3 step = AnyPoint() * 0.3f;
                const Vector3 world =
                    uncached::Position(t) + (space == Space::Self ? uncached::Rotation(t) * step : step);
                expected.position = uncached::LocalPositionFor(parent, world);
                op_ = space == Space::Self ? "Translate(Self)" : "Translate(World)";
                t.Translate(step, space);
                break;
            }
            case 7: {
                const Space space = Chance(0.5) ? Space::Self : Space::World;
                const Vector3 euler = AnyEuler();
                const Quaternion turn = Quaternion::Euler(euler);
                expected.rotation = space == Space::Self
                                        ? t.localRotation() * turn
                                        : uncached::LocalRotationFor(parent, turn * uncached::Rotation(t));
                op_ = space == Space::Self ? "Rotate(Self)" : "Rotate(World)";
                t.Rotate(euler, space);
                break;
            }
            case 8: {
                const Space space = Chance(0.5) ? Space::Self : Space::World;
                const Vector3 axis = AnyPoint().normalized();
                const float angle = Uniform(-180, 180);
                const Vector3 worldAxis = space == Space::Self ? uncached::Rotation(t) * axis : axis;
                expected.rotation =
                    uncached::LocalRotationFor(parent, Quaternion::AngleAxis(angle, worldAxis) * uncached::Rotation(t));
                op_ = "Rotate(axis, angle)";
                t.Rotate(axis, angle, space);
                break;
            }
            case 9: {
                const Vector3 point = AnyPoint();
                const Vector3 axis = AnyPoint().normalized();
                const float angle = Uniform(-180, 180);
                const Quaternion turn = Quaternion::AngleAxis(angle, axis);
                expected.position = uncached::LocalPositionFor(parent, point + turn * (uncached::Position(t) - point));
                expected.rotation = uncached::LocalRotationFor(parent, turn * uncached::Rotation(t));
                op_ = "RotateAround";
                t.RotateAround(point, axis, angle);
                break;
            }
            case 10: {
                // A target at least 1 away: nearer ones magnify the rounding of the position.
                Vector3 forward = AnyPoint();
                while (forward.magnitude() < 1.0f) forward = AnyPoint();
                const Vector3 target = uncached::Position(t) + forward;
                expected.rotation = uncached::LocalRotationFor(parent, Quaternion::LookRotation(forward));
                op_ = "LookAt";
                t.LookAt(target);
                break;
            }
            case 11: {
                const Vector3 euler = AnyEuler();
                expected.rotation = uncached::LocalRotationFor(parent, Quaternion::Euler(euler));
                op_ = "eulerAngles";
                t.eulerAngles(euler);
                break;
            }
            case 12:
            case 13:
            case 14: {
                Transform* newParent = Chance(0.15) ? nullptr : &AnyNode();
                const bool keepWorld = Chance(0.6);
                const bool allowed = !newParent || !newParent->IsChildOf(&t);
                if (allowed && Depth(newParent) + Height(t) > kMostDepth) return;
                if (allowed && newParent != parent && keepWorld) {
                    expected.position = uncached::LocalPositionFor(newParent, uncached::Position(t));
                    expected.rotation = uncached::LocalRotationFor(newParent, uncached::Rotation(t));
                    expected.scale = uncached::SafeDivide(
                        uncached::LossyScale(t), newParent ? uncached::LossyScale(*newParent) : Vector3::one());
                }
                op_ = keepWorld ? "SetParent(keep world)" : "SetParent(keep local)";
                EXPECT_EQ(t.SetParent(newParent, keepWorld), allowed);
                EXPECT_EQ(t.parent(), allowed ? newParent : parent);
                break;
            }
            case 15: {
                // Each child goes to the root keeping its world pose.
                std::vector<std::pair<Transform*, uncached::Locals>> children;
                for (std::size_t i = 0; i < t.childCount(); ++i) {
                    Transform& child = *t.GetChild(i);
                    children.push_back(
                        {&child, {uncached::Position(child), uncached::Rotation(child), uncached::LossyScale(child)}});
                }
                op_ = "DetachChildren";
                t.DetachChildren();
                EXPECT_EQ(t.childCount(), 0u);
                for (const auto& [child, world] : children) ExpectLocals(*child, world);
                return;
            }
            case 16: {
                // New transforms take the freed storage slots, whose world cache must not leak.
                op_ = "DestroyImmediate and remake";
                std::erase_if(nodes_, [&](Transform* node) {
                    if (!node->IsChildOf(&t)) return false;
                    seen_.erase(node);
                    return true;
                });
                Object::DestroyImmediate(t.gameObject());
                while (nodes_.size() < kNodes) {
                    Transform* made = GameObject::Create("node")->transform();
                    SetRandomLocals(*made);
                    nodes_.push_back(made);
                }
                return;
            }
            default: {
                // Reads only: they bring some caches up to date and leave the rest stale.
                op_ = "reads";
                CheckWorld(t);
                return;
            }
        }
        ExpectLocals(t, expected);
    }

    // The operations compound what they leave: re-parents that keep the world scale multiply
    // local scales, writes of world rotations carry the rounding of the parents' rotations into
    // the local ones (whose length drifts from 1), and moves add up. A local write brings back
    // scales out of [1/4, 4], rotations more than 2e-6 off unit length and positions more than 20
    // from the origin, so that the chains stay as well conditioned as a scene's: the comparison
    // is then tight.
    void KeepValuesModerate() {
        auto moderate = [](float s) { return s == 0.0f || (std::fabs(s) >= 0.25f && std::fabs(s) <= 4.0f); };
        for (Transform* t : nodes_) {
            const Vector3 s = t->localScale();
            if (!moderate(s.x) || !moderate(s.y) || !moderate(s.z)) {
                op_ = "localScale (moderated)";
                const Vector3 scale = AnyScale();
                t->localScale(scale);
                ExpectLocals(*t, {t->localPosition(), t->localRotation(), scale});
            }
            const Quaternion q = t->localRotation();
            const float length = std::sqrt(Quaternion::Dot(q, q));
            if (std::fabs(length - 1.0f) > 2e-6f) {
                op_ = "localRotation (moderated)";
                const Quaternion unit(q.x / length, q.y / length, q.z / length, q.w / length);
                t->localRotation(unit);
                ExpectLocals(*t, {t->localPosition(), unit, t->localScale()});
            }
            if (t->localPosition().magnitude() > 20.0f) {
                op_ = "localPosition (moderated)";
                const Vector3 position = AnyPoint();
                t->localPosition(position);
                ExpectLocals(*t, {position, t->localRotation(), t->localScale()});
            }
        }
    }

    void CheckWorld(const Transform& t) {
        const Vector3 point = AnyPoint();
        tolerance_ = {kTolerance * Condition(t), std::max(ChainSize(t), Size(point))};
        EXPECT_CLOSE(t.position(), uncached::Position(t), "position");
        EXPECT_CLOSE(t.rotation(), uncached::Rotation(t), "rotation");
        EXPECT_CLOSE(t.lossyScale(), uncached::LossyScale(t), "lossyScale");
        EXPECT_CLOSE(t.forward(), uncached::Rotation(t) * Vector3::forward(), "forward");
        EXPECT_CLOSE(t.TransformPoint(point), uncached::TransformPoint(t, point), "TransformPoint");
        EXPECT_CLOSE(t.InverseTransformPoint(point), uncached::InverseTransformPoint(t, point),
                     "InverseTransformPoint");
        EXPECT_CLOSE(t.TransformDirection(point), uncached::Rotation(t) * point, "TransformDirection");
        EXPECT_CLOSE(t.InverseTransformDirection(point), Quaternion::Inverse(uncached::Rotation(t)) * point,
                     "InverseTransformDirection");
        EXPECT_CLOSE(t.TransformVector(point), uncached::TransformVector(t, point), "TransformVector");
        EXPECT_CLOSE(t.InverseTransformVector(point), uncached::InverseTransformVector(t, point),
                     "InverseTransformVector");
        EXPECT_CLOSE(t.localToWorldMatrix(), uncached::LocalToWorld(t), "localToWorldMatrix");
    }

    // The count must have moved if the world values did since it was last read.
    void Observe(const Transform& t) {
        Seen now{t.changeCount(), uncached::Position(t), uncached::Rotation(t), uncached::LossyScale(t)};
        const bool first = !seen_.count(&t);
        Seen& before = seen_[&t];
        const bool moved = std::memcmp(&now.position, &before.position, sizeof(Vector3)) != 0 ||
                           std::memcmp(&now.rotation, &before.rotation, sizeof(Quaternion)) != 0 ||
                           std::memcmp(&now.scale, &before.scale, sizeof(Vector3)) != 0;
        if (moved && !first) {
            EXPECT_NE(now.count, before.count) << "changeCount (step " << step_ << ", " << op_ << ")";
        }
        before = now;
    }

    testing::TestContext context;
    std::mt19937 random_;
    std::vector<Transform*> nodes_;
    std::map<const Transform*, Seen> seen_;
    Tolerance tolerance_;
    int step_ = -1;
    const char* op_ = "set-up";
};

TEST_P(TransformCacheTest, EveryWorldValueMatchesTheUncachedComputation) {
    constexpr int kOperations = 3'000;
    for (int step = 0; step < kOperations && !HasFailure(); ++step) {
        step_ = step;
        RandomOperation();
        KeepValuesModerate();
        // Most steps read a few transforms, now and then all of them, in a random order.
        std::vector<Transform*> order = nodes_;
        std::shuffle(order.begin(), order.end(), random_);
        const std::size_t read = Chance(0.1) ? order.size() : Index(3);
        for (std::size_t i = 0; i < read; ++i) {
            CheckWorld(*order[i]);
            Observe(*order[i]);
        }
        if (step % 97 == 0) context.world().Validate();
    }
    context.world().Validate();
}

INSTANTIATE_TEST_SUITE_P(Seeds, TransformCacheTest, ::testing::Range(1u, 9u));

}  // namespace
}  // namespace engine
