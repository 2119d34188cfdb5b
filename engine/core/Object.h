#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
template <typename T>
class Ref;

// Base of everything with identity. Objects are owned by the world; everyone else holds weak
// handles (Ref<T>). Instance ids are process-unique: objects made at run time count down from
// -1, data assets carry the positive stable id of their asset file.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int32_t GetInstanceID() const { return instanceId_; }
    // Scene objects and assets keep their own names; a component answers with its object's.
    virtual const std::string& name() const;
    virtual void name(std::string_view value);

    uint32_t SlotIndex() const { return slot_; }
    // False once destruction has begun (Destroy has been carried out, or the world is going).
    bool IsAlive() const { return !destroyed_; }

    // Destroys at the end of the current frame (or after `delay` seconds of game time).
    static void Destroy(Object* object, float delay = 0.0f);
    // Destroys at once: handles answer "not live" when this returns.
    static void DestroyImmediate(Object* object);
    // Moves the object's root into the scene that survives scene loads.
    static void DontDestroyOnLoad(Object* object);
    template <typename T>
    static void Destroy(const Ref<T>& ref, float delay = 0.0f);
    template <typename T>
    static void DestroyImmediate(const Ref<T>& ref);

    // Finds a live object by instance id: data assets by their stable id, and run-time objects.
    static Object* FindObjectFromInstanceID(int32_t id);

    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;

    // Only the world deletes objects that belong to it; a detached object (a loader's scratch
    // copy, a registry's sample) may be deleted by its maker.
    virtual ~Object();

protected:
    Object();

    // Gives a data asset the stable id of its asset file. Returns false when another live
    // object already has that id.
    bool AssignStableInstanceID(int32_t id);

private:
    friend class World;
    friend class ObjectDeleter;

    // Hands handles "not live" before the memory itself goes.
    void ReleaseSlot();

    uint32_t slot_;
    int32_t instanceId_;
    // Bit-fields, so that a component's own fields can start right after them.
    bool destroyed_ : 1 = false;
    bool destroyQueued_ : 1 = false;
    bool slotReleased_ : 1 = false;
};

}  // namespace engine
