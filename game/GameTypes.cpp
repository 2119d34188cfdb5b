/*
 * Hands the game's component classes to the engine's type registry, one call per class. The calls
 * carry no field or method lists: a class such as Scooter names these in its own Reflect, so a new
 * field there needs no change here, while a new component class needs its header and its own line.
 */
#include "game/GameTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "game/ActiveSelectedLevelChild.h"
#include "game/AdsActions.h"
#include "game/ApplovinAds.h"
#include "game/FinishTrigger.h"
#include "game/GAInit.h"
#include "game/GameOverActions.h"
#include "game/InputButtonEvents.h"
#include "game/LevelActions.h"
#include "game/LevelButton.h"
#include "game/LevelFinishTrigger.h"
#include "game/LevelManager.h"
#include "game/LevelNumberLabel.h"
#include "game/Quite.h"
#include "game/RideClock.h"
#include "game/SceneActions.h"
#include "game/Scooter.h"
#include "game/SetResolution.h"
#include "game/SideCamera.h"
#include "game/WindowActions.h"
#include "game/WindowManager.h"

// Records and enumerations (WindowManager.WindowDataClass and .WindowTypeEnum,
// LevelManager.DataClass, SetResolution.ScreenResolutionEnum) are described through the fields
// of these components.
void RegisterGameTypes(engine::TypeRegistry& registry) {
    using namespace QuorvelGameKit;
    // The using directive lets kit classes such as WindowManager stand unqualified beside global
    // ones such as Scooter.
    registry.RegisterComponent<Scooter>();
    registry.RegisterComponent<WindowManager>();
    registry.RegisterComponent<WindowActions>();
    registry.RegisterComponent<FinishTrigger>();
    // Reacts to 2D contacts with an empty handler; FinishTrigger above is the one that answers 3D
    // contacts.
    registry.RegisterComponent<LevelFinishTrigger>();
    registry.RegisterComponent<SceneActions>();
    registry.RegisterComponent<Quite>();
    registry.RegisterComponent<SetResolution>();
    registry.RegisterComponent<LevelManager>();
    registry.RegisterComponent<LevelButton>();
    registry.RegisterComponent<ActiveSelectedLevelChild>();
    registry.RegisterComponent<LevelActions>();
    registry.RegisterComponent<ApplovinAds>();
    registry.RegisterComponent<GAInit>();
    registry.RegisterComponent<AdsActions>();
    registry.RegisterComponent<SideCamera>();
    registry.RegisterComponent<LevelNumberLabel>();
    registry.RegisterComponent<InputButtonEvents>();
    registry.RegisterComponent<GameOverActions>();
    registry.RegisterComponent<RideClock>();
}
