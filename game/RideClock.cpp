/*
 * Times a ride by adding up frame times in a shared value and compares the total with the level's
 * stored best. OnEnable resets the values and arms the clock; Update counts until the scooter's
 * stop flag is set, then disarms it and settles the best time. Times are stored as text under keys
 * that count levels from 0, while the shown number counts from 1.
 */
#include "game/RideClock.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Time.h"
#include "game/LevelManager.h"
#include "game/Scooter.h"
#include "kit/persistence/GameManager.h"
#include "kit/variables/ReferenceChecks.h"

namespace {

// A constant reference can be written without a variable; otherwise the variable must be set.
bool CanWrite(const QuorvelGameKit::IntReference& reference) { return reference.IsConstant || reference.Variable; }

}  // namespace

void RideClock::Reflect(engine::Reflector& r) {
    r.Field("_LevelNumber", _LevelNumber);
    r.Field("_RideTime", _RideTime);
    r.Field("_BestTime", _BestTime);
}

void RideClock::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!CanWrite(_LevelNumber)) warnings.push_back("_LevelNumber writes an IntVariable that is not set");
    if (!QuorvelGameKit::ReferenceChecks::CanWrite(_RideTime))
        warnings.push_back("_RideTime writes a FloatVariable that is not set");
    if (!QuorvelGameKit::ReferenceChecks::CanWrite(_BestTime))
        warnings.push_back("_BestTime writes a FloatVariable that is not set");
}

std::string RideClock::BestTimeKey(int32_t level) { return fmt::format("BestTime{}", level); }

float RideClock::StoredBestTime(int32_t level) {
    const std::optional<std::string> stored = QuorvelGameKit::GameManager::_Instance()->_Data.Get(BestTimeKey(level));
    if (!stored) return 0.0f;
    char* end = nullptr;
    const float seconds = std::strtof(stored->c_str(), &end);
    // The whole text must be a number: "12.5" ends at the terminator and counts, "12.5s" stops at
    // the s and gives 0, and an empty text leaves end at its start.
    const bool whole = end && *end == '\0' && end != stored->c_str();
    return whole && std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

void RideClock::OnEnable() {
    const int32_t level = QuorvelGameKit::LevelManager::_Instance()->SelectedLevel();
    // The largest level has no number one past it: it shows as itself.
    if (CanWrite(_LevelNumber)) _LevelNumber.Value(level == std::numeric_limits<int32_t>::max() ? level : level + 1);
    if (QuorvelGameKit::ReferenceChecks::CanWrite(_RideTime)) _RideTime.Value(0.0f);
    if (QuorvelGameKit::ReferenceChecks::CanWrite(_BestTime)) _BestTime.Value(StoredBestTime(level));
    riding_ = true;
}

void RideClock::Update() {
    // Without a writable _RideTime nothing is measured, so no best time is stored either.
    if (!riding_ || !QuorvelGameKit::ReferenceChecks::CanWrite(_RideTime)) return;
    const Scooter* scooter = Scooter::_instance.Get();
    // With no scooter the clock keeps running.
    if (!scooter || !scooter->_stop) {
        _RideTime.Value(_RideTime.Value() + engine::Time::deltaTime());
        return;
    }
    // Cleared before the comparison, so a ride is settled once until the next activation.
    riding_ = false;
    const float ride = _RideTime.Value();
    // Read at the stop, not remembered from OnEnable: the time goes to the level selected in this
    // frame.
    const int32_t level = QuorvelGameKit::LevelManager::_Instance()->SelectedLevel();
    const float best = StoredBestTime(level);
    // A tie keeps the old entry. With a best of 40, a ride of 42.5 returns here and one of 38 is
    // stored as "38".
    if (best > 0.0f && best <= ride) return;
    QuorvelGameKit::GameManager::_Instance()->_Data.Set(BestTimeKey(level), fmt::format("{}", ride));
    if (QuorvelGameKit::ReferenceChecks::CanWrite(_BestTime)) _BestTime.Value(ride);
}
