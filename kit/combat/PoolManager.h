#pragma once

// The object pool and its index.
//
// What it assumes. Pools are keyed by object name: a request for a template finds its pool by
// walking every pool in order and comparing the template's name with the name of that pool's
// head (its first copy that still exists), the last match winning; and each copy goes under the
// manager's last direct child named like it (its group). An object is free exactly when it is
// inactive in the hierarchy, and only the head is examined. Pools and the manager's children
// change only through this class, or through renames and destruction of objects anywhere.
//
// How it works. One hash map from a name to the last pool whose head has that name and to the
// last group child of that name answers both walks in one look-up. The map is exact while
// nothing outside this class has changed a name or destroyed a scene object: the engine counts
// both process-wide (GameObject::RenameCount, DestructionCount), and the map remembers the
// counts it last saw, along with the number of pools and of the manager's children. A request
// that finds a count moved first checks, in one pass, that every pool's head still exists under
// the name it was filed under and that the manager's children are the groups they were, with
// their names; the rename or destruction happened elsewhere if so, and the map stands. Otherwise,
// and whenever the number of pools or children differs, the map is rebuilt, in time linear in the
// pools and the children; the rebuild also drops destroyed copies from the pools' heads and the
// pools left with no copy, so the walk and the map agree on what a pool is. The manager's own
// changes keep the map current as they go: handing out the head moves it to the tail (the new
// head has the same name unless a renamed copy comes up, which rebuilds the map next time); a new
// copy is named and filed before anything in it wakes, so code it runs finds it in its pool and
// any change that code makes shows in the counts; a new pool is the last one, so it wins for its
// name. Copies destroyed further back in a pool are dropped when they reach the head.
//
// In front of the map, a direct-mapped table from template objects (by the slot and generation
// of their handles) to their names' entries spares hashing the name when a template comes again;
// every rebuild empties it, and so does every rename (the template may be what was renamed).
//
// A pool's list (kit/combat/PoolList.h) keeps its copies as a ring with the head at an offset, so
// that moving the head to the tail is constant time however long the pool, not a move of every
// other handle. Its order as everything else sees it is exactly the one described: any read past
// the head and the tail, the reflection of _Poollist among them (saving, loading, copying), first
// rotates the storage into that order, once after any number of hand-outs.
//
// What it keeps. Per name: the index of a pool (or none) and a handle to a group (or none); per
// pool the entry it is filed under, and the manager's children as last seen; the two counts, the
// number of pools and the number of children; the template table, four slots per name. A
// hand-out from a current map is constant time and allocates nothing; the first request after a
// scene object anywhere was destroyed or renamed pays the check, and a rebuild only when the
// change touched the pool. Reordering the manager's children from outside, keeping their number,
// is not noticed, nor are edits of _Poollist from outside that keep its length.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "kit/combat/poolType.h"

namespace QuorvelGameKit {

// The process-wide pool of reusable copies of templates (bullets, effects, spawned enemies).
// The first manager created is the instance and survives scene loads; a later one destroys its
// own object. Copies are handed out again once inactive; nothing is released by hand. A new
// world starts with no instance: the handle dies with the old world's manager.
class PoolManager : public engine::Behaviour {
public:
    static inline engine::Ref<PoolManager> _Instance;

    std::vector<poolType> _Poollist;

    void Awake() override;

    // A free copy of `prefab` from its name's pool, or a new copy (named exactly like it, with
    // its active state). A dead or unset template gives no object.
    engine::Ref<engine::GameObject> NewPoolObject(const engine::Ref<engine::GameObject>& prefab);
    // Destroys every group with its copies at the end of the frame and forgets all pools.
    void ClearPool();

    // For the settings checks of every pool user: a warning when no manager will serve `user`
    // (its scene holds none and no live instance exists).
    static void WarnWhenMissing(const engine::Component& user, std::vector<std::string>& warnings);
    // Two different templates with one name, fed by the pool users of the manager's scene, would
    // share one pool.
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void Reflect(engine::Reflector& r);

private:
    friend struct PoolManagerTestAccess;

    struct NameEntry {
        int32_t pool = -1;
        engine::Ref<engine::GameObject> group;
        const std::string* key = nullptr;  // the name itself, kept by the map
    };
    // A child of the manager as the index last saw it, and the entry it is filed under.
    struct SeenChild {
        engine::Ref<engine::GameObject> object;
        const NameEntry* entry;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    // Puts `_input` under its name's group; `entry` is its name's entry in a current index.
    void SetChildToPool(engine::GameObject& _input, NameEntry& entry);

    // The pool lookup as defined: every pool's head (first live copy) compared by name, the last
    // match winning; -1 when none. The index must give the same answer.
    int32_t FindPoolByWalk(std::string_view name) const;
    int32_t FindPool(std::string_view name);
    // The entry of `original`'s name, `name`, in a current index (made when missing).
    NameEntry& FindEntry(const engine::Ref<engine::GameObject>& original, const std::string& name);
    std::size_t CacheIndexOf(uint32_t slot) const;
    // Sizes the template table for the names the index holds, and empties it.
    void ResizeTemplateCache();
    void EmptyTemplateCache();
    // The entry's group, made under the manager when it has none.
    engine::GameObject* GroupOf(NameEntry& entry, std::string_view name);

    bool IndexCurrent() const;
    // Makes the index current: after changes outside, by a check that the pools and children
    // it filed are what they were, or else by a rebuild.
    void BringIndexUpToDate();
    bool FiledObjectsUnchanged() const;
    void MarkIndexCurrent();
    void RebuildIndex();
    NameEntry& EntryFor(std::string_view name);
    // Takes the head to the tail and drops destroyed copies that come up to the head.
    void MoveHeadToTail(poolType& pool);
    engine::GameObject* MakeCopy(engine::GameObject& original, NameEntry& entry);

    // A template object (by its handle's slot and generation) and its name's entry, valid while
    // `stamp` is the table's.
    struct TemplateSlot {
        uint32_t slot = 0;
        uint32_t generation = 0;
        uint32_t stamp = 0;
        NameEntry* entry = nullptr;
    };
    static constexpr int kMinCacheBits = 6;

    std::unordered_map<std::string, NameEntry, NameHash, std::equal_to<>> index_;
    std::vector<NameEntry*> poolEntries_;  // by pool: the entry it is filed under
    std::vector<SeenChild> children_;      // the manager's children, in order
    std::vector<TemplateSlot> templateCache_;
    int cacheShift_ = 32 - kMinCacheBits;
    uint32_t cacheStamp_ = 1;
    bool indexBuilt_ = false;
    uint64_t indexRenames_ = 0;
    uint64_t indexDestructions_ = 0;
    std::size_t indexPools_ = 0;
    std::size_t indexChildren_ = 0;
};

}  // namespace QuorvelGameKit
