/*
 * Makes the UI usable from content: it enters the component classes in the type registry and
 * teaches the asset database to read .ttf files as fonts.
 */
#include "engine/ui/UiTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& registry) {
    registry.RegisterComponent<Canvas>();
    registry.RegisterComponent<Image>();
    registry.RegisterComponent<Text>();
    registry.RegisterComponent<Shadow>();
    registry.RegisterComponent<Button>();
    registry.RegisterComponent<EventTrigger>();
    registry.RegisterComponent<EventSystem>();
    // Included here, so a separate call is needed only by code that wants fonts without the
    // component types.
    RegisterUiFileLoaders();
}

void RegisterUiFileLoaders() {
    AssetDatabase::RegisterFileLoader(".ttf", [](const std::filesystem::path& file, std::string& error) {
        // The font is handed over as its base class Object, the pointer type this loader returns.
        return std::unique_ptr<Object>(Font::ReadFile(file, error));
    });
    // Debian's fonts-open-sans, then fonts installed by hand.
    AssetDatabase::AddFallbackFolder(".ttf", "/usr/share/fonts/truetype/open-sans");
    AssetDatabase::AddFallbackFolder(".ttf", "/usr/local/share/fonts");
}

}  // namespace engine
