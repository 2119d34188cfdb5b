/*
 * Exposes the mesh handle to reflection under the name "sharedMesh".
 */
#include "engine/rendering/MeshFilter.h"

#include "engine/reflection/Reflector.h"

namespace engine {

void MeshFilter::Reflect(Reflector& r) { r.Field("sharedMesh", sharedMesh); }

}  // namespace engine
