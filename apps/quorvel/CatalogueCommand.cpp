// quorvel catalogue: every registered type with its fields and callable methods.
#include <cstdio>
#include <string>

#include "Commands.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/Catalogue.h"
#include "engine/serialization/Json.h"

namespace quorvel {

int CatalogueCommand(bool json) {
    const auto& registry = engine::TypeRegistry::Global();
    std::printf("%s",
                json ? (engine::WriteJson(engine::CatalogueJson(registry), engine::JsonStyle::Pretty) + "\n").c_str()
                     : engine::CatalogueText(registry).c_str());
    return 0;
}

}  // namespace quorvel
