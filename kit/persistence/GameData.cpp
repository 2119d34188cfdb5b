/*
 * Moves values between shared variables, the entry lists in _Data and one save file. Loading goes
 * from file to entries to variables, and saving goes the other way. Both must first pass the
 * ownership claim, so a refused store touches neither the file nor the variables. With
 * _AutoSaveLoad on, Start loads once and Update saves each time the counted time passes the
 * interval.
 */
#include "kit/persistence/GameData.h"

#include <fmt/format.h>

#include <optional>
#include <utility>

#include "engine/core/DueFirings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "kit/persistence/GameManager.h"
#include "kit/persistence/SaveLoad.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {
namespace {

// Runs `visit(entry)` over every entry, in the order strings, floats, ints, bools.
template <typename Visit>
void ForEachEntry(GameData::Data& data, Visit&& visit) {
    // Each list has its own entry type, so the visitor has to be a generic lambda or something
    // equally templated.
    for (auto& entry : data._StringList) visit(entry);
    for (auto& entry : data._FloatList) visit(entry);
    for (auto& entry : data._IntList) visit(entry);
    for (auto& entry : data._BoolList) visit(entry);
}

// The four entry structs share these member names, so a field added here must exist in each of
// them.
template <typename Entry>
void ReflectEntry(engine::Reflector& r, Entry& entry) {
    r.Field("name", entry.name);
    r.Field("value", entry.value);
    r.Field("defaultValue", entry.defaultValue);
    r.Field("scriptable", entry.scriptable);
}

template <typename Entry>
void WarnUnbound(const std::vector<Entry>& list, const char* listName, const char* variableType,
                 std::vector<std::string>& warnings) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!list[i].scriptable)
            warnings.push_back(fmt::format("_Data.{}[{}] ('{}') is bound to no {}: it is neither saved nor loaded",
                                           listName, i, list[i].name, variableType));
}

}  // namespace

void GameData::Data::Strings::Reflect(engine::Reflector& r) { ReflectEntry(r, *this); }
void GameData::Data::Floats::Reflect(engine::Reflector& r) { ReflectEntry(r, *this); }
void GameData::Data::Ints::Reflect(engine::Reflector& r) { ReflectEntry(r, *this); }
void GameData::Data::Bools::Reflect(engine::Reflector& r) { ReflectEntry(r, *this); }

void GameData::Data::Reflect(engine::Reflector& r) {
    r.Field("_StringList", _StringList);
    r.Field("_FloatList", _FloatList);
    r.Field("_IntList", _IntList);
    r.Field("_BoolList", _BoolList);
}

bool GameData::OwnsFile() {
    const engine::GameObject* object = gameObject();
    // The claim is made again at every call and its result is not remembered: the present owner
    // passes each time, and a key whose owner is gone can be taken over later. An invalid key
    // passes too, and the file call that follows reports it.
    return SaveLoad::Claim(_SaveFileName, *this,
                           fmt::format("the GameData of '{}'", object ? object->name() : std::string()));
}

void GameData::Load() {
    if (!OwnsFile()) return;
    std::optional<Data> loaded;
    // Exists is also true when only the backup is left, which gives Load the chance to restore it.
    if (SaveLoad::Exists(_SaveFileName)) loaded = SaveLoad::Load<Data>(_SaveFileName);
    // Read back what was written, as the next run will; when it could not be written, the
    // defaults in hand stand.
    if (!loaded && NewFile()) loaded = SaveLoad::Load<Data>(_SaveFileName);
    // The file's lists replace _Data whole, with their names, defaults and bindings and not just
    // their values.
    if (loaded) _Data = std::move(*loaded);
    // This runs even when nothing could be read: NewFile has then already set the entries to their
    // defaults, and those reach the variables.
    LoadHelper();
}

void GameData::Save() {
    if (!OwnsFile()) return;
    // Without this step the file would get the entries as the last load or save left them.
    SaveHelper();
    SaveLoad::Save(_Data, _SaveFileName);
}

