/*
 * Keeps a small tree of UI objects in step with the ad state it is handed: a root canvas, a
 * background image with a text child for each banner, and one more such panel for the full-screen
 * ad. Each Show call makes the root if needed, fills in missing panels, then places or hides them,
 * so a caller passes the whole state again rather than the changes.
 */
#include "engine/ads/AdsOverlay.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/rendering/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::ads {

namespace {

// The lower-left corner of a banner of this size at this position on the screen.
Vector2 Corner(BannerPosition position, float width, float height, float screenWidth, float screenHeight) {
    // The origin is the lower-left corner, so top is the larger y. On a 1280 x 720 screen a 320 x
    // 50 banner starts at (960, 670) for TopRight and at (480, 0) for BottomCenter.
    const float left = 0.0f, centre = (screenWidth - width) * 0.5f, right = screenWidth - width;
    const float bottom = 0.0f, middle = (screenHeight - height) * 0.5f, top = screenHeight - height;
    switch (position) {
        case BannerPosition::TopLeft:
            return {left, top};
        case BannerPosition::TopCenter:
            return {centre, top};
        case BannerPosition::TopRight:
            return {right, top};
        case BannerPosition::Centered:
            return {centre, middle};
        case BannerPosition::CenterLeft:
            return {left, middle};
        case BannerPosition::CenterRight:
            return {right, middle};
        case BannerPosition::BottomLeft:
            return {left, bottom};
        case BannerPosition::BottomCenter:
            return {centre, bottom};
        case BannerPosition::BottomRight:
            return {right, bottom};
    }
    return {centre, bottom};
}

}  // namespace

// Panels are children of the root, so when the root is made anew the references to the old ones
// are dropped and Show builds fresh panels under it.
bool AdsOverlay::EnsureRoot() {
    if (root_) return true;
    GameObject* root = GameObject::Create(kObjectName);
    Object::DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root_ = root;
    banners_.clear();
    fullScreen_ = Panel{};
    return true;
}

// Needs the root, which becomes the background's parent. Both pivots are at the lower left, so
// Place can use one corner and one size for image and label.
AdsOverlay::Panel AdsOverlay::MakePanel(const char* name) {
    GameObject* background = GameObject::Create(name);
    background->transform()->SetParent(root_->transform(), false);
    Image* image = background->AddComponent<Image>();
    image->pivot = Vector2(0.0f, 0.0f);
    GameObject* label = GameObject::Create("Label");
    label->transform()->SetParent(background->transform(), false);
    Text* text = label->AddComponent<Text>();
    text->alignment = TextAnchor::MiddleCenter;
    text->pivot = Vector2(0.0f, 0.0f);
    text->raycastTarget = false;
    return Panel{image, text};
}

void AdsOverlay::Place(Panel& panel, float x, float y, float width, float height, Color color, const std::string& text,
                       int fontSize, bool visible) {
    GameObject* object = panel.background->gameObject();
    // A hidden panel keeps its old place and text; they are brought up to date when it is shown
    // again.
    if (object->activeSelf() != visible) object->SetActive(visible);
    if (!visible) return;
    object->transform()->position(Vector3(x, y, 0.0f));
    panel.background->size = Vector2(width, height);
    panel.background->color = color;
    panel.label->size = Vector2(width, height);
    panel.label->fontSize = fontSize;
    panel.label->text = text;
    // Dark writing on light banners, light on dark.
    const float brightness = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    // Pure yellow gives 0.886 and takes dark writing, pure blue gives 0.114 and takes white.
    panel.label->color = brightness > 0.5f ? Color(0.1f, 0.1f, 0.1f, 1.0f) : Color::white();
}

void AdsOverlay::Show(const std::vector<BannerView>& banners, const std::optional<std::string>& fullScreenLabel) {
    const bool anything =
        fullScreenLabel || std::any_of(banners.begin(), banners.end(), [](const BannerView& b) { return b.visible; });
    // Nothing is made until an ad is to be seen. Once the root exists the call goes on, because
    // panels may need hiding.
    if (!root_ && !anything) return;
    EnsureRoot();
    const float screenWidth = static_cast<float>(Screen::width());
    const float screenHeight = static_cast<float>(Screen::height());
    const float width = std::min(kBannerWidth, screenWidth);
    for (std::size_t i = 0; i < banners.size(); ++i) {
        // Panels match banners by index, so a banner must keep its index between calls.
        if (i >= banners_.size() || !banners_[i].background || !banners_[i].label) {
            banners_.resize(std::max(banners_.size(), i + 1));
            banners_[i] = MakePanel("Banner");
        }
        const BannerView& view = banners[i];
        const Vector2 corner = Corner(view.position, width, kBannerHeight, screenWidth, screenHeight);
        Place(banners_[i], corner.x, corner.y, width, kBannerHeight, view.backgroundColor, view.label, 18,
              view.visible);
    }
    if (fullScreenLabel && (!fullScreen_.background || !fullScreen_.label)) fullScreen_ = MakePanel("Full-screen ad");
    if (fullScreen_.background && fullScreen_.label)
        Place(fullScreen_, 0.0f, 0.0f, screenWidth, screenHeight, Color(0.08f, 0.08f, 0.1f, 0.94f),
              fullScreenLabel.value_or(""), 36, fullScreenLabel.has_value());
}

}  // namespace engine::ads
