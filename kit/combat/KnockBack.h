#pragma once

#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"
#include "kit/events/CommenEvents.h"

namespace QuorvelGameKit {

// A push-back at every moment its event flags choose: the object slides backwards along its own
// z axis at 50 units per second for 0.5 s, then `_OnKnockBackFinish` is raised. The slide runs on
// its timer to the end even if the component is deactivated meanwhile; it stops quietly if the
// object is destroyed.
class KnockBack : public CommenEvents {
public:
    engine::Event<> _OnKnockBackFinish;

    void AfterAwake() override;
    void _KnockBack();

    void Reflect(engine::Reflector& r);

private:
    void Finish();
};

}  // namespace QuorvelGameKit
