#include "kit/persistence/GameManager.h"

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "kit/persistence/SaveLoad.h"

namespace QuorvelGameKit {

// The one hook that every normal end of a run passes through: the world's shutdown, while all
// of its objects (the pack's listeners among them) are still alive. A crash never gets here.
class GameManager::WorldEndSave final : public engine::WorldSystem {
public:
    // The manager made in this world; it saves only while it is still the instance.
    engine::Ref<GameManager> manager;

    void OnWorldShutdown() override {
        GameManager* live = manager.Get();
        if (live && LocalInstance.Get() == live) live->SaveWithListeners();
    }
};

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
    SaveWhenTheWorldEnds();
}

// One hook per world, taken over by a manager made again after the first was destroyed.
void GameManager::SaveWhenTheWorldEnds() {
    engine::World& world = engine::World::Current();
    WorldEndSave* hook = world.GetSystem<WorldEndSave>();
    if (!hook) {
        auto made = std::make_unique<WorldEndSave>();
        hook = made.get();
        world.AddSystem(std::move(made));
    }
    hook->manager = this;
}

namespace {
constexpr const char* kOwnerDescription = "the GameManager's data pack";
}

void GameManager::Load() {
    if (!SaveLoad::Claim(kFileKey, *this, kOwnerDescription)) return;
    std::optional<DataPack> loaded;
    if (SaveLoad::Exists(kFileKey)) loaded = SaveLoad::Load<DataPack>(kFileKey);
    _Data = loaded ? std::move(*loaded) : DataPack();
}

void GameManager::Save() {
    if (SaveLoad::Claim(kFileKey, *this, kOwnerDescription)) SaveLoad::Save(_Data, kFileKey);
}

void GameManager::SaveWithListeners() {
    _BeforSave.Invoke();
    Save();
}

// The frame that finds the period full saves instead of counting, so saves come one period
// plus one frame apart. A manager that is not the instance (one placed in a scene by hand)
// never loaded the file, so its pack must not overwrite it.
void GameManager::Update() {
    if (LocalInstance.Get() != this) return;
    if (_tang < kSavePeriod) {
        _tang += engine::Time::deltaTime();
        return;
    }
    SaveWithListeners();
    _tang = 0.0f;
}

void GameManager::Reflect(engine::Reflector& r) {
    r.Field("_Data", _Data);
    r.Field("_tang", _tang);
}

}  // namespace QuorvelGameKit
