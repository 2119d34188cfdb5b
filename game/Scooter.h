#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/reflection/Reflector.h"

// The player's scooter: a 3D rigid body pushed along world X by one press-and-hold control (or
// the horizontal axis), pulled down harder than gravity alone, and braked to rest once the level
// is finished. Its visible body is a separate transform that follows the rigid body every frame
// and tilts so that its up direction meets the ground below it.
class Scooter : public engine::Behaviour {
public:
    // The scooter that registered itself first, until it is destroyed.
    static inline engine::Ref<Scooter> _instance;

    // How far below the visible body the ground may lie and still count.
    static constexpr float kGroundProbeDistance = 2.0f;
    // Extra downward velocity per physics step, on top of the engine's gravity.
    static constexpr float kExtraGravity = 0.2f;

    engine::Ref<engine::Rigidbody3D> _rb;
    engine::Ref<engine::Transform> _mesh;
    engine::LayerMask _Mask;
    float _HoriInput = 0.0f;
    // Kept for the scene's own use; no computation reads it.
    float _VertInput = 0.0f;
    float _ButtonInput = 0.0f;
    float _deltaAccelaration = 0.0f;
    bool _ground = false;
    bool _stop = false;

    void Click();
    void Release();
    void Stop();

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

private:
    void Inputs();
    void FollowSpear();
    void AlignWithGround();
    void Stoping();
    void Accelaration();
    void Gravity();
};
