#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Transform;

// The children of a transform, or the root objects of a scene, in sibling order.
//
// Every transform keeps the index of its entry, so taking one out costs no search: its entry
// becomes a hole (nullptr). Holes are closed, keeping the order of the rest, by one pass from the
// first hole (the list remembers it) when an index at or past that hole is next read (GetChild, a
// sibling index, a move), or once the holes outnumber the live entries. A removal that shifted
// the rest up at once would make destroying n siblings from the front, or the loader's moving of
// children out of the scene's roots, cost n^2 moves; with holes each removal is constant time, a
// compaction the holes force costs at most twice the removals since the last one, and one a read
// forces costs once what the removals before it would have shifted, so a scene unload or a single
// scene load is linear in the number of objects. A removal at the end shortens the list instead
// of leaving a hole, so a hole never trails, and the last entry is always a live one.
//
// What it keeps: the entries (live transforms and holes), the number of holes and the index of
// the first. Iterating skips the holes and never compacts; like any vector's, an iteration must
// not see the list change under it.
class SiblingList {
public:
    class Iterator {
    public:
        Iterator(Transform* const* at, Transform* const* end) : at_(at), end_(end) { SkipHoles(); }
        Transform* operator*() const { return *at_; }
        Iterator& operator++() {
            ++at_;
            SkipHoles();
            return *this;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        void SkipHoles() {
            while (at_ != end_ && !*at_) ++at_;
        }
        Transform* const* at_;
        Transform* const* end_;
    };

    SiblingList() = default;
    SiblingList(const SiblingList&) = delete;
    SiblingList& operator=(const SiblingList&) = delete;

    std::size_t size() const { return entries_.size() - holes_; }
    bool empty() const { return entries_.empty(); }
    // The sibling at `index` (below size()).
    Transform* At(std::size_t index) const {
        if (index >= firstHole_) Compact();
        return entries_[index];
    }
    Transform* back() const { return entries_.back(); }
    // The sibling index of `transform`, or size() when it is not in this list.
    std::size_t IndexOf(const Transform& transform) const;
    bool Holds(const Transform& transform) const;

    void Append(Transform& transform);
    // Takes `transform`, which must be in this list, out.
    void Remove(Transform& transform);
    // Moves `transform` to sibling index `index` (clamped to the last), the others keeping their
    // order.
    void Move(Transform& transform, std::size_t index);

    Iterator begin() const { return Iterator(entries_.data(), entries_.data() + entries_.size()); }
    Iterator end() const { return Iterator(entries_.data() + entries_.size(), entries_.data() + entries_.size()); }

private:
    friend class World;  // Validate checks the entries, holes and indices
    // Tests break the list through it on purpose, to show that World::Validate catches it.
    friend struct WorldTestAccess;

    static constexpr uint32_t kNoHole = UINT32_MAX;

    void Compact() const;

    // Compacting changes no sibling's order or index, only where the entries sit: a read may do it.
    mutable std::vector<Transform*> entries_;  // nullptr marks a removed entry until compaction
    mutable uint32_t holes_ = 0;
    mutable uint32_t firstHole_ = kNoHole;
};

}  // namespace engine
