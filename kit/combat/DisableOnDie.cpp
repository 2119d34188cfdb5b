/*
 * Switches off the object it sits on once that object's character has died. Start hooks OnDie to
 * the character, and OnDie either deactivates at once or leaves the job to a Wait callback.
 */
#include "kit/combat/DisableOnDie.h"

#include "engine/core/GameObject.h"
#include "kit/characters/BaseCharacter.h"
#include "kit/timing/Wait.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void DisableOnDie::Reflect(engine::Reflector& r) { r.Field("_Delay", _Delay); }

void DisableOnDie::CollectWarnings(std::vector<std::string>& warnings) const {
    ReferenceChecks::Warn(_Delay, "_Delay", warnings);
    if (!GetComponent<BaseCharacter>())
        warnings.push_back("the object has no BaseCharacter: nothing deactivates it on death");
}

void DisableOnDie::Start() {
    if (BaseCharacter* character = GetComponent<BaseCharacter>())
        character->OnDieAction += engine::Bind(this, &DisableOnDie::OnDie);
}

// A delay that cannot be read counts as none.
void DisableOnDie::OnDie() {
    const float delay = ReferenceChecks::CanRead(_Delay) ? _Delay.Value() : 0.0f;
    // Written as a negated test so that zero, negative and NaN delays all take the immediate path.
    if (!(delay > 0.0f)) return gameObject()->SetActive(false);
    Wait wait(delay);
    // The callback holds a Ref to the object rather than `this`, because the object may be
    // destroyed during the delay; Get then yields null and nothing is done.
    wait.OnTimeOutAction() += [object = engine::Ref<engine::GameObject>(gameObject())] {
        if (engine::GameObject* dead = object.Get()) dead->SetActive(false);
    };
}

}  // namespace QuorvelGameKit
