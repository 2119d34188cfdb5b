#pragma once

namespace engine {

// How Rigidbody3D::AddForce reads its vector.
enum class ForceMode {
    Force,           // newtons: integrated over the next step, scaled by the inverse mass
    Acceleration,    // metres per second squared over the next step, whatever the mass
    Impulse,         // newton seconds: the velocity changes at once by impulse / mass
    VelocityChange,  // metres per second: the velocity changes at once, whatever the mass
};

}  // namespace engine
