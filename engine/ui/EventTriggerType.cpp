#include "engine/ui/EventTriggerType.h"
