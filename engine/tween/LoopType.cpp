#include "engine/tween/LoopType.h"
