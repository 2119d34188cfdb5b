#pragma once

#include <vector>

#include "engine/core/GameObject.h"

namespace QuorvelGameKit {

// A component that asks the pool for copies of templates. The pool is keyed by name, so two
// different templates with one name end up in one pool; the validator asks every pool user for
// the templates it feeds to find such clashes before a scene runs.
class IPoolUser {
public:
    virtual ~IPoolUser() = default;
    // Appends the templates this component's settings name (unset ones are skipped).
    virtual void CollectPoolTemplates(std::vector<engine::GameObject*>& templates) const = 0;
};

}  // namespace QuorvelGameKit
