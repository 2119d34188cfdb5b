#include "kit/motion/MoveType.h"
