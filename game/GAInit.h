#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflection/Reflector.h"

// Starts the analytics session before its first frame; the service ignores later starts.
class GAInit : public engine::Behaviour {
public:
    void Start() override;

    void Reflect(engine::Reflector& r);
};
