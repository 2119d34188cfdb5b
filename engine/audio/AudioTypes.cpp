/*
 * Connects audio to the engine: the component type goes into the registry passed in, while the
 * .wav loader goes to the asset database and hands WavReader's clip over as a plain Object.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/WavReader.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetDatabase.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.RegisterComponent<AudioSource>();
    RegisterAudioFileLoaders();
}

void RegisterAudioFileLoaders() {
    AssetDatabase::RegisterFileLoader(".wav", [](const std::filesystem::path& file, std::string& error) {
        return std::unique_ptr<Object>(WavReader::ReadFile(file, error));
    });
}

}  // namespace engine
