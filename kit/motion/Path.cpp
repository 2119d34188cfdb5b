/*
 * Reflects the path's points and warns of a list too short or a point that is not finite.
 */
#include "kit/motion/Path.h"

#include <fmt/format.h>

#include "kit/motion/MotionChecks.h"

namespace QuorvelGameKit {

void Path::Reflect(engine::Reflector& r) { r.Field("Points", Points); }

void Path::CollectWarnings(std::vector<std::string>& warnings) const {
    // An empty list gets this warning alone.
    if (Points.size() < 2)
        warnings.push_back(fmt::format("Points holds {} point(s): a path needs at least 2", Points.size()));
    for (std::size_t i = 0; i < Points.size(); ++i)
        if (!MotionChecks::Finite(Points[i])) warnings.push_back(fmt::format("Points[{}] is not a finite point", i));
}

}  // namespace QuorvelGameKit
