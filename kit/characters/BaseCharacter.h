#pragma once

#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/BoolReference.h"
#include "kit/variables/FloatReference.h"

namespace QuorvelGameKit {

// Health, armour, death and knock-back of every living thing. A character is alive from each
// activation, which refills its health, until Die. Outside code hurts, damages or heals it only
// through the contracts its subclasses implement (IHurtable, IDamageble, IHealable).
class BaseCharacter : public engine::Behaviour {
public:
    // Written through the reference, so a shared variable behind it shows the health elsewhere.
    FloatReference Health;
    FloatReference MaxHealth;  // the upper clamp of Health
    bool _isAlive = false;
    engine::Event<> OnDieEvent;
    engine::Action<> OnDieAction;
    // Raised on a damage that leaves the character alive, never on the lethal one.
    engine::Event<> OnDamageEvent;
    engine::Action<> OnDamageAction;
    BoolReference _Armor;
    FloatReference _ArmorValue;  // percent of incoming damage absorbed; not clamped
    BoolReference _KnockBack;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    // Refills health and revives, then runs AfterOnEnable.
    void OnEnable() override;
    // The set-up hook of derived characters: it always finds health refilled.
    virtual void AfterOnEnable();
    // Death listeners first (OnDieAction, then OnDieEvent), then not alive. No guard: a dead
    // character told to die raises its death notifications again.
    virtual void Die();
    // Whether the character lives (it hides the object's own Object::IsAlive, which tells
    // whether the component is being destroyed).
    bool IsAlive() const { return _isAlive; }

protected:
    // Armour, then the health change, then death or the damage notifications, then knock-back.
    void Damage(float _value);
    // Raises no callback or event; shows the requested amount, not the amount gained.
    void Heal(float _value);
    // "-<amount> DM" in red, drifting up from 1 unit above the character. The damage step shows
    // none: a derived character that wants damage numbers calls it.
    void ShowDamagePopText(float _value);

private:
    float Armor(float _input) const;
    // Slides the character backwards along its own forward axis at 10 units per second for
    // 0.2 s, by setting its transform; overlapping knock-backs add up.
    void KnockBack();
    // "+<amount> HP" in green, drifting up from 1.5 units above the character.
    void ShowHealPopText(float _value);
};

}  // namespace QuorvelGameKit
