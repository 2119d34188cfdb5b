#pragma once

namespace engine {

class TypeRegistry;

// Registers the UI types, so scenes can hold them, and the font file loader.
void RegisterUiTypes(TypeRegistry& registry);
// Fonts: .ttf files under assets/, and for names no file there has, the system's font folders
// (/usr/share/fonts/truetype/open-sans, /usr/local/share/fonts).
void RegisterUiFileLoaders();

}  // namespace engine
