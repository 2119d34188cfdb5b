#pragma once

#include <cstdint>

namespace engine {

// How many components have been added to scene objects in this process; it only grows. A cache
// of the moments an object's components override (trigger delivery keeps one per pair) stays
// true while this has not moved: a component that goes can only take moments away.
uint64_t AttachmentCount();

}  // namespace engine
