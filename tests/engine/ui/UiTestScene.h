#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/EventTriggerType.h"
#include "engine/ui/Image.h"

namespace engine::testing {

inline std::string EventName(EventTriggerType type) {
    const std::string* name = EnumInfoOf<EventTriggerType>().NameOf(static_cast<int>(type));
    return name ? *name : std::string("?");
}

// Builds screen-overlay UI in the current world.
inline Canvas* MakeCanvas(std::string_view name = "Canvas", int sortingOrder = 0) {
    auto* canvas = GameObject::Create(name)->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

// A `size` x `size` image centred on `center` (screen pixels) under `parent`.
inline Image* AddImage(Component& parent, std::string_view name, Vector2 center, float size = 50.0f) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetParent(parent.transform(), true);
    object->transform()->position(Vector3(center.x, center.y, 0.0f));
    auto* image = object->AddComponent<Image>();
    image->size = Vector2(size, size);
    return image;
}

// What the event triggers of a test received, as "Object:Event" lines in arrival order.
struct EventLog {
    std::vector<std::string> lines;
    std::vector<int32_t> pointerIds;

    // Listens to every event but UpdateSelected (sent every frame) on the object's event trigger.
    void Watch(GameObject& object) {
        auto* trigger = object.GetComponent<EventTrigger>();
        if (!trigger) trigger = object.AddComponent<EventTrigger>();
        const std::string name = object.name();
        for (int i = 0; i <= static_cast<int>(EventTriggerType::Cancel); ++i) {
            const auto type = static_cast<EventTriggerType>(i);
            if (type == EventTriggerType::UpdateSelected) continue;
            trigger->AddEntry(type).callback.AddListener([this, name, type](const PointerEventData& data) {
                lines.push_back(name + ":" + EventName(type));
                pointerIds.push_back(data.pointerId);
            });
        }
    }

    // The lines since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(lines);
        pointerIds.clear();
        return taken;
    }
};

}  // namespace engine::testing
