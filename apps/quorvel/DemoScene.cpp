/*
 * Builds a small scene in code and condenses its state into a few numbers. BuildDemoScene creates
 * the objects, their behaviours change them as the world ticks, and SummarizeDemo finds them again
 * by name and reads the counters the behaviours kept. The object names therefore tie the two
 * functions together and must change in both. FormatSummary turns the numbers into text and takes
 * the wall time from its caller.
 */
#include "DemoScene.h"

#include <fmt/core.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace quorvel {
namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::Time;
using engine::Vector3;

// The unnamed namespace keeps this class and its neighbours apart from the components of the same
// names that DemoComponents.h declares in quorvel.
class Spinner : public Behaviour {
public:
    void Update() override { transform()->Rotate(Vector3(0, degreesPerSecond * Time::deltaTime(), 0)); }
    float degreesPerSecond = 45.0f;
};

// Counts fixed steps, which need not match the number of frames.
class StepCounter : public Behaviour {
public:
    void FixedUpdate() override { ++steps; }
    int32_t steps = 0;
};

class Rise : public Behaviour {
public:
    void Update() override { transform()->Translate(Vector3(0, speed * Time::deltaTime(), 0), engine::Space::World); }
    float speed = 2.0f;
};

class Spawner : public Behaviour {
public:
    void Update() override {
        tang += Time::deltaTime();
        // Time left over carries into the next frame: a 0.25 s frame at an interval of 0.1 makes
        // two sparks and keeps about 0.05. The interval must be above 0, as subtracting it is what
        // ends the loop.
        while (tang >= interval) {
            tang -= interval;
            GameObject* spark = GameObject::Create("Spark");
            spark->transform()->position(transform()->position());
            spark->AddComponent<Rise>();
            Destroy(spark, lifetime);
            ++spawned;
        }
    }
    float interval = 0.1f;
    float lifetime = 0.5f;
    float tang = 0.0f;
    int32_t spawned = 0;
};

}  // namespace

void BuildDemoScene(engine::World& world) {
    GameObject* platform = world.CreateGameObject("Platform");
    platform->AddComponent<Spinner>();
    platform->AddComponent<StepCounter>();

    GameObject* orbiter = world.CreateGameObject("Orbiter");
    orbiter->transform()->SetParent(platform->transform(), false);
    // Relative to the platform, so its spin carries the orbiter round a circle of radius 3.
    orbiter->transform()->localPosition(Vector3(0, 0, 3));

    GameObject* spawner = world.CreateGameObject("Spawner");
    spawner->transform()->position(Vector3(0, 1, 0));
    spawner->AddComponent<Spawner>();
}

DemoSummary SummarizeDemo(const engine::World& world) {
    DemoSummary summary;
    summary.frames = world.time().frameCount;
    summary.simulatedSeconds = world.time().time;
    // An object that is not found leaves its numbers at 0. One that is found must carry the
    // component BuildDemoScene gave it, since the result is used without a null check.
    if (GameObject* platform = GameObject::Find("Platform")) {
        summary.fixedSteps = platform->GetComponent<StepCounter>()->steps;
        summary.spinnerYaw = platform->transform()->eulerAngles().y;
    }
    if (GameObject* orbiter = GameObject::Find("Platform/Orbiter")) {
        summary.orbiterX = orbiter->transform()->position().x;
        summary.orbiterZ = orbiter->transform()->position().z;
    }
    if (GameObject* spawner = GameObject::Find("Spawner"))
        summary.sparksSpawned = spawner->GetComponent<Spawner>()->spawned;
    // Sparks are created without a parent, so the living ones are among the roots. At a lifetime
    // of 0.5 and an interval of 0.1, about five live at once.
    for (GameObject* root : world.activeScene()->GetRootGameObjects())
        if (root->name() == "Spark") ++summary.sparksAlive;
    return summary;
}

std::string FormatSummary(const DemoSummary& s, double wallSeconds) {
    return fmt::format(
        "demo scene: {} frames, {:.3f} s simulated, {} fixed steps\n"
        "  platform yaw {:.1f} deg, orbiter at ({:.2f}, {:.2f})\n"
        "  sparks spawned {}, alive {}\n"
        "  wall time {:.3f} s",
        s.frames, s.simulatedSeconds, s.fixedSteps, s.spinnerYaw, s.orbiterX, s.orbiterZ, s.sparksSpawned,
        s.sparksAlive, wallSeconds);
}

}  // namespace quorvel
