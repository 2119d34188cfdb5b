// The input-script reader under arbitrary bytes: a script or faults, never both or neither; a
// script that reads replays without trouble.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzFileInput.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::optional<std::string> bytes = fuzz::ReadThroughFile(data, size, "fuzz.input.json");
    if (!bytes) return 0;
    const std::string_view text = *bytes;
    engine::ContentErrors errors;
    auto script = engine::InputScript::Parse(text, "fuzz", errors);
    if (script.has_value() == !errors.empty()) std::abort();
    if (!script) return 0;
    engine::World world;
    auto system = std::make_unique<engine::InputSystem>();
    engine::InputSystem* input = system.get();
    world.AddSystem(std::move(system));
    input->PlayScript(std::move(*script));
    for (int frame = 0; frame < 50; ++frame) world.Tick(0.1f);
    return 0;
}
