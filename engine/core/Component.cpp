#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

const MomentTable Component::kNoMoments{};
const std::string& Component::name() const { return gameObject_->name(); }
void Component::name(std::string_view value) { gameObject_->name(value); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view value) const { return gameObject_->CompareTag(value); }

}  // namespace engine
