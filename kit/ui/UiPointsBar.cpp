/*
 * Keeps a row of icon copies in step with a point count. Update compares the count with
 * _deltaCurrent, and only a difference leads to Rebuild, which throws out the whole row and makes
 * it afresh. References are tested with CanRead before their values are read.
 */
#include "kit/ui/UiPointsBar.h"

#include <fmt/format.h>

#include <cmath>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void UiPointsBar::Reflect(engine::Reflector& r) {
    r.Field("_PointPrefab", _PointPrefab);
    r.Field("_CurrentPoints", _CurrentPoints);
    r.Field("_Offset", _Offset);
    r.Field("_deltaCurrent", _deltaCurrent);
}

// The count is checked only where reading it draws no random number.
void UiPointsBar::CollectWarnings(std::vector<std::string>& warnings) const {
    ReferenceChecks::Warn(_PointPrefab, "_PointPrefab", true, warnings);
    ReferenceChecks::Warn(_CurrentPoints, "_CurrentPoints", warnings);
    if (_CurrentPoints.Advanced || !ReferenceChecks::CanRead(_CurrentPoints)) return;
    const float points = _CurrentPoints.Value();
    if (!std::isfinite(points))
        warnings.push_back(fmt::format("_CurrentPoints reads {}, which counts as 0 points", points));
    else if (points > static_cast<float>(kMaxPoints))
        warnings.push_back(fmt::format("_CurrentPoints reads {}; a row shows at most {} icons", points, kMaxPoints));
}

// NaN is unequal even to itself, so without this a NaN count would differ from _deltaCurrent in
// every frame and rebuild the row each time.
float UiPointsBar::Counted(float value) { return std::isfinite(value) ? value : 0.0f; }

void UiPointsBar::Update() {
    if (!ReferenceChecks::CanRead(_CurrentPoints)) return;
    if (Counted(_CurrentPoints.Value()) == _deltaCurrent) return;
    Rebuild();
    _deltaCurrent = Counted(_CurrentPoints.Value());
}

// The old icons go at the end of the frame, so they are still children while the new ones are
// added: only the first `old` children are destroyed. Each pass reads the count anew.
void UiPointsBar::Rebuild() {
    engine::Transform* row = transform();
    const std::size_t old = row->childCount();
    for (std::size_t i = 0; i < old; ++i) Destroy(row->GetChild(i)->gameObject());

    engine::GameObject* point = ReferenceChecks::CanRead(_PointPrefab) ? _PointPrefab.Value().Get() : nullptr;
    // Without a prefab the old icons still go, and as Update then stores the count, the row stays
    // empty until the count changes.
    if (!point) return;
    int i = 0;
    while (Counted(_CurrentPoints.Value()) > static_cast<float>(i)) {
        // A count of exactly 1000 ends the loop by its own condition and logs nothing; 1000.5
        // still exceeds i = 1000, so it comes here and stops.
        if (i == kMaxPoints) {
            if (!capLogged_)
                engine::Log::Warning("UiPointsBar on \"{}\": more than {} points; the row shows {}",
                                     gameObject()->name(), kMaxPoints, kMaxPoints);
            capLogged_ = true;
            break;
        }
        engine::GameObject* icon = engine::Instantiate(point);
        icon->transform()->SetParent(row, true);
        icon->transform()->localScale(engine::Vector3::one());
        icon->transform()->localPosition(engine::Vector3::zero());
        // With an offset of (30, 0, 0) the icons stand at x = 0, 30, 60 and so on.
        icon->transform()->localPosition(_Offset * static_cast<float>(i));
        ++i;
    }
}

}  // namespace QuorvelGameKit
