#pragma once

#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/reflection/Reflector.h"

namespace engine {
class Collider2D;
}

namespace QuorvelGameKit {

// The base of the kit's action components. Editor flags choose the moments at which the work
// runs; a derived component registers its work once, in AfterAwake, on _OnAllAction (or on one
// of the specific callbacks), and at every ticked moment the base runs the moment's own callback
// and then _OnAllAction.
//
// - Creation (Awake): with _OnStart, _OnStarAction alone runs: _OnAllAction does not, and work
//   registered in AfterAwake is not there yet. Then, with _OnDamage or _onDie and a
//   BaseCharacter on the same object, the character's OnDamageAction / OnDieAction get a
//   callback that runs _OnDamageAction / _OnDieAction and then _OnAllAction. These hooks are made
//   once, here: a character added later is not hooked, and the hooks stay for the component's
//   life. Last comes AfterAwake.
// - Every frame, activation, deactivation and each 2D trigger contact's begin, end and
//   continuation run their callback and _OnAllAction when their flag is set. A contact with a
//   collider whose object has an IHurtable component (the player) also runs the player variants
//   on begin and end, after the general ones: with both flags set such a contact runs
//   _OnAllAction twice.
//
// A derived component that overrides one of these moments itself replaces the base's handling of
// it, so the base's flag for that moment has no effect there. A derived component must not
// override Awake: the creation moment belongs to the base, and its own creation work goes in
// AfterAwake.
//
// Every CommenEvents is in the per-frame list, whether or not _OnUpdate is set.
class CommenEvents : public engine::Behaviour {
public:
    bool _OnStart = false;
    bool _OnUpdate = false;
    bool _OnEnable = false;
    bool _OnDisable = false;
    bool _OnDamage = false;
    bool _onDie = false;
    bool _onTrigger2DEnter = false;
    bool _onTrigger2DExit = false;
    bool _onTrigger2DStay = false;
    bool _OnPlayerTrigger2DEnter = false;
    bool _OnPlayerTrigger2dExit = false;

    engine::Action<> _OnStarAction;
    engine::Action<> _OnUpdateAction;
    engine::Action<> _OnEnableAction;
    engine::Action<> _OnDisableAction;
    engine::Action<> _OnDamageAction;
    engine::Action<> _OnDieAction;
    engine::Action<> _OnTrigger2DEnterAction;
    engine::Action<> _OnTrigger2DExitAction;
    engine::Action<> _OnTrigger2DStayAction;
    engine::Action<> _OnPlayerTrigger2DEnterAction;
    engine::Action<> _OnPlayerTrigger2dExitAction;
    engine::Action<> _OnAllAction;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;

    // Called at the end of the creation moment; does nothing here.
    virtual void AfterAwake();

private:
    static bool IsPlayer(const engine::Collider2D* other);
    void RunDamage();
    void RunDie();
};

}  // namespace QuorvelGameKit
