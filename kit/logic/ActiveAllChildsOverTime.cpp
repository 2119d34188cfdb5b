/*
 * Runs a repeating timer that activates one child per expiry. Play arms it; Update adds up frame
 * time until _Delay is reached, then disarms it and, while a further child remains, advances
 * _currentIndex and arms it again.
 */
#include "kit/logic/ActiveAllChildsOverTime.h"

#include <cmath>

#include "engine/core/DueFirings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void ActiveAllChildsOverTime::Reflect(engine::Reflector& r) {
    r.Field("_Delay", _Delay);
    r.Field("_playing", _playing);
    r.Field("_currentTime", _currentTime);
    r.Field("_currentIndex", _currentIndex);
    r.Method("Play", &ActiveAllChildsOverTime::Play);
}

void ActiveAllChildsOverTime::CollectWarnings(std::vector<std::string>& warnings) const {
    ReferenceChecks::Warn(_Delay, "_Delay", warnings);
    if (_Delay.Mode == 0 && !_Delay.Advanced && std::isnan(_Delay.FloatValue))
        warnings.push_back("_Delay is NaN: no child is ever activated");
    if (ReferenceChecks::CanRead(_Delay)) engine::WarnIntervalBelowAFrame("_Delay", _Delay.Value(), 1, warnings);
    if (transform()->childCount() == 0) warnings.push_back("the object has no children: nothing is activated");
}

void ActiveAllChildsOverTime::OnEnable() { Play(); }

void ActiveAllChildsOverTime::Play() {
    // A call during a running wait changes nothing, so the time already counted is kept.
    if (_playing) return;
    // Time past the delay is not carried over: with a delay of 1 and frames of 0.4, the expiry
    // comes at 1.2 and the next count starts from 0.
    _currentTime = 0.0f;
    _playing = true;
}

void ActiveAllChildsOverTime::Update() {
    if (!_playing) return;
    _currentTime += engine::Time::deltaTime();
    // The negated >= also returns for a NaN delay, where a plain < would be false and let it
    // through.
    if (!ReferenceChecks::CanRead(_Delay) || !(_currentTime >= _Delay.Value())) return;
    engine::Transform* own = transform();
    const auto children = static_cast<int64_t>(own->childCount());
    if (_currentIndex >= 0 && _currentIndex < children)
        own->GetChild(static_cast<std::size_t>(_currentIndex))->gameObject()->SetActive(true);
    // Must be cleared before the Play call below, which returns at once while _playing is true.
    _playing = false;
    // The children are counted again: the activation may have changed them.
    if (_currentIndex >= 0 && int64_t{_currentIndex} + 1 < static_cast<int64_t>(own->childCount())) {
        // With three children the index goes 0, 1, 2 and stays at 2, because 2 + 1 < 3 fails.
        ++_currentIndex;
        Play();
    }
}

}  // namespace QuorvelGameKit
