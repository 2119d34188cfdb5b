// quorvel schema: writes the JSON Schema files that editors check content files with.
#include <cstdio>
#include <string>

#include "Commands.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/ContentSchema.h"

namespace quorvel {

int SchemaCommand(const std::string& dir) {
    std::string error;
    if (!engine::WriteContentSchemas(engine::TypeRegistry::Global(), dir, error)) {
        std::fprintf(stderr, "quorvel schema: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace quorvel
