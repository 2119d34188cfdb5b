#include "engine/tween/EaseType.h"
