/*
 * Puts a gate in front of the system's file operations. An override first passes Check, which
 * counts the call and looks for a fault that applies; an error from there goes straight back to
 * the caller, otherwise the call is recorded and handed to `system_`. Write and Close still touch
 * the real file on an injected error, since a partial write and a released descriptor are part of
 * what they imitate. Faults are tried in the order they were added and the first match decides.
 */
#include "engine/serialization/FaultyFileOperations.h"

#include <cerrno>
#include <utility>

namespace engine {
namespace {

// The size test comes first because the subtraction would wrap round for a path shorter than the
// suffix. For "a.tmp" and ".tmp" the comparison starts at 5 - 4 = 1.
bool EndsWith(const std::filesystem::path& path, std::string_view suffix) {
    const std::string& text = path.native();
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// What every call answers once the process is taken to have died.
std::error_code Dead() { return {EIO, std::generic_category()}; }

}  // namespace

// `nth` is compared with the running count of the operation, which Clear does not reset. After
// three Writes the next one is number 4, so a single fault with `nth` 1 no longer strikes.
void FaultyFileOperations::Fail(Operation operation, std::error_code error, int nth, bool persistent) {
    faults_.push_back({operation, error, nth, persistent, {}, false});
}

// Check looks at the suffix before the count, so the 1 and `true` here have no say while a suffix
// is set. Write, Sync and Close hand Check an empty path and so never match one.
void FaultyFileOperations::FailOn(Operation operation, std::string suffix, std::error_code error) {
    faults_.push_back({operation, error, 1, true, std::move(suffix), false});
}

// Needs no persistence of its own: once this fault strikes, `crashed_` makes the later calls fail,
// whatever their operation.
void FaultyFileOperations::Crash(Operation operation, int nth) {
    faults_.push_back({operation, Dead(), nth, false, {}, true});
}

void FaultyFileOperations::Clear() {
    faults_.clear();
    crashed_ = false;
}

std::error_code FaultyFileOperations::Check(Operation operation, const std::filesystem::path& path) {
    // Counted before any decision, so Count includes the calls that failed and those made after a
    // crash, while `calls_` does not.
    const int count = ++counts_[Index(operation)];
    if (crashed_) return Dead();
    for (const Fault& fault : faults_) {
        if (fault.operation != operation) continue;
        if (!fault.suffix.empty()) {
            if (EndsWith(path, fault.suffix)) return fault.error;
            // A suffix that does not match must skip the count test below, which its persistent
            // `nth` of 1 would pass at once.
            continue;
        }
        // With `nth` 3, calls 1 and 2 go ahead and call 3 fails; call 4 fails too if the fault is
        // persistent.
        if (count == fault.nth || (fault.persistent && count > fault.nth)) {
            if (fault.crash) crashed_ = true;
            return fault.error;
        }
    }
    return {};
}

const char* FaultyFileOperations::NameOf(Operation operation) {
    switch (operation) {
        case Operation::CreateDirectories:
            return "CreateDirectories";
        case Operation::Status:
            return "Status";
        case Operation::ReadFile:
            return "ReadFile";
        case Operation::OpenForWrite:
            return "OpenForWrite";
        case Operation::Write:
            return "Write";
        case Operation::Sync:
            return "Sync";
        case Operation::Close:
            return "Close";
        case Operation::Link:
            return "Link";
        case Operation::Rename:
            return "Rename";
        case Operation::Remove:
            return "Remove";
        case Operation::SyncDirectory:
            return "SyncDirectory";
    }
    return "?";
}

std::error_code FaultyFileOperations::CreateDirectories(const std::filesystem::path& folder) {
    // The test is on the error's value, so a fault set up with a zero code lets the call go ahead.
    if (auto error = Check(Operation::CreateDirectories, folder)) return error;
    // Recorded before the system is asked, so a call that the system itself refuses is in the
    // record as well.
    Record(Operation::CreateDirectories, folder);
    return system_.CreateDirectories(folder);
}

std::error_code FaultyFileOperations::Status(const std::filesystem::path& path, Kind& kind) {
    if (auto error = Check(Operation::Status, path)) return error;
    Record(Operation::Status, path);
    return system_.Status(path, kind);
}

std::error_code FaultyFileOperations::ReadFile(const std::filesystem::path& path, std::string& text) {
    // An injected fault leaves `text` as it was, whereas the real read empties it first.
    if (auto error = Check(Operation::ReadFile, path)) return error;
    Record(Operation::ReadFile, path);
    return system_.ReadFile(path, text);
}

std::error_code FaultyFileOperations::OpenForWrite(const std::filesystem::path& path, Handle& handle) {
    if (auto error = Check(Operation::OpenForWrite, path)) return error;
    Record(Operation::OpenForWrite, path);
    return system_.OpenForWrite(path, handle);
}

std::error_code FaultyFileOperations::Write(Handle handle, std::string_view data, std::size_t& written) {
    written = 0;
    // Given 5 bytes, a failing write passes on 5 / 2 = 2 and `written` tells how many arrived,
    // though the error is still returned. Check has already set `crashed_` when this very call is
    // the crash, so then nothing is written.
    if (auto error = Check(Operation::Write, {})) {
        // A disk that fills up takes part of the data before it refuses the rest.
        if (!crashed_ && data.size() > 1) system_.Write(handle, data.substr(0, data.size() / 2), written);
        return error;
    }
    Record(Operation::Write, {});
    return system_.Write(handle, data, written);
}

std::error_code FaultyFileOperations::Sync(Handle handle) {
    if (auto error = Check(Operation::Sync, {})) return error;
    Record(Operation::Sync, {});
    return system_.Sync(handle);
}

std::error_code FaultyFileOperations::Close(Handle handle) {
    if (auto error = Check(Operation::Close, {})) {
        // The descriptor goes whatever close answers; a dead process leaks nothing either.
        system_.Close(handle);
        return error;
    }
    Record(Operation::Close, {});
    return system_.Close(handle);
}

std::error_code FaultyFileOperations::Link(const std::filesystem::path& existing, const std::filesystem::path& link) {
    // The new name is what gets checked and recorded, not the existing one.
    if (auto error = Check(Operation::Link, link)) return error;
    Record(Operation::Link, link);
    return system_.Link(existing, link);
}

std::error_code FaultyFileOperations::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Matched by destination: renaming "a.tmp" to "a.json" is caught by a fault on ".json", not by
    // one on ".tmp".
    if (auto error = Check(Operation::Rename, to)) return error;
    Record(Operation::Rename, to);
    return system_.Rename(from, to);
}

std::error_code FaultyFileOperations::Remove(const std::filesystem::path& path) {
    if (auto error = Check(Operation::Remove, path)) return error;
    Record(Operation::Remove, path);
    return system_.Remove(path);
}

std::error_code FaultyFileOperations::SyncDirectory(const std::filesystem::path& folder) {
    if (auto error = Check(Operation::SyncDirectory, folder)) return error;
    Record(Operation::SyncDirectory, folder);
    return system_.SyncDirectory(folder);
}

}  // namespace engine
