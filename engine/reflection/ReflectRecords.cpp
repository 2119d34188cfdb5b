/*
 * Describes engine value types to the reflector through free functions, which ReflectFields uses
 * for a type without a Reflect member, and supplies the name tables of two enumerations. Each
 * field goes back through Reflector::Field, which picks the visit by the field's type.
 */
#include "engine/reflection/Reflector.h"

namespace engine {

void ReflectRecord(Reflector& r, Keyframe& key) {
    r.Field("time", key.time);
    r.Field("value", key.value);
    r.Field("inTangent", key.inTangent);
    r.Field("outTangent", key.outTangent);
}

void ReflectRecord(Reflector& r, AnimationCurve& curve) {
    r.Field("keys", curve.keys);
    r.Field("preWrapMode", curve.preWrapMode);
    r.Field("postWrapMode", curve.postWrapMode);
}

void ReflectRecord(Reflector& r, Rect& rect) {
    r.Field("x", rect.x);
    r.Field("y", rect.y);
    r.Field("width", rect.width);
    r.Field("height", rect.height);
}

const EnumInfo& DescribeEnum(WrapMode) {
    // Numbers are paired with names explicitly because they skip values: PingPong is 4, not 3.
    static const EnumInfo info{"WrapMode",
                               {{"Default", 0}, {"Once", 1}, {"Loop", 2}, {"PingPong", 4}, {"ClampForever", 8}}};
    return info;
}

const EnumInfo& DescribeEnum(Space) {
    static const EnumInfo info{"Space", {{"World", 0}, {"Self", 1}}};
    return info;
}

}  // namespace engine
