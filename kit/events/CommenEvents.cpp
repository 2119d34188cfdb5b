/*
 * Funnels lifecycle moments, 2D trigger contacts and a character's damage and death into
 * callbacks. Apart from Awake, the handlers go through Run, which invokes the moment's own action
 * before the shared _OnAllAction. Awake invokes _OnStarAction directly, then hooks RunDamage and
 * RunDie to the character, and calls AfterAwake last.
 */
#include "kit/events/CommenEvents.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "kit/characters/BaseCharacter.h"
#include "kit/characters/IHurtable.h"

namespace QuorvelGameKit {

namespace {
// `flag` is a copy tested once, so a specific callback that clears the component's flag does not
// stop `all` from running this time.
void Run(bool flag, const engine::Action<>& specific, const engine::Action<>& all) {
    if (!flag) return;
    specific.Invoke();
    all.Invoke();
}
}  // namespace

void CommenEvents::Reflect(engine::Reflector& r) {
    r.Field("_OnStart", _OnStart);
    r.Field("_OnUpdate", _OnUpdate);
    r.Field("_OnEnable", _OnEnable);
    r.Field("_OnDisable", _OnDisable);
    r.Field("_OnDamage", _OnDamage);
    r.Field("_onDie", _onDie);
    r.Field("_onTrigger2DEnter", _onTrigger2DEnter);
    r.Field("_onTrigger2DExit", _onTrigger2DExit);
    r.Field("_onTrigger2DStay", _onTrigger2DStay);
    r.Field("_OnPlayerTrigger2DEnter", _OnPlayerTrigger2DEnter);
    r.Field("_OnPlayerTrigger2dExit", _OnPlayerTrigger2dExit);
}

// Ticking damage or death without a character is harmless (nothing is hooked), and trigger flags
// without a 2D collider on the object are never reached; both are likely slips.
void CommenEvents::CollectWarnings(std::vector<std::string>& warnings) const {
    if ((_OnDamage || _onDie) && !GetComponent<BaseCharacter>())
        warnings.push_back("_OnDamage or _onDie is set but the object has no BaseCharacter: nothing is hooked");
    const bool triggers =
        _onTrigger2DEnter || _onTrigger2DExit || _onTrigger2DStay || _OnPlayerTrigger2DEnter || _OnPlayerTrigger2dExit;
    if (triggers && !GetComponent<engine::Collider2D>())
        warnings.push_back("a 2D trigger flag is set but the object has no 2D collider: no contact reaches it");
}

void CommenEvents::Awake() {
    if (_OnStart) _OnStarAction.Invoke();
    // RunDamage does not test _OnDamage again, so clearing the flag after creation leaves the hook
    // working.
    if (_OnDamage)
        if (BaseCharacter* character = GetComponent<BaseCharacter>())
            character->OnDamageAction += engine::Bind(this, &CommenEvents::RunDamage);
    if (_onDie)
        if (BaseCharacter* character = GetComponent<BaseCharacter>())
            character->OnDieAction += engine::Bind(this, &CommenEvents::RunDie);
    AfterAwake();
}

// Empty, so a derived component can override it without calling the base.
void CommenEvents::AfterAwake() {}

void CommenEvents::Update() { Run(_OnUpdate, _OnUpdateAction, _OnAllAction); }

void CommenEvents::OnEnable() { Run(_OnEnable, _OnEnableAction, _OnAllAction); }

void CommenEvents::OnDisable() { Run(_OnDisable, _OnDisableAction, _OnAllAction); }

void CommenEvents::OnTriggerEnter2D(engine::Collider2D* other) {
    Run(_onTrigger2DEnter, _OnTrigger2DEnterAction, _OnAllAction);
    // The && skips the component lookup in IsPlayer unless the player flag is set.
    Run(_OnPlayerTrigger2DEnter && IsPlayer(other), _OnPlayerTrigger2DEnterAction, _OnAllAction);
}

void CommenEvents::OnTriggerExit2D(engine::Collider2D* other) {
    Run(_onTrigger2DExit, _OnTrigger2DExitAction, _OnAllAction);
    Run(_OnPlayerTrigger2dExit && IsPlayer(other), _OnPlayerTrigger2dExitAction, _OnAllAction);
}

void CommenEvents::OnTriggerStay2D(engine::Collider2D* /*other*/) {
    Run(_onTrigger2DStay, _OnTrigger2DStayAction, _OnAllAction);
}

// A null collider counts as no player: the general callback still runs for such a contact, the
// player variant does not.
bool CommenEvents::IsPlayer(const engine::Collider2D* other) {
    return other && other->gameObject()->GetComponent<IHurtable>() != nullptr;
}

// Passes true because the choice was made in Awake, which adds this hook only when the flag is
// set.
void CommenEvents::RunDamage() { Run(true, _OnDamageAction, _OnAllAction); }

void CommenEvents::RunDie() { Run(true, _OnDieAction, _OnAllAction); }

}  // namespace QuorvelGameKit
