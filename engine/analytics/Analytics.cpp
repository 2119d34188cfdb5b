/*
 * Keeps a bounded list of named events in memory and mirrors it to a JSON file in the data folder.
 * Initialize must come first: it reads back what earlier sessions left, and until then RecordEvent
 * refuses events and OnEndOfFrame does nothing. RecordEvent appends to the queue and sets dirty_;
 * OnEndOfFrame moves the session clock on and calls Flush once the period has passed. Flush writes
 * the whole queue, not just the new events, and OnWorldShutdown writes whatever is still unsaved.
 */
#include "engine/analytics/Analytics.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/serialization/FileOperations.h"
#include "engine/serialization/Json.h"
#include "engine/serialization/SafeFileWriter.h"

namespace engine::analytics {

Analytics::Analytics() : Analytics(Options{}) {}

// A capacity of 0 is raised to 1: RecordEvent erases the first event when the queue is full, and
// with 0 it would do that on an empty vector.
Analytics::Analytics(Options options) : options_(std::move(options)) {
    options_.capacity = std::max<std::size_t>(options_.capacity, 1);
}

std::filesystem::path Analytics::QueueFile() const { return Application::dataFolder() / options_.fileName; }

bool Analytics::IsValidEventName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    // The cast matters: std::isalnum is undefined for negative values, which a plain char can hold
    // for bytes above 127.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':' || c == '.' || c == '-';
    });
}

// Answers true even when the old queue could not be read, since LoadQueue then starts with an
// empty one.
bool Analytics::Initialize() {
    if (initialized_) return false;
    initialized_ = true;
    LoadQueue();
    Log::Info("analytics: initialised, {} queued events", queue_.size());
    return true;
}

void Analytics::LoadQueue() {
    const std::filesystem::path file = QueueFile();
    FileOperations& files = FileOperations::Current();
    FileOperations::Kind kind = FileOperations::Kind::Missing;
    if (files.Status(file, kind) || kind != FileOperations::Kind::File) return;
    std::string text;
    std::optional<JsonValue> document;
    JsonParseError parseError;
    // A failed read and a failed parse both leave their reason in parseError, so the warning below
    // serves both; an empty message means valid JSON that is not an array.
    if (const std::error_code code = files.ReadFile(file, text))
        parseError.message = code.message();
    else
        document = ParseJson(text, parseError);
    if (!document || document->type != JsonValue::Type::Array) {
        std::string error;
        // Moved away before anything is recorded, because the next Flush would write over it.
        const auto aside = SafeFileWriter::SetAside(file, &error);
        Log::Warning("analytics: {}: unreadable queue ({}); kept as {}, starting a new one", file.string(),
                     parseError.message.empty() ? "not a list" : parseError.message,
                     aside ? aside->string() : "nothing (" + error + ")");
        return;
    }
    for (const JsonValue& item : document->items) {
        const JsonValue* name = item.Find("name");
        const JsonValue* value = item.Find("value");
        const JsonValue* time = item.Find("time");
        // One bad entry is skipped without losing the rest; a missing value or time stays 0.
        if (!name || name->type != JsonValue::Type::String || !IsValidEventName(name->text)) continue;
        QueuedEvent event;
        event.name = name->text;
        if (value && value->IsNumber()) event.value = static_cast<float>(value->AsDouble());
        // The time counts from the start of the session that recorded the event, so times in the
        // queue can step back between sessions.
        if (time && time->IsNumber()) event.time = time->AsDouble();
        queue_.push_back(std::move(event));
    }
    // The file may hold more than the present capacity: with 1200 events and a capacity of 1000,
    // the first 200, the oldest, go.
    if (queue_.size() > options_.capacity)
        queue_.erase(queue_.begin(), queue_.end() - static_cast<std::ptrdiff_t>(options_.capacity));
}

bool Analytics::RecordEvent(std::string_view name, float value) {
    if (!initialized_) {
        // An invalid name is logged as '?', so arbitrary text stays out of the log.
        Log::Warning("analytics: event '{}' before initialisation; dropped", IsValidEventName(name) ? name : "?");
        return false;
    }
    if (!IsValidEventName(name)) {
        Log::Warning("analytics: an event name must be 1 to 64 letters, digits, '_', ':', '.' or '-'; dropped");
        return false;
    }
    if (queue_.size() >= options_.capacity) queue_.erase(queue_.begin());
    queue_.push_back(QueuedEvent{std::string(name), value, sessionTime_});
    dirty_ = true;
    return true;
}

// True also means there was nothing to write. The events stay in the queue after a successful
// write.
bool Analytics::Flush() {
    if (!dirty_) return true;
    JsonValue list = JsonValue::MakeArray();
    for (const QueuedEvent& event : queue_) {
        JsonValue item = JsonValue::MakeObject();
        item.Add("name", JsonValue::MakeString(event.name));
        item.Add("value", JsonValue::MakeFloat(event.value));
        item.Add("time", JsonValue::MakeFloat(static_cast<float>(event.time)));
        list.Push(std::move(item));
    }
    std::string error;
    if (!SafeFileWriter::Write(QueueFile(), WriteJson(list, JsonStyle::Compact) + "\n", &error)) {
        Log::Error("analytics: cannot write the queue: {}", error);
        return false;
    }
    // Cleared only after the write succeeded, so a failed one leaves the queue due for another
    // try.
    dirty_ = false;
    sinceFlush_ = 0.0;
    return true;
}

void Analytics::OnEndOfFrame() {
    if (!initialized_) return;
    const double dt = Time::unscaledDeltaTime();
    sessionTime_ += dt;
    // Counts on while nothing is dirty: with a period of 5 s, an event 12 s after the last write
    // is saved at the end of its own frame, and one 2 s after that waits about 3 s more.
    sinceFlush_ += dt;
    // A failed write is retried at the next period, not every frame.
    if (dirty_ && sinceFlush_ >= options_.flushSeconds) {
        sinceFlush_ = 0.0;
        Flush();
    }
}

void Analytics::OnWorldShutdown() {
    if (initialized_) Flush();
}

}  // namespace engine::analytics
