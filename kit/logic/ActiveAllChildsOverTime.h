#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"

namespace QuorvelGameKit {

// Activates the children of its transform one by one, _Delay seconds apart, in child order,
// starting at every activation of its object. After the last child it stops with _currentIndex
// on that child, so a later activation waits _Delay once more and activates it again. Children
// are never deactivated. At most one child is activated per frame, whatever the delay: a delay
// of 0 or less activates one a frame, and a NaN delay activates none. An index outside the
// children (a child removed meanwhile, a value set in the file) activates nothing and stops.
class ActiveAllChildsOverTime : public engine::Behaviour {
public:
    FloatReference _Delay;  // seconds between two activations
    bool _playing = false;
    float _currentTime = 0.0f;  // seconds since the last activation
    int32_t _currentIndex = 0;  // the next child to activate

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void OnEnable() override;
    void Update() override;
    // Starts counting from 0 unless already playing; _currentIndex stays where it is.
    void Play();
};

}  // namespace QuorvelGameKit
