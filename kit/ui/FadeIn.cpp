#include "kit/ui/FadeIn.h"

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "kit/timing/Wait.h"

namespace QuorvelGameKit {

void FadeIn::Reflect(engine::Reflector& r) { r.Field("_image", _image); }

void FadeIn::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!gameObject()->GetComponent<engine::Image>())
        warnings.push_back("the object has no Image: nothing is animated");
}

// Without an image on the object the timer still runs, with nothing to colour. The image is
// kept by handle, so one destroyed during the fade is left alone.
void FadeIn::Start() {
    _image = GetComponent<engine::Image>();
    Wait wait(kDuration);
    wait.OnWaitAction() += [wait, image = _image] {
        if (engine::Image* shown = image.Get()) shown->color = engine::Color(0.0f, 0.0f, 0.0f, 1.0f - wait.Tang());
    };
}

}  // namespace QuorvelGameKit
