/*
 * Builds a curve through a list of points and finds places on it by distance. Build measures the
 * curve once into a table of running lengths; Evaluate searches that table for the wanted length,
 * turns the hit into a segment and a position within it, and has OnSegment compute the point.
 * Build must run before the other methods have anything but an empty path to answer for.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace engine::tween {

void TweenPath::Build(const std::vector<Vector3>& points) {
    points_.assign(points.begin(), points.end());
    lengths_.clear();
    if (points_.empty()) return;
    // Needs the empty test above, as 0 - 1 would wrap round to a huge count.
    const std::size_t segments = points_.size() - 1;
    lengths_.reserve(segments * kSamplesPerSegment + 1);
    lengths_.push_back(0.0f);
    float total = 0.0f;
    for (std::size_t segment = 0; segment < segments; ++segment) {
        Vector3 previous = points_[segment];
        for (int sample = 1; sample <= kSamplesPerSegment; ++sample) {
            // The last sample takes the point itself, so rounding in the curve formula cannot
            // shift it.
            const Vector3 at = sample == kSamplesPerSegment
                                   ? points_[segment + 1]
                                   : OnSegment(segment, static_cast<float>(sample) / kSamplesPerSegment);
            total += Vector3::Distance(previous, at);
            lengths_.push_back(total);
            previous = at;
        }
    }
}

float TweenPath::LengthAtPoint(std::size_t index) const {
    if (lengths_.empty()) return 0.0f;
    // Three points give 129 lengths, and point 1 sits at entry 64; an index past the end gets the
    // full length.
    return lengths_[std::min(index * kSamplesPerSegment, lengths_.size() - 1)];
}

Vector3 TweenPath::Evaluate(float s) const {
    if (points_.empty()) return Vector3::zero();
    if (s <= 0.0f || points_.size() == 1) return points_.front();
    if (s >= 1.0f) return points_.back();
    const float wanted = s * length();
    // The first sample at or beyond the wanted length; the one before it is below.
    const auto above = std::lower_bound(lengths_.begin() + 1, lengths_.end(), wanted);
    if (above == lengths_.end()) return points_.back();
    const std::size_t index = static_cast<std::size_t>(above - lengths_.begin());
    const float before = lengths_[index - 1];
    const float span = *above - before;
    // The span is 0 when all points coincide, and dividing by it would give NaN.
    const float within = span > 0.0f ? (wanted - before) / span : 0.0f;
    // Entry 65 closes the first sample step of segment 1: 64 / 64 is 1, with remainder 0.
    const std::size_t segment = (index - 1) / kSamplesPerSegment;
    const float sample = static_cast<float>((index - 1) % kSamplesPerSegment);
    return OnSegment(segment, (sample + within) / kSamplesPerSegment);
}

Vector3 TweenPath::Control(std::ptrdiff_t index) const {
    const auto count = static_cast<std::ptrdiff_t>(points_.size());
    // Beyond the ends the path runs on straight, mirroring its neighbour.
    if (index < 0) return points_[0] * 2.0f - points_[std::min<std::ptrdiff_t>(1, count - 1)];
    // Points at 0 and 10 continue to 20, which keeps a two-point path straight and evenly paced.
    // The max lets a single point mirror itself.
    if (index >= count) return points_[count - 1] * 2.0f - points_[std::max<std::ptrdiff_t>(count - 2, 0)];
    return points_[index];
}

Vector3 TweenPath::OnSegment(std::size_t segment, float u) const {
    const auto i = static_cast<std::ptrdiff_t>(segment);
    const Vector3 p0 = Control(i - 1);
    const Vector3 p1 = Control(i);
    const Vector3 p2 = Control(i + 1);
    const Vector3 p3 = Control(i + 2);
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

}  // namespace engine::tween
