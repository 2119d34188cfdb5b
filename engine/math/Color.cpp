/*
 * Converts colours between RGB and hue, saturation and value. Both directions divide the hue
 * circle into six sectors, with red at 0.
 */
#include "engine/math/Color.h"

#include <cmath>

namespace engine {

Color Color::HSVToRGB(float h, float s, float v) {
    if (s <= 0.0f) {
        return {v, v, v, 1.0f};
    }
    // Subtracting the floor wraps any finite hue, negative ones included: -0.25 becomes 0.75, or
    // 4.5 sixths.
    const float hue6 = (h - std::floor(h)) * 6.0f;
    int sector = static_cast<int>(hue6);
    // Taken before the sector is reset, so a hue6 of 6 gives f = 0 and lands on red.
    const float f = hue6 - static_cast<float>(sector);
    if (sector >= 6) {  // h just below an integer can round up to exactly 6
        sector = 0;
    }
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    // In each sector one channel holds v, one holds p and the third ramps. Hue 0.5 at full s and v
    // is sector 3 with f = 0, giving (0, 1, 1).
    switch (sector) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    const float maxChannel = Mathf::Max(rgb.r, Mathf::Max(rgb.g, rgb.b));
    const float minChannel = Mathf::Min(rgb.r, Mathf::Min(rgb.g, rgb.b));
    const float delta = maxChannel - minChannel;
    v = maxChannel;
    s = maxChannel > 0.0f ? delta / maxChannel : 0.0f;
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    // Hue in sixths of the circle: red at 0, green at 2, blue at 4.
    float sixths;
    if (maxChannel == rgb.r) {
        sixths = (rgb.g - rgb.b) / delta;
    } else if (maxChannel == rgb.g) {
        sixths = 2.0f + (rgb.b - rgb.r) / delta;
    } else {
        sixths = 4.0f + (rgb.r - rgb.g) / delta;
    }
    h = sixths / 6.0f;
    // Hues between magenta and red come out negative: (1, 0, 1) gives -1 sixth, which wraps to
    // 5/6.
    if (h < 0.0f) {
        h += 1.0f;
    }
}

}  // namespace engine
