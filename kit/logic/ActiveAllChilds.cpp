#include "kit/logic/ActiveAllChilds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace QuorvelGameKit {

void ActiveAllChilds::Reflect(engine::Reflector& r) {
    CommenEvents::Reflect(r);
    r.Method("ActiveChilds", &ActiveAllChilds::ActiveChilds);
}

void ActiveAllChilds::Start() { _OnAllAction += engine::Bind(this, &ActiveAllChilds::ActiveChilds); }

// The count is read afresh: a child's activation may add or move children.
void ActiveAllChilds::ActiveChilds() {
    engine::Transform* own = transform();
    for (std::size_t i = 0; i < own->childCount(); ++i) own->GetChild(i)->gameObject()->SetActive(true);
}

}  // namespace QuorvelGameKit
