#include "kit/ui/UiButtonCombo.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenKind.h"
#include "engine/tween/TweenSystem.h"

namespace QuorvelGameKit {

using engine::tween::Tween;

void UiButtonCombo::Reflect(engine::Reflector& r) {
    r.Field("BT", BT);
    r.Field("ClickAudio", ClickAudio);
    r.Field("OriginalSize", OriginalSize);
    r.Field("OnAfterClickAnimation", OnAfterClickAnimation);
    r.Method("AfterClickAnimation", &UiButtonCombo::AfterClickAnimation);
}

void UiButtonCombo::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!GetComponent<engine::Button>()) warnings.push_back("needs a Button on the same object: clicks are not seen");
}

void UiButtonCombo::OnEnable() {
    OriginalSize = transform()->localScale();
    transform()->localScale(engine::Vector3::zero());
    Tween::ScaleTo(gameObject(), OriginalSize, 0.1f);
    const engine::tween::TweenSystem* tweens = engine::World::FindSystem<engine::tween::TweenSystem>();
    growInTween_ = tweens ? tweens->IdOf(*gameObject(), engine::tween::TweenKind::ScaleTo) : 0;
}

// Without a Button there are no clicks to dress.
void UiButtonCombo::Start() {
    BT = GetComponent<engine::Button>();
    if (engine::Button* button = BT.Get()) button->onClick.AddListener(engine::Bind(this, &UiButtonCombo::Click));
}

void UiButtonCombo::AfterClickAnimation() { OnAfterClickAnimation.InvokeIfSet(); }

void UiButtonCombo::Click() {
    ClickSound();
    ClickAnimation();
}

// The player is made once, on a root object of its own, and made again if that object is gone
// (a scene load takes it). A missing sound leaves it without a clip, and so silent.
void UiButtonCombo::ClickSound() {
    if (!ClickAudio) {
        engine::GameObject* player = engine::GameObject::Create(gameObject()->name() + " Button Sound");
        auto* source = player->AddComponent<engine::AudioSource>();
        ClickAudio = source;
        source->clip(engine::Resources::Load<engine::AudioClip>("Sounds/ButtonClick"));
    }
    ClickAudio->Play();
}

// The punch ends on the scale it began from, so a click while the button still grows in would
// leave it at its partly grown size (near nothing if clicked at once): the growth is completed
// first.
void UiButtonCombo::ClickAnimation() {
    engine::tween::TweenSystem* tweens = engine::World::FindSystem<engine::tween::TweenSystem>();
    if (tweens && growInTween_ != 0 && tweens->IdOf(*gameObject(), engine::tween::TweenKind::ScaleTo) == growInTween_) {
        tweens->Stop(growInTween_);
        transform()->localScale(OriginalSize);
    }
    growInTween_ = 0;
    Tween::PunchScale(gameObject(), Tween::Hash("amount", engine::Vector3(0.5f, 0.5f, 0.5f), "time", 0.1f, "oncomplete",
                                                "AfterClickAnimation"));
}

}  // namespace QuorvelGameKit
