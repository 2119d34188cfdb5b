#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Work that repeats every so many seconds of frame time (a spawner's copies, the marker passes of
// a looping clip) can fall due many times in one frame: after a long frame, or every frame when
// the interval is shorter than a frame. It runs at most kMaxFiringsPerFrame times in a frame, and
// what is due beyond that is dropped rather than carried: an interval of 1e-10 s costs a hundred
// firings a frame, not a debt that grows every frame until memory runs out.
inline constexpr int32_t kMaxFiringsPerFrame = 100;

// Adds `frameTime` to `elapsed` (seconds since the last firing) and takes off it the firings now
// due. Answers how many (at most kMaxFiringsPerFrame) and leaves `elapsed` below one `interval`.
// An interval that is not a positive finite number fires nothing and leaves `elapsed` as it was;
// so does a frame time that is negative or not a number.
int32_t TakeDueFirings(float& elapsed, float interval, float frameTime);

// The settings check of every such component: one line when `interval` (the field `name`, in
// seconds) is positive but shorter than a frame at the application's target frame rate, saying
// that the component fires at most `mostPerFrame` times a frame and so falls behind.
void WarnIntervalBelowAFrame(std::string_view name, float interval, int32_t mostPerFrame,
                             std::vector<std::string>& warnings);

}  // namespace engine
