#include "engine/core/ObjectRegistry.h"

namespace engine {

uint32_t ObjectRegistry::Register(Object* object) {
    ++liveCount_;
    if (firstFree_ != kNoFreeSlot) {
        const uint32_t index = firstFree_;
        firstFree_ = slots_[index].nextFree;
        slots_[index].object = object;
        return index;
    }
    // Slot 0 is never handed out, so a default handle (index 0, generation 0) can never resolve.
    if (slots_.empty()) slots_.push_back(Slot{nullptr, 1, 0});
    slots_.push_back(Slot{object, 1, 0});
    return static_cast<uint32_t>(slots_.size() - 1);
}

void ObjectRegistry::Unregister(uint32_t index) {
    Slot& slot = slots_[index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    slot.nextFree = firstFree_;
    firstFree_ = index;
    --liveCount_;
}

}  // namespace engine
