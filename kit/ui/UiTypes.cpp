#include "kit/ui/UiTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "kit/ui/UiBehaviourEvents.h"
#include "kit/ui/UiButton.h"
#include "kit/ui/UiButtonCombo.h"
#include "kit/ui/UiButtonSelectManager.h"
#include "kit/ui/UiTouchBehaviourEvents.h"
#include "kit/ui/UiTouchButton.h"

namespace QuorvelGameKit {

void RegisterUiKitTypes(engine::TypeRegistry& registry) {
    registry.RegisterComponent<UiBehaviourEvents>("UiBehaviourEvents");
    registry.RegisterComponent<UiTouchBehaviourEvents>("UiTouchBehaviourEvents");
    registry.RegisterComponent<UiButton>("UiButton");
    registry.RegisterComponent<UiTouchButton>("UiTouchButton");
    registry.RegisterComponent<UiButtonCombo>("UiButtonCombo");
    registry.RegisterComponent<UiButtonSelectManager>("UiButtonSelectManager");
}

}  // namespace QuorvelGameKit
