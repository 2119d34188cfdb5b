/*
 * Switches its own object off once a set time has passed.
 */
#include "kit/logic/DisableOnTimeout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace QuorvelGameKit {

void DisableOnTimeout::Reflect(engine::Reflector& r) {
    r.Field("_Time", _Time);
    r.Field("_tang", _tang);
}

void DisableOnTimeout::OnEnable() { _tang = 0.0f; }

void DisableOnTimeout::Update() {
    // With _Time 1 and frames of 0.4 s, _tang reaches 1.2 in the third frame and the fourth
    // switches off.
    if (_Time > _tang)
        _tang += engine::Time::deltaTime();
    else
        gameObject()->SetActive(false);
}

}  // namespace QuorvelGameKit
