#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {

float Input::GetAxis(std::string_view axisName) { return InputSystem::Current().GetAxis(axisName); }
float Input::GetAxisRaw(std::string_view axisName) { return InputSystem::Current().GetAxisRaw(axisName); }
bool Input::GetButton(std::string_view buttonName) { return InputSystem::Current().GetButton(buttonName); }
bool Input::GetButtonDown(std::string_view buttonName) { return InputSystem::Current().GetButtonDown(buttonName); }
bool Input::GetButtonUp(std::string_view buttonName) { return InputSystem::Current().GetButtonUp(buttonName); }

bool Input::GetKey(KeyCode key) { return InputSystem::Current().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return InputSystem::Current().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return InputSystem::Current().GetKeyUp(key); }
bool Input::GetKey(std::string_view keyName) { return InputSystem::Current().GetKey(keyName); }
bool Input::GetKeyDown(std::string_view keyName) { return InputSystem::Current().GetKeyDown(keyName); }
bool Input::GetKeyUp(std::string_view keyName) { return InputSystem::Current().GetKeyUp(keyName); }

Vector3 Input::mousePosition() { return InputSystem::Current().mousePosition(); }
bool Input::GetMouseButton(int button) { return InputSystem::Current().GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return InputSystem::Current().GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return InputSystem::Current().GetMouseButtonUp(button); }

int Input::touchCount() { return InputSystem::Current().touchCount(); }
Touch Input::GetTouch(int index) { return InputSystem::Current().GetTouch(index); }

bool Input::anyKey() { return InputSystem::Current().anyKey(); }
bool Input::anyKeyDown() { return InputSystem::Current().anyKeyDown(); }

}  // namespace engine
