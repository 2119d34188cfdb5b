#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// Holds the selected level number, the one piece of progress that survives a restart. It keeps
// it in the game's data pack under "LevelManager" (as the compact JSON of DataClass), stores it
// there right before every save of the pack, and reads it back on creation.
class LevelManager : public engine::Behaviour {
public:
    static constexpr const char* kDataKey = "LevelManager";

    struct DataClass {
        int32_t _LevelNumber = 0;

        void Reflect(engine::Reflector& r);
    };

    static inline engine::Ref<LevelManager> LocalInstance;

    DataClass _Data;

    // The live manager; made (on a new scene object "LevelManager", kept across scene loads,
    // together with the game manager when that does not exist yet) when there is none.
    static LevelManager* _Instance();

    void Init();

    // Writing does not save: the pack takes the number at its next save.
    int32_t SelectedLevel();
    void SelectedLevel(int32_t value);

    void Reflect(engine::Reflector& r);

private:
    void Load();
    void Save();

    // False until Load has filled _Data.
    bool loaded_ = false;
};

}  // namespace QuorvelGameKit
