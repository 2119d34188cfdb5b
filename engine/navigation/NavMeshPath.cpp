#include "engine/navigation/NavMeshPath.h"
