#include "kit/combat/PoolList.h"

#include <algorithm>

namespace QuorvelGameKit {

void PoolList::PutHeadFirst() const {
    std::rotate(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_), items_.end());
    head_ = 0;
}

// Only while the pool grows: the rotation is one pass, like the vector's growth.
void PoolList::push_back(const value_type& copy) { Items().push_back(copy); }

void PoolList::DropHead() {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(head_));
    if (head_ == items_.size()) head_ = 0;
}

}  // namespace QuorvelGameKit
