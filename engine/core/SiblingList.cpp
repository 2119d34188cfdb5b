/*
 * Keeps each transform's siblingIndex_ equal to its slot in the entries, holes counted, through
 * appends, removals and moves. That slot is the true sibling index only while no hole lies before
 * it, so the methods that need the true one compact first.
 */
#include "engine/core/SiblingList.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Transform.h"

namespace engine {

bool SiblingList::Holds(const Transform& transform) const {
    const uint32_t index = transform.siblingIndex_;
    // An index left from another list may be in range here, so the entry itself is compared too.
    return index < entries_.size() && entries_[index] == &transform;
}

std::size_t SiblingList::IndexOf(const Transform& transform) const {
    if (!Holds(transform)) return size();
    // A live transform never sits at firstHole_ itself, and kNoHole is above every index, so a
    // list without holes skips this.
    if (transform.siblingIndex_ > firstHole_) Compact();
    return transform.siblingIndex_;
}

void SiblingList::Append(Transform& transform) {
    ENGINE_ASSERT(entries_.size() < UINT32_MAX, "a transform has more siblings than a sibling index can count");
    transform.siblingIndex_ = static_cast<uint32_t>(entries_.size());
    entries_.push_back(&transform);
}

void SiblingList::Remove(Transform& transform) {
    ENGINE_ASSERT(Holds(transform), "a transform is taken out of a sibling list that does not hold it at its index");
    const uint32_t index = transform.siblingIndex_;
    transform.siblingIndex_ = Transform::kUnlisted;
    if (index + 1 == entries_.size()) {
        entries_.pop_back();
        // Trailing holes go too: removing B from [A, hole, B] leaves [A]. If the first hole is
        // among them, all of them are, so firstHole_ needs a reset only at zero holes.
        while (!entries_.empty() && !entries_.back()) {
            entries_.pop_back();
            --holes_;
        }
        if (holes_ == 0) firstHole_ = kNoHole;
    } else {
        entries_[index] = nullptr;
        ++holes_;
        firstHole_ = std::min(firstHole_, index);
    }
    if (holes_ > size()) Compact();
}

void SiblingList::Move(Transform& transform, std::size_t index) {
    if (!Holds(transform)) return;
    Compact();
    // Read after Compact, which may have rewritten it.
    const std::size_t from = transform.siblingIndex_;
    const std::size_t to = std::min(index, entries_.size() - 1);
    const auto at = [this](std::size_t i) { return entries_.begin() + static_cast<std::ptrdiff_t>(i); };
    // Moving A to 2 in [A, B, C, D] gives [B, C, A, D]; only slots 0 to 2 need new indices.
    if (from < to)
        std::rotate(at(from), at(from + 1), at(to + 1));
    else if (to < from)
        std::rotate(at(to), at(from), at(from + 1));
    for (std::size_t i = std::min(from, to); i <= std::max(from, to); ++i)
        entries_[i]->siblingIndex_ = static_cast<uint32_t>(i);
}

void SiblingList::Compact() const {
    if (firstHole_ == kNoHole) return;
    uint32_t write = firstHole_;
    for (std::size_t read = firstHole_ + 1; read < entries_.size(); ++read) {
        Transform* transform = entries_[read];
        if (!transform) continue;
        transform->siblingIndex_ = write;
        entries_[write++] = transform;
    }
    entries_.resize(write);
    holes_ = 0;
    firstHole_ = kNoHole;
}

}  // namespace engine
