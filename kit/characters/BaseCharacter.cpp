#include "kit/characters/BaseCharacter.h"

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "kit/timing/Wait.h"
#include "kit/ui/UiTextPop.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

namespace {
constexpr float kKnockBackTime = 0.2f;    // s
constexpr float kKnockBackSpeed = 10.0f;  // units/s, backwards along the character's forward axis
constexpr float kPopLifeTime = 0.3f;      // s
constexpr int32_t kPopFontSize = 20;
constexpr engine::Vector3 kPopDrift{0.0f, 1.0f, 0.0f};  // units/s, in world space

// A floating number: a temporary pop whose timer keeps what its ticks need.
void ShowPopText(std::string text, engine::Color color, engine::Vector3 start) {
    UiTextPop pop(kPopLifeTime, std::move(text));
    engine::Text& shown = *pop._TextObject;
    shown.fontSize = kPopFontSize;
    shown.color = color;
    shown.gameObject()->AddComponent<engine::Shadow>();
    pop.SetOnlyMove(start, kPopDrift);
}

}  // namespace

void BaseCharacter::Reflect(engine::Reflector& r) {
    r.Field("Health", Health);
    r.Field("MaxHealth", MaxHealth);
    r.Field("_isAlive", _isAlive);
    r.Field("OnDieEvent", OnDieEvent);
    r.Field("OnDamageEvent", OnDamageEvent);
    r.Field("_Armor", _Armor);
    r.Field("_ArmorValue", _ArmorValue);
    r.Field("_KnockBack", _KnockBack);
    r.Method("Die", &BaseCharacter::Die);
}

void BaseCharacter::CollectWarnings(std::vector<std::string>& warnings) const {
    ReferenceChecks::Warn(Health, "Health", warnings);
    ReferenceChecks::Warn(MaxHealth, "MaxHealth", warnings);
    ReferenceChecks::Warn(_Armor, "_Armor", warnings);
    // The armour value is read only while armour is on; a shared flag may turn on at any time.
    if (!_Armor.IsConstant || _Armor.Constance) ReferenceChecks::Warn(_ArmorValue, "_ArmorValue", warnings);
    ReferenceChecks::Warn(_KnockBack, "_KnockBack", warnings);
}

void BaseCharacter::OnEnable() {
    Health.Value(MaxHealth.Value());
    _isAlive = true;
    AfterOnEnable();
}

void BaseCharacter::AfterOnEnable() {}

void BaseCharacter::Die() {
    OnDieAction.Invoke();
    OnDieEvent.InvokeIfSet();
    _isAlive = false;
}

void BaseCharacter::Damage(float _value) {
    if (!_isAlive) return;
    const float effective = Armor(_value);
    const float health = Health.Value() - effective;
    Health.Value(engine::Mathf::Clamp(health, 0.0f, MaxHealth.Value()));
    if (Health.Value() <= 0.0f) {
        Die();
    } else {
        OnDamageAction.Invoke();
        OnDamageEvent.InvokeIfSet();
    }
    if (_KnockBack.Value()) KnockBack();
}

void BaseCharacter::Heal(float _value) {
    if (!_isAlive) return;
    const float health = Health.Value() + _value;
    Health.Value(engine::Mathf::Clamp(health, 0.0f, MaxHealth.Value()));
    ShowHealPopText(_value);
}

// A value above 100 gives a negative damage, which heals (still within MaxHealth).
float BaseCharacter::Armor(float _input) const {
    if (!_Armor.Value()) return _input;
    return _input - _input * _ArmorValue.Value() / 100.0f;
}

void BaseCharacter::KnockBack() {
    Wait wait(kKnockBackTime);
    // The slide ends quietly if the character goes before the wait does.
    wait.OnWaitAction() += [body = engine::Ref<engine::Transform>(transform())] {
        if (engine::Transform* at = body.Get())
            at->Translate(0.0f, 0.0f, -kKnockBackSpeed * engine::Time::deltaTime(), engine::Space::Self);
    };
}

// Amounts in the shortest form that reads back the same float: 5 is "5", 2.5 is "2.5".
void BaseCharacter::ShowHealPopText(float _value) {
    ShowPopText(fmt::format("+{} HP", _value), engine::Color::green(),
                transform()->position() + engine::Vector3(0.0f, 1.5f, 0.0f));
}

void BaseCharacter::ShowDamagePopText(float _value) {
    ShowPopText(fmt::format("-{} DM", _value), engine::Color::red(),
                transform()->position() + engine::Vector3(0.0f, 1.0f, 0.0f));
}

}  // namespace QuorvelGameKit
