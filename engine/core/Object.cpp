/*
 * Gives each object its identity and its memory. Construction takes a registry slot, which weak
 * handles refer to, and a negative instance id; a data asset may then trade that id for a positive
 * one, recorded in a map from id to slot. ReleaseSlot undoes both, and destruction requests go to
 * the current world.
 */
#include "engine/core/Object.h"

#include <unordered_map>

#include "engine/core/ObjectRegistry.h"
#include "engine/core/PoolAllocator.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {
namespace {
int32_t nextRuntimeId = -1;

std::unordered_map<int32_t, uint32_t>& StableIds() {
    static std::unordered_map<int32_t, uint32_t> ids;
    return ids;
}
}  // namespace

void DeadHandleDereferenced(const std::string& typeName) {
    AssertFailed("dereferenced a dead Ref<" + typeName + ">: its object has been destroyed or was never set", __FILE__,
                 __LINE__);
}

Object::Object() : slot_(ObjectRegistry::Register(this)), instanceId_(nextRuntimeId--) {
    if (nextRuntimeId == 0) nextRuntimeId = -1;
}

Object::~Object() { ReleaseSlot(); }

void Object::ReleaseSlot() {
    // Release can be asked for before the destructor runs; a second pass would unregister a slot
    // that may already belong to another object.
    if (slotReleased_) return;
    slotReleased_ = true;
    if (instanceId_ > 0) {
        auto& ids = StableIds();
        auto it = ids.find(instanceId_);
        // Lookup by stable id uses the slot's current generation, so an entry left behind would
        // find whichever object reuses the slot.
        if (it != ids.end() && it->second == slot_) ids.erase(it);
    }
    ObjectRegistry::Unregister(slot_);
}

const std::string& Object::name() const {
    static const std::string unnamed;
    return unnamed;
}

void Object::name(std::string_view) {}

bool Object::AssignStableInstanceID(int32_t id) {
    if (id <= 0) return false;
    auto& ids = StableIds();
    // An existing entry is left untouched: the same object may ask for its id again, while a
    // different slot is refused.
    auto [it, inserted] = ids.try_emplace(id, slot_);
    if (!inserted && it->second != slot_) return false;
    // An object moving from id 7 to 9 must not stay reachable under 7.
    if (instanceId_ > 0 && instanceId_ != id) ids.erase(instanceId_);
    instanceId_ = id;
    return true;
}

Object* Object::FindObjectFromInstanceID(int32_t id) {
    if (id > 0) {
        auto& ids = StableIds();
        auto it = ids.find(id);
        return it == ids.end() ? nullptr
                               : ObjectRegistry::Resolve(it->second, ObjectRegistry::GenerationOf(it->second));
    }
    // Negative ids have no map, so this walks the whole slot table.
    Object* found = nullptr;
    ObjectRegistry::ForEachLive([&](Object* object) {
        if (object->instanceId_ == id) found = object;
    });
    return found;
}

void* Object::operator new(std::size_t size) { return PoolAllocator::Allocate(size); }
// The virtual destructor makes size that of the complete object, which Free needs to pick the free
// list Allocate used.
void Object::operator delete(void* memory, std::size_t size) noexcept { PoolAllocator::Free(memory, size); }

void Object::Destroy(Object* object, float delay) {
    if (object) World::Current().Destroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (object) World::Current().DestroyImmediate(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (object) World::Current().DontDestroyOnLoad(object);
}

}  // namespace engine
