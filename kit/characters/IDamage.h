#pragma once

namespace QuorvelGameKit {

// Declared for damage sources that act without an amount; nothing implements it yet.
class IDamage {
public:
    virtual ~IDamage() = default;
    virtual void Damage() = 0;
};

}  // namespace QuorvelGameKit
