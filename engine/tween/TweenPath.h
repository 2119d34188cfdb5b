#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine::tween {

// A smooth curve through every point of a path (Catmull-Rom, with the ends continued straight
// on), walked by distance: Evaluate(s) is the point a fraction s of the curve's length along
// it, so a path tween at constant progress moves at constant speed. Evaluate(0) and Evaluate(1)
// are exactly the first and last points, and every point in between lies on the curve.
class TweenPath {
public:
    // Reuses the buffers of an earlier path; an empty list makes an empty path.
    void Build(const std::vector<Vector3>& points);

    bool empty() const { return points_.empty(); }
    std::size_t pointCount() const { return points_.size(); }
    float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    // How far along the curve point `index` lies.
    float LengthAtPoint(std::size_t index) const;

    Vector3 Evaluate(float s) const;

    // Samples of each segment kept for walking by distance.
    static constexpr int kSamplesPerSegment = 64;

private:
    // Point `u` in [0, 1] of the segment from point `segment` to the next.
    Vector3 OnSegment(std::size_t segment, float u) const;
    Vector3 Control(std::ptrdiff_t index) const;

    std::vector<Vector3> points_;
    // The length of the curve up to each sample: kSamplesPerSegment per segment, plus the end.
    std::vector<float> lengths_;
};

}  // namespace engine::tween
