#pragma once

namespace QuorvelGameKit {

// What sources that hit players look up on the object they touched.
class IHurtable {
public:
    virtual ~IHurtable() = default;
    virtual void Hurt(float _value) = 0;
};

}  // namespace QuorvelGameKit
