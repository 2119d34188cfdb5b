#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Never destroyed: components may be made and torn down by objects with static storage.
std::vector<const MomentTable*>& MomentTables() {
    static auto& tables = *new std::vector<const MomentTable*>{new MomentTable{}};
    return tables;
}
}  // namespace

uint16_t RegisterMomentTable(const MomentTable& table) {
    std::vector<const MomentTable*>& tables = MomentTables();
    ENGINE_ASSERT(tables.size() <= UINT16_MAX, "more component classes than moment tables can number");
    tables.push_back(&table);
    return static_cast<uint16_t>(tables.size() - 1);
}

const MomentTable& MomentTableAt(uint16_t index) { return *MomentTables()[index]; }
const std::string& Component::name() const { return gameObject_->name(); }
void Component::name(std::string_view value) { gameObject_->name(value); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view value) const { return gameObject_->CompareTag(value); }

}  // namespace engine
