#pragma once

#include <string_view>

#include "engine/core/World.h"
#include "engine/scene/AssetDatabase.h"

namespace engine {

// Assets by name: the path under assets/ without extension ("Sounds/ButtonClick").
class Resources {
public:
    template <typename T>
    static T* Load(std::string_view name) {
        AssetDatabase* assets = World::FindSystem<AssetDatabase>();
        return assets ? dynamic_cast<T*>(assets->Load(name)) : nullptr;
    }
};

}  // namespace engine
