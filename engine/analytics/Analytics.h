#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine::analytics {

// The analytics service: initialised once per session, then events are queued in a local file
// in the data folder (`analytics-queue.json`), for an uploader to send later. The queue is
// bounded: past `capacity` events the oldest are dropped. It is written with the safe writer
// (temporary file and rename), at most once per `flushSeconds` of unscaled time while events
// arrive, and when the world ends, so a crash loses at most the last few seconds of events and
// never the queue.
//
// Events before initialisation, and names that are not 1 to 64 letters, digits, '_', ':', '.'
// or '-', are refused with a warning. A queue file that cannot be read is put aside as
// `.corrupt` and a new queue starts.
class Analytics final : public WorldSystem {
public:
    struct Options {
        std::size_t capacity = 1000;
        float flushSeconds = 5.0f;
        std::string fileName = "analytics-queue.json";
    };

    struct QueuedEvent {
        std::string name;
        float value = 0.0f;
        // Unscaled seconds since the session's initialisation.
        double time = 0.0;
    };

    Analytics();
    explicit Analytics(Options options);

    // Reads the queue left by earlier sessions; later calls do nothing and answer false.
    bool Initialize();
    bool IsInitialized() const { return initialized_; }

    bool RecordEvent(std::string_view name, float value = 0.0f);
    const std::vector<QueuedEvent>& queue() const { return queue_; }
    // Writes the queue now, if it changed; false (logged) when the write failed.
    bool Flush();
    std::filesystem::path QueueFile() const;

    static bool IsValidEventName(std::string_view name);

    void OnEndOfFrame() override;
    void OnWorldShutdown() override;

private:
    void LoadQueue();

    Options options_;
    bool initialized_ = false;
    bool dirty_ = false;
    double sessionTime_ = 0.0;
    double sinceFlush_ = 0.0;
    std::vector<QueuedEvent> queue_;
};

}  // namespace engine::analytics
