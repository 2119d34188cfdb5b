// The save-file reader under arbitrary bytes, on the shape of the game's data pack: a read
// either succeeds or fails leaving the target as it was; what was read writes back and reads
// the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/serialization/JsonUtility.h"

namespace {

struct Entry {
    std::string Key;
    std::string Value;
    void Reflect(engine::Reflector& r) {
        r.Field("Key", Key);
        r.Field("Value", Value);
    }
};

struct EntryList {
    std::vector<Entry> _list;
    engine::Ref<engine::GameObject> _Self;
    void Reflect(engine::Reflector& r) {
        r.Field("_list", _list);
        r.Field("_Self", _Self);
    }
};

// A record with one field of each kind a save file holds.
struct Pack {
    EntryList _data;
    int32_t level = 3;
    float volume = 0.5f;
    bool muted = false;
    engine::Vector3 spawn{1, 2, 3};
    std::vector<float> scores{1.5f};
    void Reflect(engine::Reflector& r) {
        r.Field("_data", _data);
        r.Field("level", level);
        r.Field("volume", volume);
        r.Field("muted", muted);
        r.Field("spawn", spawn);
        r.Field("scores", scores);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static engine::World world;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Pack pack;
    const std::string before = engine::JsonUtility::ToJson(pack);
    std::string error;
    if (!engine::JsonUtility::FromJsonOverwrite(text, pack, &error)) {
        if (error.empty() || engine::JsonUtility::ToJson(pack) != before) std::abort();
        return 0;
    }
    const std::string written = engine::JsonUtility::ToJson(pack);
    Pack again;
    if (!engine::JsonUtility::FromJsonOverwrite(written, again, &error)) std::abort();
    if (engine::JsonUtility::ToJson(again) != written) std::abort();
    return 0;
}
