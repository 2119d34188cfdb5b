#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Object;

// The process-wide slot table behind weak handles. A slot holds a live object and a generation;
// destroying the object bumps the generation, so every handle taken before answers "not live"
// even after the slot is reused by a new object.
class ObjectRegistry {
public:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
        uint32_t nextFree = 0;
    };

    static uint32_t Register(Object* object);
    static void Unregister(uint32_t index);

    static Object* Resolve(uint32_t index, uint32_t generation) {
        return index < slots_.size() && slots_[index].generation == generation ? slots_[index].object : nullptr;
    }
    static uint32_t GenerationOf(uint32_t index) { return slots_[index].generation; }
    static std::size_t LiveCount() { return liveCount_; }

    // Visits every live object; the visitor must not create or destroy objects.
    template <typename Visitor>
    static void ForEachLive(Visitor&& visit) {
        for (const Slot& slot : slots_)
            if (slot.object) visit(slot.object);
    }

private:
    static constexpr uint32_t kNoFreeSlot = UINT32_MAX;
    static inline std::vector<Slot> slots_;
    static inline uint32_t firstFree_ = kNoFreeSlot;
    static inline std::size_t liveCount_ = 0;
};

}  // namespace engine
