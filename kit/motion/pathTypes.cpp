#include "kit/motion/pathTypes.h"
