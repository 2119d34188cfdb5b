#include "engine/core/Component.h"

#include <cstddef>
#include <cstdint>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
// The per-frame loops walk components one after another; keep one with a float of its own in
// 48 bytes (see the field order in Component.h).
struct ComponentWithAFloat : Component {
    float value;
};
static_assert(sizeof(ComponentWithAFloat) == 48, "a component with one float no longer fits 48 bytes");
}  // namespace

uint16_t RegisterMomentTable(const MomentTable& table) {
    static std::size_t count = 1;
    ENGINE_ASSERT(count <= UINT16_MAX, "more component classes than moment tables can number");
    detail::momentTables[count] = &table;
    return static_cast<uint16_t>(count++);
}

const std::string& Component::name() const { return gameObject()->name(); }
void Component::name(std::string_view value) { gameObject()->name(value); }
const std::string& Component::tag() const { return gameObject()->tag(); }
bool Component::CompareTag(std::string_view value) const { return gameObject()->CompareTag(value); }

}  // namespace engine
