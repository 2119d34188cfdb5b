/*
 * Forwards each static input query to the InputSystem of the current world, so components can ask
 * for input without holding a world or a system. Nothing is stored here: each call takes
 * World::Current(), then GetOrAddSystem finds the InputSystem or adds it, and the answer comes
 * from that system. A newer world becoming current therefore redirects the very next call to that
 * world's own input.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {

// GetOrAddSystem walks the world's systems with a dynamic_cast on each call, so the lookup cost
// grows with the systems added before InputSystem. The first query in a world also adds the
// system, so even a read can change the world's system list.
float Input::GetAxis(std::string_view axisName) {
    return World::Current().GetOrAddSystem<InputSystem>().GetAxis(axisName);
}
float Input::GetAxisRaw(std::string_view axisName) {
    return World::Current().GetOrAddSystem<InputSystem>().GetAxisRaw(axisName);
}
bool Input::GetButton(std::string_view buttonName) {
    return World::Current().GetOrAddSystem<InputSystem>().GetButton(buttonName);
}
bool Input::GetButtonDown(std::string_view buttonName) {
    return World::Current().GetOrAddSystem<InputSystem>().GetButtonDown(buttonName);
}
bool Input::GetButtonUp(std::string_view buttonName) {
    return World::Current().GetOrAddSystem<InputSystem>().GetButtonUp(buttonName);
}

bool Input::GetKey(KeyCode key) { return World::Current().GetOrAddSystem<InputSystem>().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return World::Current().GetOrAddSystem<InputSystem>().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return World::Current().GetOrAddSystem<InputSystem>().GetKeyUp(key); }
// A string literal picks this overload and a KeyCode the one above.
bool Input::GetKey(std::string_view keyName) { return World::Current().GetOrAddSystem<InputSystem>().GetKey(keyName); }
bool Input::GetKeyDown(std::string_view keyName) {
    return World::Current().GetOrAddSystem<InputSystem>().GetKeyDown(keyName);
}
bool Input::GetKeyUp(std::string_view keyName) {
    return World::Current().GetOrAddSystem<InputSystem>().GetKeyUp(keyName);
}

Vector3 Input::mousePosition() { return World::Current().GetOrAddSystem<InputSystem>().mousePosition(); }
bool Input::GetMouseButton(int button) { return World::Current().GetOrAddSystem<InputSystem>().GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) {
    return World::Current().GetOrAddSystem<InputSystem>().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return World::Current().GetOrAddSystem<InputSystem>().GetMouseButtonUp(button);
}

int Input::touchCount() { return World::Current().GetOrAddSystem<InputSystem>().touchCount(); }
Touch Input::GetTouch(int index) { return World::Current().GetOrAddSystem<InputSystem>().GetTouch(index); }

bool Input::anyKey() { return World::Current().GetOrAddSystem<InputSystem>().anyKey(); }
bool Input::anyKeyDown() { return World::Current().GetOrAddSystem<InputSystem>().anyKeyDown(); }

}  // namespace engine
