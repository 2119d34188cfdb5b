#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// The scene's camera shake: three short moves of the object it sits on (a camera, or a child of
// a camera rig), each run by a timer. The shakes write the whole local position and end at the
// local origin, so the object is meant to sit at local (0, 0, 0) under its moving parent. The
// first one created is the instance; a later one destroys its own object. The instance is a weak
// handle: once its object is destroyed (or its scene unloaded) it reads as none.
class CameraShake : public engine::Behaviour {
public:
    static inline engine::Ref<CameraShake> _instance;

    // Offset shape over the shake's elapsed fraction (0 to 1), on x and on y.
    engine::AnimationCurve _XCurve;
    engine::AnimationCurve _YCurve;
    float _MiniShakeValue = 0.05f;  // world units
    float _MiniShakeTime = 0.05f;   // s
    float _SmallShakeValue = 0.05f;
    float _SmallShakeTime = 0.05f;
    float _originalZ = 0.0f;  // the local z before the first frame

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void Awake() override;
    void Start() override;

    void MiniShake();
    void SmallShake();
    // Darts 0.2 units along the local z and eases back within 0.09 s; x and y stay.
    void ZSmallPunch();

    // For the settings checks of the components that call the instance: a warning when none
    // will serve `user` (its scene holds no CameraShake and no live instance exists).
    static void WarnWhenMissing(const engine::Component& user, std::vector<std::string>& warnings);

private:
    void Shake(float time, float value);
    void ShakeStep(float fraction, float value);
    void PunchStep(float fraction);
};

}  // namespace QuorvelGameKit
