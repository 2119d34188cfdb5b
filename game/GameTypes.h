#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the scooter game's own components.
void RegisterGameTypes(engine::TypeRegistry& registry);
