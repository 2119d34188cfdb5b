#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "kit/state_machines/PlatformerFall2DState.h"
#include "kit/state_machines/PlatformerIdle2DState.h"
#include "kit/state_machines/PlatformerJump2DState.h"
#include "kit/state_machines/PlatformerRun2DState.h"
#include "kit/state_machines/PlatformerTryJump2DState.h"
#include "kit/state_machines/Raycast2DState.h"
#include "kit/state_machines/State.h"
#include "kit/state_machines/StateMachine.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/FloatVariable.h"
#include "kit/variables/GameObjectReference.h"

// Small 2D scenes for the platformer states: static ground on the default layer, a character (a
// dynamic 1 x 1.5 box that does not turn, on its own layer) carrying a StateMachine, shared
// input floats, and a state that records what the machine does to it.
namespace platformer_testing {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using QuorvelGameKit::FloatReference;
using QuorvelGameKit::FloatVariable;
using QuorvelGameKit::State;
using QuorvelGameKit::StateMachine;

constexpr int kGroundLayer = 0;
constexpr int kCharacterLayer = 8;
constexpr float kHalfHeight = 0.75f;  // the character's centre stands this high above the ground
constexpr float kRayLength = 0.85f;   // from the centre: reaches 0.1 below the feet
constexpr float kFrame = 0.02f;       // the test context's frame time, one physics step each

inline engine::LayerMask GroundMask() { return engine::LayerMask(1 << kGroundLayer); }

inline engine::BoxCollider2D* StaticBox(std::string_view name, Vector2 centre, Vector2 size) {
    GameObject* object = GameObject::Create(name);
    object->layer(kGroundLayer);
    object->transform()->position(Vector3(centre.x, centre.y, 0.0f));
    auto* box = object->AddComponent<engine::BoxCollider2D>();
    box->size = size;
    return box;
}

// Ground from x = left to x = right whose top is at y = 0.
inline engine::BoxCollider2D* Ground(float left = -20.0f, float right = 20.0f) {
    return StaticBox("Ground", {(left + right) * 0.5f, -0.5f}, {right - left, 1.0f});
}

struct Character {
    GameObject* object = nullptr;
    engine::Rigidbody2D* body = nullptr;
    StateMachine* machine = nullptr;

    Vector2 position() const {
        const Vector3 p = object->transform()->position();
        return {p.x, p.y};
    }
    // The state the machine runs now, and the one it was asked for.
    State* running() const { return machine->DeltaCurrentState.Get(); }
    State* requested() const { return machine->CurrentState.Get(); }
};

// A character standing on the ground at x when `feetHeight` is 0; its states go on `object`, so
// their rays start at its centre. The machine starts in whatever `CurrentState` is set to before
// the first frame.
inline Character MakeCharacter(float x = 0.0f, float feetHeight = 0.0f) {
    Character character;
    character.object = GameObject::Create("Character");
    character.object->layer(kCharacterLayer);
    character.object->transform()->position(Vector3(x, feetHeight + kHalfHeight, 0.0f));
    character.body = character.object->AddComponent<engine::Rigidbody2D>();
    character.body->freezeRotation = true;
    character.object->AddComponent<engine::BoxCollider2D>()->size = {1.0f, 2.0f * kHalfHeight};
    character.machine = character.object->AddComponent<StateMachine>();
    return character;
}

inline FloatVariable* SharedFloat(float value = 0.0f) {
    auto* variable = engine::DataAsset::CreateInstance<FloatVariable>();
    variable->Value = value;
    return variable;
}

inline FloatReference Reads(FloatVariable* variable) {
    FloatReference reference;
    reference.Mode = 1;
    reference.FloatObject = engine::Ref<FloatVariable>(variable);
    return reference;
}

inline FloatReference Constant(float value) {
    FloatReference reference;
    reference.FloatValue = value;
    return reference;
}

// A reference to a shared float that was never set: every read of it would stop on the handle.
inline FloatReference Unset() {
    FloatReference reference;
    reference.Mode = 1;
    return reference;
}

inline QuorvelGameKit::GameObjectReference ObjectOf(GameObject* object) {
    QuorvelGameKit::GameObjectReference reference;
    reference.Constance = engine::Ref<GameObject>(object);
    return reference;
}

// Counts what the machine and the physics steps did to it.
class ProbeState : public State {
public:
    int starts = 0;
    int updates = 0;
    int exits = 0;
    int fixedUpdates = 0;

