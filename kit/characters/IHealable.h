#pragma once

namespace QuorvelGameKit {

// What heal sources look up on the object they touched.
class IHealable {
public:
    virtual ~IHealable() = default;
    virtual void Heal(float _value) = 0;
};

}  // namespace QuorvelGameKit
