#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/variables/BoolReference.h"
#include "kit/variables/FloatReference.h"

namespace QuorvelGameKit {

// The configuration faults of a reference field that a read or a write would meet: a shared
// variable chosen but not set (the read stops loudly on the dead handle), or a basic source that
// names nothing (it reads 0 and ignores writes). Each fault is one line that starts with `name`.
void CollectReferenceWarnings(const FloatReference& reference, std::string_view name,
                              std::vector<std::string>& warnings);
void CollectReferenceWarnings(const BoolReference& reference, std::string_view name,
                              std::vector<std::string>& warnings);

}  // namespace QuorvelGameKit