    void OnStart(StateMachine* machine) override {
        ++starts;
        State::OnStart(machine);
    }
    State* OnStateUpdate(StateMachine* machine) override {
        ++updates;
        return State::OnStateUpdate(machine);
    }
    void OnExit(StateMachine* machine) override {
        ++exits;
        State::OnExit(machine);
    }
    void OnStateFixedUpdate(StateMachine* machine) override {
        ++fixedUpdates;
        State::OnStateFixedUpdate(machine);
    }
};

// The player composition: idle (with a ground ray) -> run (with a parallel jump test) -> jump ->
// fall -> run or idle, all on the character, driven by two shared inputs.
struct Player {
    static constexpr float kMoveSpeed = 4.0f;  // m/s
    static constexpr float kJumpSpeed = 6.0f;  // m/s
    static constexpr float kMinHight = 0.5f;
    static constexpr float kMaxHight = 2.0f;

    Character character;
    FloatVariable* horizontal = nullptr;
    FloatVariable* jump = nullptr;
    QuorvelGameKit::Raycast2DState* ground = nullptr;
    QuorvelGameKit::PlatformerIdle2DState* idle = nullptr;
    QuorvelGameKit::PlatformerRun2DState* run = nullptr;
    QuorvelGameKit::PlatformerTryJump2DState* tryJump = nullptr;
    QuorvelGameKit::PlatformerJump2DState* rise = nullptr;
    QuorvelGameKit::PlatformerFall2DState* fall = nullptr;

    // Runs frames until the machine runs `state` (at most `limit`); the frames it took.
    template <typename Context>
    int TickUntilRunning(Context& context, const State* state, int limit = 200) {
        int frames = 0;
        while (character.running() != state && frames < limit) {
            context.Tick(1);
            ++frames;
        }
        return frames;
    }
};

inline Player MakePlayer(float x = 0.0f, float feetHeight = 0.0f) {
    using namespace QuorvelGameKit;
    Player p;
    p.character = MakeCharacter(x, feetHeight);
    GameObject& o = *p.character.object;
    p.horizontal = SharedFloat();
    p.jump = SharedFloat();
    p.ground = o.AddComponent<Raycast2DState>();
    p.idle = o.AddComponent<PlatformerIdle2DState>();
    p.run = o.AddComponent<PlatformerRun2DState>();
    p.tryJump = o.AddComponent<PlatformerTryJump2DState>();
    p.rise = o.AddComponent<PlatformerJump2DState>();
    p.fall = o.AddComponent<PlatformerFall2DState>();

    p.ground->RaycastDistance = kRayLength;
    p.ground->Mask = GroundMask();

    p.idle->RB = p.character.body;
    p.idle->GroundCheckState = p.ground;
    p.idle->_HorizontalInput = Reads(p.horizontal);
    p.idle->_RunState = p.run;
    p.idle->_JumpInput = Reads(p.jump);
    p.idle->_JumpState = p.rise;

    p.run->GroundCheckState = p.ground;
    p.run->_RB = p.character.body;
    p.run->_HorizontalInput = Reads(p.horizontal);
    p.run->_MoveSpeed = Constant(Player::kMoveSpeed);
    p.run->_IdleState = p.idle;
    p.run->_JumpInput = Reads(p.jump);
    p.run->ParallelState = p.tryJump;

    p.tryJump->_Input = Reads(p.jump);
    p.tryJump->RaycastDistance = kRayLength;
    p.tryJump->Mask = GroundMask();
    p.tryJump->JumpState = p.rise;

    p.rise->_RB = p.character.body;
    p.rise->_JumpInput = Reads(p.jump);
    p.rise->_JumpSpeed = Constant(Player::kJumpSpeed);
    p.rise->_MaxHight = Constant(Player::kMaxHight);
    p.rise->_MinHight = Constant(Player::kMinHight);
    p.rise->_HorizontalInput = Reads(p.horizontal);
    p.rise->_MoveSpeed = Constant(Player::kMoveSpeed);
    p.rise->FallState = p.fall;

    p.fall->RaycastDistance = kRayLength;
    p.fall->Mask = GroundMask();
    p.fall->_RB = p.character.body;
    p.fall->_MoveSpeed = Constant(Player::kMoveSpeed);
    p.fall->_HorizontalInput = Reads(p.horizontal);
    p.fall->_RunState = p.run;
    p.fall->_IdleState = p.idle;

    p.character.machine->CurrentState = p.idle;
    return p;
}

inline std::vector<std::string> Warnings(const engine::Component& component) {
    std::vector<std::string> warnings;
    component.CollectWarnings(warnings);
    return warnings;
}

}  // namespace platformer_testing
