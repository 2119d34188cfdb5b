#include "game/GameTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "game/ActiveSelectedLevelChild.h"
#include "game/AdsActions.h"
#include "game/ApplovinAds.h"
#include "game/FinishTrigger.h"
#include "game/GAInit.h"
#include "game/InputButtonEvents.h"
#include "game/LevelActions.h"
#include "game/LevelButton.h"
#include "game/LevelFinishTrigger.h"
#include "game/LevelManager.h"
#include "game/LevelNumberLabel.h"
#include "game/Quite.h"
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
    registry.RegisterComponent<Scooter>("Scooter");
    registry.RegisterComponent<WindowManager>("WindowManager");
    registry.RegisterComponent<WindowActions>("WindowActions");
    registry.RegisterComponent<FinishTrigger>("FinishTrigger");
    registry.RegisterComponent<LevelFinishTrigger>("LevelFinishTrigger");
    registry.RegisterComponent<SceneActions>("SceneActions");
    registry.RegisterComponent<Quite>("Quite");
    registry.RegisterComponent<SetResolution>("SetResolution");
    registry.RegisterComponent<LevelManager>("LevelManager");
    registry.RegisterComponent<LevelButton>("LevelButton");
    registry.RegisterComponent<ActiveSelectedLevelChild>("ActiveSelectedLevelChild");
    registry.RegisterComponent<LevelActions>("LevelActions");
    registry.RegisterComponent<ApplovinAds>("ApplovinAds");
    registry.RegisterComponent<GAInit>("GAInit");
    registry.RegisterComponent<AdsActions>("AdsActions");
    registry.RegisterComponent<SideCamera>("SideCamera");
    registry.RegisterComponent<LevelNumberLabel>("LevelNumberLabel");
    registry.RegisterComponent<InputButtonEvents>("InputButtonEvents");
}
