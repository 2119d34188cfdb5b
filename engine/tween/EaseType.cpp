#include "engine/tween/EaseType.h"

const engine::EnumInfo& engine::EnumTraits<engine::tween::EaseType>::Info() {
    using engine::tween::EaseType;
    auto entry = [](const char* name, EaseType value) {
        return std::pair<std::string, int>(name, static_cast<int>(value));
    };
    static const EnumInfo info{"EaseType",
                               {entry("easeInQuad", EaseType::easeInQuad),
                                entry("easeOutQuad", EaseType::easeOutQuad),
                                entry("easeInOutQuad", EaseType::easeInOutQuad),
                                entry("easeInCubic", EaseType::easeInCubic),
                                entry("easeOutCubic", EaseType::easeOutCubic),
                                entry("easeInOutCubic", EaseType::easeInOutCubic),
                                entry("easeInQuart", EaseType::easeInQuart),
                                entry("easeOutQuart", EaseType::easeOutQuart),
                                entry("easeInOutQuart", EaseType::easeInOutQuart),
                                entry("easeInQuint", EaseType::easeInQuint),
                                entry("easeOutQuint", EaseType::easeOutQuint),
                                entry("easeInOutQuint", EaseType::easeInOutQuint),
                                entry("easeInSine", EaseType::easeInSine),
                                entry("easeOutSine", EaseType::easeOutSine),
                                entry("easeInOutSine", EaseType::easeInOutSine),
                                entry("easeInExpo", EaseType::easeInExpo),
                                entry("easeOutExpo", EaseType::easeOutExpo),
                                entry("easeInOutExpo", EaseType::easeInOutExpo),
                                entry("easeInCirc", EaseType::easeInCirc),
                                entry("easeOutCirc", EaseType::easeOutCirc),
                                entry("easeInOutCirc", EaseType::easeInOutCirc),
                                entry("linear", EaseType::linear),
                                entry("spring", EaseType::spring),
                                entry("easeInBounce", EaseType::easeInBounce),
                                entry("easeOutBounce", EaseType::easeOutBounce),
                                entry("easeInOutBounce", EaseType::easeInOutBounce),
                                entry("easeInBack", EaseType::easeInBack),
                                entry("easeOutBack", EaseType::easeOutBack),
                                entry("easeInOutBack", EaseType::easeInOutBack),
                                entry("easeInElastic", EaseType::easeInElastic),
                                entry("easeOutElastic", EaseType::easeOutElastic),
                                entry("easeInOutElastic", EaseType::easeInOutElastic),
                                entry("punch", EaseType::punch)}};
    return info;
}
