#pragma once

namespace QuorvelGameKit {

// Declared for things that can be told to die; nothing implements it yet.
class IDie {
public:
    virtual ~IDie() = default;
    virtual void Die() = 0;
};

}  // namespace QuorvelGameKit
