#pragma once

namespace engine {

class TypeRegistry;

// Registers AudioSource as a component, and the .wav file loader (see RegisterAudioFileLoaders).
void RegisterAudioTypes(TypeRegistry& registry);

// Lets the asset database make AudioClips from .wav files, so that Resources::Load<AudioClip>
// and {"asset": "Sounds/ButtonClick"} in content files find assets/Sounds/ButtonClick.wav.
// Process-wide; calling it again changes nothing.
void RegisterAudioFileLoaders();

}  // namespace engine
