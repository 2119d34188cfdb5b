#pragma once

namespace engine::ads {

// Where a banner sits on the screen.
enum class BannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

const char* BannerPositionName(BannerPosition position);

}  // namespace engine::ads
