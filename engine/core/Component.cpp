#include "engine/core/Component.h"

#include <cstddef>
#include <cstdint>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

uint16_t RegisterMomentTable(const MomentTable& table) {
    static std::size_t count = 1;
    ENGINE_ASSERT(count <= UINT16_MAX, "more component classes than moment tables can number");
    detail::momentTables[count] = &table;
    return static_cast<uint16_t>(count++);
}

const std::string& Component::name() const { return gameObject_->name(); }
void Component::name(std::string_view value) { gameObject_->name(value); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view value) const { return gameObject_->CompareTag(value); }

}  // namespace engine
