#pragma once

#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "kit/persistence/DataPack.h"

namespace QuorvelGameKit {

// Owns the game's one data pack: loads it from GameData.json when first needed, and writes it
// back every 10 seconds (plus one frame) after letting its listeners store their state in it.
// It saves the same way once more when its world ends (the app loop stopped after
// Application::Quit or a closed window, a headless run used up its frames), so a change made in
// the last period before a normal quit is kept. Created on first use by _Instance(), never by
// registration: a GameManager placed in a scene by hand is not the instance, and does nothing.
class GameManager : public engine::Behaviour {
public:
    static constexpr const char* kFileKey = "GameData";
    static constexpr float kSavePeriod = 10.0f;

    static inline engine::Ref<GameManager> LocalInstance;

    DataPack _Data;
    // Invoked right before every periodic save, and before the save at the end of the world.
    engine::Action<> _BeforSave;
    float _tang = 0.0f;

    // The live manager; made (on a new scene object "GameManager", kept across scene loads)
    // when there is none.
    static GameManager* _Instance();

    void Init();
    void Update() override;

    void Reflect(engine::Reflector& r);

private:
    class WorldEndSave;

    // A file that cannot be read gives an empty pack (see SaveLoad::Load for what is kept).
    void Load();
    void Save();
    // The listeners store their state, then the pack is written.
    void SaveWithListeners();
    void SaveWhenTheWorldEnds();
};

}  // namespace QuorvelGameKit
