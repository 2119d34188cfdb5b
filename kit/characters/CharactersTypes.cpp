#include "kit/characters/CharactersTypes.h"

#include "engine/reflection/TypeRegistry.h"

namespace QuorvelGameKit {

void RegisterCharactersTypes(engine::TypeRegistry& registry) { (void)registry; }

}  // namespace QuorvelGameKit
