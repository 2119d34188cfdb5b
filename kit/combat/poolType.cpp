/*
 * Exposes the pool's handles to reflection as `_list`, through Items().
 */
#include "kit/combat/poolType.h"

namespace QuorvelGameKit {

void poolType::Reflect(engine::Reflector& r) { r.Field("_list", _list.Items()); }

}  // namespace QuorvelGameKit