// Also removes the backup, which would otherwise bring the deleted values back if the next
// file were ever unreadable.
void GameData::DeleteSaveFile() {
    // The entries and variables keep their values, so the next save creates the file again.
    if (OwnsFile()) SaveLoad::Delete(_SaveFileName);
}

bool GameData::NewFile() {
    // The reset comes before the write, so the defaults are in place even if the write fails.
    ForEachEntry(_Data, [](auto& entry) { entry.value = entry.defaultValue; });
    return SaveLoad::Save(_Data, _SaveFileName);
}

void GameData::LoadHelper() {
    int unbound = 0;
    ForEachEntry(_Data, [&unbound](auto& entry) {
        if (entry.scriptable)
            entry.scriptable->Value = entry.value;
        else
            ++unbound;
    });
    if (unbound > 0)
        engine::Log::Warning(
            "GameData '{}': {} entries name no loaded variable; their values stay in the file but reach no variable",
            _SaveFileName, unbound);
}

// The stored field, not a computed read: a variable that computes its value saves what it holds.
void GameData::SaveHelper() {
    ForEachEntry(_Data, [](auto& entry) {
        // An unbound entry keeps its value and goes back to the file unchanged.
        if (entry.scriptable) entry.value = entry.scriptable->Value;
    });
}

void GameData::Start() {
    if (_AutoSaveLoad.Value()) Load();
    // Fires even when loading is switched off or was refused, so listeners cannot take it as proof
    // that a file was read.
    _OnAfterLoad.Invoke();
}

void GameData::Update() {
    // Time spent with the flag off is not counted; the count resumes from where it stood.
    if (!_AutoSaveLoad.Value()) return;
    _AutoSaveTang += engine::Time::deltaTime();
    // The comparison is strict and the excess is dropped: with an interval of 1 and frames of 0.25
    // seconds, the fourth frame reaches 1.0 and does not save, the fifth reaches 1.25, saves and
    // starts again from 0.
    if (_AutoSaveTang > _AutoSaveInterval.Value()) {
        Save();
        _AutoSaveTang = 0.0f;
    }
}

void GameData::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!SaveLoad::IsValidKey(_SaveFileName))
        warnings.push_back(fmt::format("_SaveFileName '{}' cannot be a save key ({}): nothing can be saved or loaded",
                                       _SaveFileName, SaveLoad::KeyRule()));
    if (_SaveFileName == GameManager::kFileKey)
        warnings.push_back(
            fmt::format("_SaveFileName '{}' is the data pack's key: the GameManager owns {}.json, so "
                        "this store is refused at run time",
                        _SaveFileName, _SaveFileName));
    WarnUnbound(_Data._StringList, "_StringList", "StringVariable", warnings);
    WarnUnbound(_Data._FloatList, "_FloatList", "FloatVariable", warnings);
    WarnUnbound(_Data._IntList, "_IntList", "IntVariable", warnings);
    WarnUnbound(_Data._BoolList, "_BoolList", "BoolVariable", warnings);
    // Each setting is tested with CanRead before its Value() is asked for, and the interval
    // matters only while automatic saving is on.
    if (ReferenceChecks::CanRead(_AutoSaveLoad) && _AutoSaveLoad.Value() && ReferenceChecks::CanRead(_AutoSaveInterval))
        engine::WarnIntervalBelowAFrame("_AutoSaveInterval", _AutoSaveInterval.Value(), 1, warnings);
}

void GameData::Reflect(engine::Reflector& r) {
    r.Field("_SaveFileName", _SaveFileName);
    r.Field("_Data", _Data);
    r.Field("_AutoSaveLoad", _AutoSaveLoad);
    r.Field("_AutoSaveInterval", _AutoSaveInterval);
    r.Field("_OnAfterLoad", _OnAfterLoad);
    r.Field("_AutoSaveTang", _AutoSaveTang);
    r.Method("Load", &GameData::Load);
    r.Method("Save", &GameData::Save);
    r.Method("DeleteSaveFile", &GameData::DeleteSaveFile);
}

}  // namespace QuorvelGameKit
