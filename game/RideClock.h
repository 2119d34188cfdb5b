#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/IntReference.h"

// The numbers of a ride, written into shared values that the HUD shows (UiTextShow):
// - at every activation: _LevelNumber = the selected level + 1 (the level as players count it),
//   _RideTime = 0, and _BestTime = this level's best finished time from the data pack (0 when
//   the level was never finished);
// - every frame until the scooter stops at the finish: _RideTime += the frame time;
// - in the frame it finds the scooter stopped: when the ride beat the best (or there was none),
//   _BestTime = _RideTime, written into the data pack entry "BestTime<level>" (the level from 0),
//   which the game's periodic save and the save at quitting bring to GameData.json.
// A reference that names a shared variable that is not set is left alone.
class RideClock : public engine::Behaviour {
public:
    QuorvelGameKit::IntReference _LevelNumber;
    QuorvelGameKit::FloatReference _RideTime;  // seconds
    QuorvelGameKit::FloatReference _BestTime;  // seconds; 0: none yet

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void OnEnable() override;
    void Update() override;

    // The data pack key of a level's best time: "BestTime0" for the first level.
    static std::string BestTimeKey(int32_t level);
    // A level's best time in the data pack; 0 when none is kept, or the entry is not a
    // positive finite number.
    static float StoredBestTime(int32_t level);

private:
    bool riding_ = false;
};
