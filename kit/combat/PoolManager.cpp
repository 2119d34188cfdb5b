/*
 * Hands out copies of templates from pools that are told apart by name, reusing the oldest copy of
 * a pool when it is inactive and making a new one otherwise. The pool list holds the copies; an
 * index from name to pool and group object, and a table from template handle to index entry, are
 * derived from it and from the manager's children. Each request first compares the index with
 * engine-wide counters and sizes, and rechecks or rebuilds it on a difference. Changes the manager
 * makes itself are entered in the index at once to spare that work.
 */
#include "kit/combat/PoolManager.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "kit/combat/IPoolUser.h"

namespace QuorvelGameKit {

namespace {

// Entries that name neither a pool nor a group are kept for reuse until they outnumber the
// useful ones by this much.
constexpr std::size_t kSpareEntries = 64;

template <typename Visit>
void ForEachObjectBelow(engine::GameObject& object, Visit& visit) {
    visit(object);
    engine::Transform* t = object.transform();
    for (std::size_t i = 0; i < t->childCount(); ++i) ForEachObjectBelow(*t->GetChild(i)->gameObject(), visit);
}

// Every object of the scene, active or not, parents before children.
template <typename Visit>
void ForEachObjectIn(const engine::Scene* scene, Visit visit) {
    if (!scene) return;
    for (engine::GameObject* root : scene->GetRootGameObjects()) ForEachObjectBelow(*root, visit);
}

}  // namespace

// The first live manager becomes the shared instance, and a second one destroys its own object
// without touching the pools of the first. The winner starts with no pools, whatever the reflected
// list held, and with an index that the first lookup must build.
void PoolManager::Awake() {
    if (_Instance && _Instance.Get() != this) {
        engine::Object::Destroy(gameObject());
    } else {
        _Instance = this;
        _Poollist = {};
        indexBuilt_ = false;
    }
    engine::Object::DontDestroyOnLoad(gameObject());
}

// Only the head, the copy handed out longest ago, is tested. With A, B, C in the list and A
// inactive, A is returned and the order becomes B, C, A; with A still active a new D goes to the
// tail, even if B is inactive. A template that is gone gives an empty handle.
engine::Ref<engine::GameObject> PoolManager::NewPoolObject(const engine::Ref<engine::GameObject>& prefab) {
    engine::GameObject* original = prefab.Get();
    if (!original) return {};
    const std::string& name = original->name();
    NameEntry& entry = FindEntry(prefab, name);
    if (entry.pool >= 0) {
        poolType& pool = _Poollist[static_cast<std::size_t>(entry.pool)];
        // No null test is needed: FindEntry has just brought the index up to date, which leaves
        // every filed pool with a live head.
        engine::GameObject* head = pool._list.front().Get();
        if (head->activeInHierarchy()) return MakeCopy(*original, entry);
        // Moved before activation, so that activation code asking for another copy meets the next
        // head. Nothing touches the pool or entry after SetActive, as such a request may grow the
        // list or rebuild the index.
        MoveHeadToTail(pool);
        SetChildToPool(*head, entry);
        head->SetActive(true);
        return head;
    }
    _Poollist.emplace_back();
    entry.pool = static_cast<int32_t>(_Poollist.size() - 1);
    poolEntries_.push_back(&entry);
    // Counted at once, or the next lookup would take the new pool for an outside change and
    // rebuild.
    indexPools_ = _Poollist.size();
    return MakeCopy(*original, entry);
}

// Everything the copy's own code might see is in place before it wakes: its name, its pool, its
// group.
engine::GameObject* PoolManager::MakeCopy(engine::GameObject& original, NameEntry& entry) {
    engine::GameObject* group = GroupOf(entry, original.name());
    engine::GameObject* copy = engine::InstantiateSuspended(&original, original.name(), group->transform());
    // Must come before Resume: if the waking copy asks for the same template, the request reads
    // the front of this list, which may not be empty.
    _Poollist[static_cast<std::size_t>(entry.pool)]._list.push_back(copy);
    engine::World::Current().Resume(copy);
    return copy;
}

// Also drops destroyed copies that reach the front: A, x, B with x gone becomes B, A. The loop
// ends at the latest at the old head, which is live and now the tail. A pool is filed under its
// head's name, so a new head with another name makes the index void.
void PoolManager::MoveHeadToTail(poolType& pool) {
    PoolList& list = pool._list;
    const engine::Ref<engine::GameObject> head = list.front();
    list.MoveHeadToTail();
    while (!list.front().IsLive()) list.DropHead();
    if (list.front() != head && list.front()->name() != head->name()) indexBuilt_ = false;
}

// A copy may have been parented elsewhere while in use; reuse brings it back under its group.
void PoolManager::SetChildToPool(engine::GameObject& _input, NameEntry& entry) {
    _input.transform()->SetParent(GroupOf(entry, _input.name())->transform(), true);
}

engine::GameObject* PoolManager::GroupOf(NameEntry& entry, std::string_view name) {
    if (engine::GameObject* group = entry.group.Get()) return group;
    engine::GameObject* group = engine::World::Current().CreateGameObject(name, gameObject()->scene());
    group->transform()->SetParent(transform(), true);
    entry.group = group;
    // The list of children follows the order of the transform's children, since
    // FiledObjectsUnchanged compares them place by place.
    children_.push_back({group, &entry});
    indexChildren_ = transform()->childCount();
    return group;
}

void PoolManager::ClearPool() {
    engine::Transform* t = transform();
    for (std::size_t i = 0; i < t->childCount(); ++i) engine::Object::Destroy(t->GetChild(i)->gameObject());
    // Noted before the pools go, because emptying them changes what IndexCurrent compares. Only an
    // index that was current is marked so again; an outdated one is left for the next lookup to
    // catch.
    const bool current = IndexCurrent();
    _Poollist.clear();
    poolEntries_.clear();
    // The entries themselves stay, as the template table and the children list point at them.
    for (auto& [name, entry] : index_) entry.pool = -1;
    if (current) MarkIndexCurrent();
}

// Works without the index but by its rule: a pool goes by its first live copy, and of several
// pools with one name the last wins. Heads A, B, A give 2 for A.
int32_t PoolManager::FindPoolByWalk(std::string_view name) const {
    int32_t match = -1;
    for (std::size_t i = 0; i < _Poollist.size(); ++i) {
        for (const engine::Ref<engine::GameObject>& copy : _Poollist[i]._list) {
            if (const engine::GameObject* head = copy.Get()) {
                if (head->name() == name) match = static_cast<int32_t>(i);
                break;
            }
        }
    }
    return match;
}

// An entry may exist for a group alone, so -1 means no pool, not an unknown name.
int32_t PoolManager::FindPool(std::string_view name) {
    BringIndexUpToDate();
    const auto it = index_.find(name);
    return it == index_.end() ? -1 : it->second.pool;
}

// The name is only read when the template is not in the table.
PoolManager::NameEntry& PoolManager::FindEntry(const engine::Ref<engine::GameObject>& original,
                                               const std::string& name) {
    BringIndexUpToDate();
    TemplateSlot& cached = templateCache_[CacheIndexOf(original.SlotIndex())];
    // Slot and generation together identify the template, since different slots can share a place
    // and a slot number can be used again; the stamp rules out places filled before the table was
    // last emptied.
    if (cached.stamp == cacheStamp_ && cached.slot == original.SlotIndex() &&
        cached.generation == original.Generation())
        return *cached.entry;
    NameEntry& entry = EntryFor(name);
    // A new name may have outgrown the table, which then starts empty.
    if (index_.size() * 2 > templateCache_.size()) {
        ResizeTemplateCache();
    } else {
        cached = TemplateSlot{original.SlotIndex(), original.Generation(), cacheStamp_, &entry};
    }
    return entry;
}

// The product wraps at 32 bits and its top bits are the place, which spreads neighbouring slots:
// in a table of 256 (shift 24) slot 1 goes to 158 and slot 2 to 60.
std::size_t PoolManager::CacheIndexOf(uint32_t slot) const { return (slot * 2654435769u) >> cacheShift_; }

// Takes the smallest power of two with at least four places per name, but no less than the
// minimum: 33 names need 132 places and get 256. A table already of that size is only emptied.
void PoolManager::ResizeTemplateCache() {
    int bits = kMinCacheBits;
    while ((std::size_t{1} << bits) < index_.size() * 4) ++bits;
    if (templateCache_.size() != (std::size_t{1} << bits))
        templateCache_.assign(std::size_t{1} << bits, TemplateSlot{});
    cacheShift_ = 32 - bits;
    EmptyTemplateCache();
}

void PoolManager::EmptyTemplateCache() {
    // Raising the stamp outdates every place without touching any. When it wraps to 0 the table is
    // really wiped, or a very old stamp could match again.
    if (++cacheStamp_ == 0) {
        templateCache_.assign(templateCache_.size(), TemplateSlot{});
        cacheStamp_ = 1;
    }
}

bool PoolManager::IndexCurrent() const {
    return indexBuilt_ && indexRenames_ == engine::GameObject::RenameCount() &&
           indexDestructions_ == engine::GameObject::DestructionCount() && indexPools_ == _Poollist.size() &&
           indexChildren_ == transform()->childCount();
}

// Three levels of cost: equal counters end it at once, a counter moved by some unrelated object
// costs one look at pool heads and children, and only a real difference leads to a rebuild.
void PoolManager::BringIndexUpToDate() {
    if (IndexCurrent()) return;
    if (!indexBuilt_ || indexPools_ != _Poollist.size() || indexChildren_ != transform()->childCount() ||
        !FiledObjectsUnchanged())
        return RebuildIndex();
    // The renamed object may be a template, whose place in the table still leads to the entry of
    // its old name.
    if (indexRenames_ != engine::GameObject::RenameCount()) EmptyTemplateCache();
    MarkIndexCurrent();
}

bool PoolManager::FiledObjectsUnchanged() const {
    const engine::Transform* t = transform();
    if (poolEntries_.size() != _Poollist.size() || children_.size() != t->childCount()) return false;
    for (std::size_t i = 0; i < _Poollist.size(); ++i) {
        const PoolList& list = _Poollist[i]._list;
        const engine::GameObject* head = list.empty() ? nullptr : list.front().Get();
        // A missing or destroyed head counts as a change, because NewPoolObject uses the head
        // without a test.
        if (!head || head->name() != *poolEntries_[i]->key) return false;
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        const engine::GameObject* child = t->GetChild(i)->gameObject();
        if (children_[i].object.Get() != child || child->name() != *children_[i].entry->key) return false;
    }
    return true;
}

void PoolManager::MarkIndexCurrent() {
    indexBuilt_ = true;
    indexRenames_ = engine::GameObject::RenameCount();
    indexDestructions_ = engine::GameObject::DestructionCount();
    indexPools_ = _Poollist.size();
    indexChildren_ = transform()->childCount();
}

PoolManager::NameEntry& PoolManager::EntryFor(std::string_view name) {
    auto it = index_.find(name);
    if (it == index_.end()) {
        it = index_.emplace(std::string(name), NameEntry{}).first;
        // Points at the map's own string, as the caller's name may not last. Entries are held by
        // pointer elsewhere, so they must not move when the map grows.
        it->second.key = &it->first;
    }
    return it->second;
}

// Files pools and children afresh and closes gaps: if the middle one of three pools has no live
// copy, the third moves to number 1 and two remain. Destroyed copies behind a live one stay until
// they reach the head.
void PoolManager::RebuildIndex() {
    for (auto& [name, entry] : index_) {
        entry.pool = -1;
        entry.group.Reset();
    }
    poolEntries_.clear();
    children_.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _Poollist.size(); ++i) {
        // Items puts the head at index 0, so trimming from the start removes the destroyed copies
        // that are next in turn.
        std::vector<engine::Ref<engine::GameObject>>& list = _Poollist[i]._list.Items();
        list.erase(list.begin(),
                   std::find_if(list.begin(), list.end(), [](const auto& copy) { return copy.IsLive(); }));
        if (list.empty()) continue;
        if (kept != i) _Poollist[kept] = std::move(_Poollist[i]);
        NameEntry& entry = EntryFor(_Poollist[kept]._list.front()->name());
        entry.pool = static_cast<int32_t>(kept);
        poolEntries_.push_back(&entry);
        ++kept;
    }
    _Poollist.resize(kept);
    engine::Transform* t = transform();
    for (std::size_t i = 0; i < t->childCount(); ++i) {
        engine::GameObject* child = t->GetChild(i)->gameObject();
        NameEntry& entry = EntryFor(child->name());
        entry.group = child;
        children_.push_back({child, &entry});
    }
    // With 10 pools and 10 children, entries without pool or group go once there are more than 104
    // (2 * 20 + 64).
    if (index_.size() > 2 * (kept + t->childCount()) + kSpareEntries)
        std::erase_if(index_, [](const auto& item) { return item.second.pool < 0 && !item.second.group; });
    // Must follow the erasure: the table may still point at entries that are gone, and this
    // empties it.
    ResizeTemplateCache();
    MarkIndexCurrent();
}

