#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/BoolReference.h"
#include "kit/variables/BoolVariable.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/FloatVariable.h"
#include "kit/variables/IntVariable.h"
#include "kit/variables/StringVariable.h"

namespace QuorvelGameKit {

// Keeps a designer-chosen set of shared variables across restarts in its own file
// `<_SaveFileName>.json`. Entries are matched by position and binding, never by name. A bound
// variable is written as its instance id, which for a variable loaded from an asset file is the
// file's stable id, so the next run finds the same variable again; variables made at run time
// have ids of that run only. A file has one owner in a data folder: a store whose key another
// live store, or the GameManager's data pack ("GameData"), already uses is refused, with an
// error, and reads and writes nothing.
class GameData : public engine::Behaviour {
public:
    struct Data {
        struct Strings {
            std::string name;
            std::string value;
            std::string defaultValue;
            engine::PersistentRef<StringVariable> scriptable;
            void Reflect(engine::Reflector& r);
        };
        struct Floats {
            std::string name;
            float value = 0.0f;
            float defaultValue = 0.0f;
            engine::PersistentRef<FloatVariable> scriptable;
            void Reflect(engine::Reflector& r);
        };
        struct Ints {
            std::string name;
            int32_t value = 0;
            int32_t defaultValue = 0;
            engine::PersistentRef<IntVariable> scriptable;
            void Reflect(engine::Reflector& r);
        };
        struct Bools {
            std::string name;
            bool value = false;
            bool defaultValue = false;
            engine::PersistentRef<BoolVariable> scriptable;
            void Reflect(engine::Reflector& r);
        };

        std::vector<Strings> _StringList;
        std::vector<Floats> _FloatList;
        std::vector<Ints> _IntList;
        std::vector<Bools> _BoolList;

        void Reflect(engine::Reflector& r);
    };

    std::string _SaveFileName;
    Data _Data;
    BoolReference _AutoSaveLoad;
    FloatReference _AutoSaveInterval;
    engine::Event<> _OnAfterLoad;
    float _AutoSaveTang = 0.0f;

    // Puts the file's values into the bound variables; with no file, first writes one from the
    // entries' defaults. A file that cannot be read (nor its backup) counts as no file.
    void Load();
    // Copies every bound variable's stored value into its entry and writes the file.
    void Save();
    void DeleteSaveFile();

    void Start() override;
    void Update() override;
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void Reflect(engine::Reflector& r);

private:
    // Claims the file for this store; false when another owner has it.
    bool OwnsFile();
    // Sets every entry to its default and writes the file; false when it could not be written.
    bool NewFile();
    // Entries whose variable is gone (a file naming an asset this build lacks) are left out,
    // and reported once per load.
    void LoadHelper();
    void SaveHelper();
};

}  // namespace QuorvelGameKit
