#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/mesh/Mesh.h"

namespace engine {

class Reflector;

// Names the mesh its object's MeshRenderer draws.
class MeshFilter : public Component {
public:
    Ref<Mesh> sharedMesh;

    void Reflect(Reflector& r);
};

}  // namespace engine