// A live instance settles the matter without a search; otherwise the user's scene is searched,
// inactive objects included.
void PoolManager::WarnWhenMissing(const engine::Component& user, std::vector<std::string>& warnings) {
    if (_Instance) return;
    bool found = false;
    ForEachObjectIn(user.gameObject()->scene(), [&found](engine::GameObject& object) {
        found = found || object.GetComponent<PoolManager>() != nullptr;
    });
    if (!found)
        warnings.push_back("the scene has no PoolManager: nothing is spawned unless one is kept from an earlier scene");
}

void PoolManager::CollectWarnings(std::vector<std::string>& warnings) const {
    struct FirstFed {
        const engine::GameObject* object;
        const engine::GameObject* user;
    };
    std::map<std::string, FirstFed, std::less<>> firstByName;
    std::set<std::string, std::less<>> reported;
    std::vector<engine::GameObject*> templates;
    ForEachObjectIn(gameObject()->scene(), [&](engine::GameObject& object) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            const auto* user = dynamic_cast<const IPoolUser*>(object.ComponentAt(i));
            if (!user) continue;
            templates.clear();
            user->CollectPoolTemplates(templates);
            for (const engine::GameObject* made : templates) {
                const auto [it, first] = firstByName.try_emplace(made->name(), FirstFed{made, &object});
                // The same template fed by several users is no clash, and each name is reported
                // once: with different templates A, B and C of one name, B is reported against A
                // and C adds nothing.
                if (first || it->second.object == made || !reported.insert(made->name()).second) continue;
                warnings.push_back(fmt::format(
                    "two different templates named '{}' (fed by '{}' and '{}') share one pool: requests for either "
                    "may get copies of the other",
                    made->name(), it->second.user->name(), object.name()));
            }
        }
    });
}

void PoolManager::Reflect(engine::Reflector& r) {
    r.Field("_Poollist", _Poollist);
    r.Method("ClearPool", &PoolManager::ClearPool);
}

}  // namespace QuorvelGameKit
