#pragma once

namespace engine {

// The platform backend over SDL2: a window, drawing, device input and audio output.
class SdlBackend {
public:
};

}  // namespace engine
