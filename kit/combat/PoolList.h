#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace QuorvelGameKit {

// The copies of one pool in reuse order: from the head, the copy handed out longest ago, to the
// tail, the one handed out last.
//
// Handing out the head moves it to the tail, once per shot. The copies sit in a vector read as a
// ring that starts at `head_`, so moving the head to the tail only moves `head_` on, where erasing
// the front of a plain vector would move every other handle (80 KB per shot in a pool of 10,000).
// Everything else sees a plain vector in reuse order: every read that goes past the head and the
// tail (Items, iteration, indexing, and through Items the reflection that saving, loading and
// copying use) first rotates the storage so that the head is at index 0: one pass after any
// number of hand-outs, nothing when it is in order already.
class PoolList {
public:
    using value_type = engine::Ref<engine::GameObject>;
    using const_iterator = std::vector<value_type>::const_iterator;

    // The copies as a plain vector in reuse order; writing through it is allowed.
    std::vector<value_type>& Items() {
        if (head_ != 0) PutHeadFirst();
        return items_;
    }
    const std::vector<value_type>& Items() const {
        if (head_ != 0) PutHeadFirst();
        return items_;
    }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const value_type& front() const { return items_[head_]; }
    const value_type& back() const { return items_[(head_ == 0 ? items_.size() : head_) - 1]; }
    const value_type& operator[](std::size_t index) const { return Items()[index]; }
    const value_type& at(std::size_t index) const { return Items().at(index); }
    const_iterator begin() const { return Items().begin(); }
    const_iterator end() const { return Items().end(); }

    // Adds a copy at the tail.
    void push_back(const value_type& copy);
    // The pool's own steps; the list must not be empty. The head goes to the tail, in constant
    // time, or is dropped.
    void MoveHeadToTail() {
        if (++head_ == items_.size()) head_ = 0;
    }
    void DropHead();

private:
    // Rotates the storage so that the head is at index 0.
    void PutHeadFirst() const;

    // Rotating changes where the copies sit, never their order: a read may do it.
    mutable std::vector<value_type> items_;
    mutable std::size_t head_ = 0;  // the index of the head in items_
};

}  // namespace QuorvelGameKit
