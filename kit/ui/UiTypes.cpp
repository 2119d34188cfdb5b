/*
 * Registers the UI kit's component types with the registry it is given, one call for each class,
 * and keeps no state of its own. A component class added to the kit needs both its include and its
 * line here to be registered by this function.
 */
#include "kit/ui/UiTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "kit/ui/FadeIn.h"
#include "kit/ui/UiBehaviourEvents.h"
#include "kit/ui/UiButton.h"
#include "kit/ui/UiButtonCombo.h"
#include "kit/ui/UiButtonPop.h"
#include "kit/ui/UiButtonSelectManager.h"
#include "kit/ui/UiMoveWorldObject.h"
#include "kit/ui/UiPointsBar.h"
#include "kit/ui/UiProgressBar.h"
#include "kit/ui/UiRotateWorldObject.h"
#include "kit/ui/UiTextChangeEffect.h"
#include "kit/ui/UiTextPanelPop.h"
#include "kit/ui/UiTextShow.h"
#include "kit/ui/UiTouchBehaviourEvents.h"
#include "kit/ui/UiTouchButton.h"
#include "kit/ui/WorldToScreenPosition.h"

namespace QuorvelGameKit {

// RegisterComponent is a template that takes the class itself, which is why the component headers
// are included here and callers need only UiTypes.h.
void RegisterUiKitTypes(engine::TypeRegistry& registry) {
    registry.RegisterComponent<UiBehaviourEvents>();
    registry.RegisterComponent<UiTouchBehaviourEvents>();
    registry.RegisterComponent<UiTextPanelPop>();
    registry.RegisterComponent<UiButtonPop>();
    registry.RegisterComponent<UiButton>();
    // Derives from UiTouchBehaviourEvents, which is already registered at this point; keep the
    // base first when moving lines.
    registry.RegisterComponent<UiTouchButton>();
    registry.RegisterComponent<UiButtonCombo>();
    registry.RegisterComponent<UiButtonSelectManager>();
    registry.RegisterComponent<UiTextShow>();
    registry.RegisterComponent<UiTextChangeEffect>();
    registry.RegisterComponent<UiPointsBar>();
    registry.RegisterComponent<UiProgressBar>();
    registry.RegisterComponent<FadeIn>();
    registry.RegisterComponent<WorldToScreenPosition>();
    registry.RegisterComponent<UiMoveWorldObject>();
    registry.RegisterComponent<UiRotateWorldObject>();
}

}  // namespace QuorvelGameKit
