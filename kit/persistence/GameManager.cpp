#include "kit/persistence/GameManager.h"

#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "kit/persistence/SaveLoad.h"

namespace QuorvelGameKit {

GameManager* GameManager::_Instance() {
    if (!LocalInstance) {
        engine::GameObject* object = engine::GameObject::Create("GameManager");
        GameManager* manager = object->AddComponent<GameManager>();
        LocalInstance = manager;
        manager->Init();
    }
    return LocalInstance.Get();
}

void GameManager::Init() {
    Load();
    DontDestroyOnLoad(gameObject());
}

void GameManager::Load() {
    std::optional<DataPack> loaded;
    if (SaveLoad::Exists(kFileKey)) loaded = SaveLoad::Load<DataPack>(kFileKey);
    _Data = loaded ? std::move(*loaded) : DataPack();
}

void GameManager::Save() { SaveLoad::Save(_Data, kFileKey); }

// The frame that finds the period full saves instead of counting, so saves come one period
// plus one frame apart. A manager that is not the instance (one placed in a scene by hand)
// never loaded the file, so its pack must not overwrite it.
void GameManager::Update() {
    if (LocalInstance.Get() != this) return;
    if (_tang < kSavePeriod) {
        _tang += engine::Time::deltaTime();
        return;
    }
    _BeforSave.Invoke();
    Save();
    _tang = 0.0f;
}

void GameManager::Reflect(engine::Reflector& r) {
    r.Field("_Data", _Data);
    r.Field("_tang", _tang);
}

}  // namespace QuorvelGameKit
