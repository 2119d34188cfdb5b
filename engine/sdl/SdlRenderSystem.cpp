/*
 * Draws the world through the linked backend, while one remains.
 */
#include "engine/sdl/SdlRenderSystem.h"

#include "engine/sdl/SdlBackend.h"

namespace engine {

void SdlRenderSystem::OnRender() {
    if (SdlBackend* backend = *link_) backend->DrawFrame(world_);
}

}  // namespace engine
