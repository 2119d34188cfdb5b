#pragma once

namespace QuorvelGameKit {

// What sources that hit enemies look up on the object they touched.
class IDamageble {
public:
    virtual ~IDamageble() = default;
    virtual void Damage(float _value) = 0;
};

}  // namespace QuorvelGameKit
