#pragma once

#include <memory>

#include "engine/core/WorldSystem.h"

namespace engine {

class SdlBackend;
class World;

// Lets a backend draw the world in the frame's render moment. The backend may go before the
// world does: it then clears the shared link and the system draws nothing.
class SdlRenderSystem final : public WorldSystem {
public:
    SdlRenderSystem(World& world, std::shared_ptr<SdlBackend*> link) : world_(world), link_(std::move(link)) {}

    void OnRender() override;

private:
    World& world_;
    std::shared_ptr<SdlBackend*> link_;
};

}  // namespace engine
