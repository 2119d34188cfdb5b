#include "kit/ui/UiTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "kit/ui/UiBehaviourEvents.h"
#include "kit/ui/UiButton.h"
#include "kit/ui/UiButtonCombo.h"
#include "kit/ui/UiButtonPop.h"
#include "kit/ui/UiButtonSelectManager.h"
#include "kit/ui/UiTextPanelPop.h"
#include "kit/ui/UiTouchBehaviourEvents.h"
#include "kit/ui/UiTouchButton.h"

namespace QuorvelGameKit {

void RegisterUiKitTypes(engine::TypeRegistry& registry) {
    registry.RegisterComponent<UiBehaviourEvents>();
    registry.RegisterComponent<UiTouchBehaviourEvents>();
    registry.RegisterComponent<UiTextPanelPop>();
    registry.RegisterComponent<UiButtonPop>();
    registry.RegisterComponent<UiButton>();
    registry.RegisterComponent<UiTouchButton>();
    registry.RegisterComponent<UiButtonCombo>();
    registry.RegisterComponent<UiButtonSelectManager>();
}

}  // namespace QuorvelGameKit
