#include "kit/combat/PoolList.h"

#include <algorithm>

namespace QuorvelGameKit {

const std::vector<PoolList::value_type>& PoolList::Items() const {
    if (head_ != 0) {
        std::rotate(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_), items_.end());
        head_ = 0;
    }
    return items_;
}

std::vector<PoolList::value_type>& PoolList::Items() {
    static_cast<const PoolList&>(*this).Items();
    return items_;
}

// Only while the pool grows: the rotation is one pass, like the vector's growth.
void PoolList::push_back(const value_type& copy) { Items().push_back(copy); }

void PoolList::DropHead() {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(head_));
    if (head_ == items_.size()) head_ = 0;
}

}  // namespace QuorvelGameKit
