#include "game/LevelManager.h"

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serialization/SaveJson.h"
#include "kit/persistence/GameManager.h"
#include "kit/persistence/SaveLoad.h"

namespace QuorvelGameKit {

void LevelManager::DataClass::Reflect(engine::Reflector& r) { r.Field("_LevelNumber", _LevelNumber); }

LevelManager* LevelManager::_Instance() {
    if (!LocalInstance) {
        engine::GameObject* object = engine::GameObject::Create("LevelManager");
        LevelManager* manager = object->AddComponent<LevelManager>();
        LocalInstance = manager;
        manager->Init();
    }
    return LocalInstance.Get();
}

// The save listener is added once, here: from now on every save of the pack carries the number.
void LevelManager::Init() {
    Load();
    GameManager::_Instance()->_BeforSave += engine::Bind(this, &LevelManager::Save);
    DontDestroyOnLoad(gameObject());
}

int32_t LevelManager::SelectedLevel() {
    if (!loaded_) Load();
    return _Data._LevelNumber;
}

void LevelManager::SelectedLevel(int32_t value) {
    if (!loaded_) Load();
    _Data._LevelNumber = value;
}

// A stored text that is not the record gives a new record, as if nothing had been stored; the
// file that held it is kept aside before the next save replaces it.
void LevelManager::Load() {
    const std::optional<std::string> stored = GameManager::_Instance()->_Data.Get(kDataKey);
    _Data = DataClass{};
    if (stored) {
        std::string error;
        if (!engine::SaveJson::ReadInto(*stored, _Data, &error)) {
            engine::Log::Warning("the stored level ({}) cannot be read: {}; starting at level 0", kDataKey, error);
            SaveLoad::KeepBeforeNextSave(GameManager::kFileKey);
        }
    }
    loaded_ = true;
}

void LevelManager::Save() { GameManager::_Instance()->_Data.Set(kDataKey, engine::SaveJson::Write(_Data)); }

void LevelManager::Reflect(engine::Reflector& r) { r.Field("_Data", _Data); }

}  // namespace QuorvelGameKit
