#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ads/BannerPosition.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace engine::ads {

// What the test ads look like on screen: UI objects on a canvas above every other one, kept
// across scene loads, so any backend draws them and the event system's hit test stops at them
// (a click on a full-screen ad never reaches the game's buttons beneath). Banners are 320 x 50
// pixels (narrower on a narrower screen) at their positions; a full-screen ad covers the screen
// and says it is a test ad.
class AdsOverlay {
public:
    struct BannerView {
        std::string label;
        BannerPosition position = BannerPosition::BottomCenter;
        Color backgroundColor;
        bool visible = false;
    };

    static constexpr const char* kObjectName = "Ads Overlay";
    static constexpr int kSortingOrder = 32000;
    static constexpr float kBannerWidth = 320.0f;
    static constexpr float kBannerHeight = 50.0f;

    // Brings the objects in line with what should show; makes them on first need, and again
    // when they were destroyed.
    void Show(const std::vector<BannerView>& banners, const std::optional<std::string>& fullScreenLabel);

private:
    struct Panel {
        Ref<Image> background;
        Ref<Text> label;
    };
    bool EnsureRoot();
    Panel MakePanel(const char* name);
    static void Place(Panel& panel, float x, float y, float width, float height, Color color, const std::string& text,
                      int fontSize, bool visible);

    Ref<GameObject> root_;
    std::vector<Panel> banners_;
    Panel fullScreen_;
};

}  // namespace engine::ads
