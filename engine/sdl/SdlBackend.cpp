#include "engine/sdl/SdlBackend.h"
