// Save-file costs: the data pack written the safe way (temporary file, every write checked, the
// file and the folder flushed to the disk, the backup kept), against its serialization alone,
// and reading it back. The files go to a fresh folder under the system's temporary directory,
// which must be on the disk being measured, not in memory.
#include <benchmark/benchmark.h>

#include <fmt/core.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/serialization/FileOperations.h"
#include "engine/serialization/SaveJson.h"
#include "kit/persistence/DataPack.h"
#include "kit/persistence/SaveLoad.h"

namespace {

using QuorvelGameKit::DataPack;
using QuorvelGameKit::SaveLoad;

// A world whose data folder is a new temporary one, removed afterwards; log lines are dropped
// so that "Save complete" does not go to the console every iteration.
class SaveFolder {
public:
    SaveFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
        world_.dataFolder(path_);
        previousSink_ = engine::Log::SetSink([](const engine::LogLine&) {});
    }
    ~SaveFolder() {
        engine::Log::SetSink(std::move(previousSink_));
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;
    bool IsReady() const { return !path_.empty(); }

private:
    engine::World world_;
    std::filesystem::path path_;
    engine::Log::Sink previousSink_;
};

// Entries like the game's own: a key and the JSON text of a small record.
DataPack MakePack(int entries) {
    DataPack pack;
    for (int i = 0; i < entries; ++i)
        pack.Set(fmt::format("Manager{:04}", i), fmt::format(R"({{"_LevelNumber":{},"_Name":"level {}"}})", i, i));
    return pack;
}

void BM_SaveDataPack(benchmark::State& state) {
    SaveFolder folder;
    if (!folder.IsReady()) return state.SkipWithError("no temporary folder");
    const DataPack pack = MakePack(static_cast<int>(state.range(0)));
    const std::size_t bytes = engine::SaveJson::Write(pack).size();
    for (auto _ : state)
        if (!SaveLoad::Save(pack, "GameData")) return state.SkipWithError("the save failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.SetItemsProcessed(state.iterations() * state.range(0));  // entries saved
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveDataPack)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The system's operations with the two flushes left out: what the save costs apart from
// waiting for the disk. For comparison only; the game always flushes.
class UnflushedFileOperations final : public engine::FileOperations {
public:
    std::error_code CreateDirectories(const std::filesystem::path& folder) override {
        return system_.CreateDirectories(folder);
    }
    std::error_code Status(const std::filesystem::path& path, Kind& kind) override {
        return system_.Status(path, kind);
    }
    std::error_code ReadFile(const std::filesystem::path& path, std::string& text) override {
        return system_.ReadFile(path, text);
    }
    std::error_code OpenForWrite(const std::filesystem::path& path, Handle& handle) override {
        return system_.OpenForWrite(path, handle);
    }
    std::error_code Write(Handle handle, std::string_view data, std::size_t& written) override {
        return system_.Write(handle, data, written);
    }
    std::error_code Sync(Handle) override { return {}; }
    std::error_code Close(Handle handle) override { return system_.Close(handle); }
    std::error_code Link(const std::filesystem::path& existing, const std::filesystem::path& link) override {
        return system_.Link(existing, link);
    }
    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return system_.Rename(from, to);
    }
    std::error_code Remove(const std::filesystem::path& path) override { return system_.Remove(path); }
    std::error_code SyncDirectory(const std::filesystem::path&) override { return {}; }

private:
    engine::FileOperations& system_ = engine::FileOperations::System();
};

void BM_SaveDataPackUnflushed(benchmark::State& state) {
    SaveFolder folder;
    if (!folder.IsReady()) return state.SkipWithError("no temporary folder");
    const DataPack pack = MakePack(static_cast<int>(state.range(0)));
    UnflushedFileOperations unflushed;
    engine::FileOperations::Scope scope(unflushed);
    for (auto _ : state)
        if (!SaveLoad::Save(pack, "GameData")) return state.SkipWithError("the save failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveDataPackUnflushed)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SerializeDataPack(benchmark::State& state) {
    const DataPack pack = MakePack(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::SaveJson::Write(pack));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SerializeDataPack)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_LoadDataPack(benchmark::State& state) {
    SaveFolder folder;
    if (!folder.IsReady()) return state.SkipWithError("no temporary folder");
    if (!SaveLoad::Save(MakePack(static_cast<int>(state.range(0))), "GameData"))
        return state.SkipWithError("the save failed");
    for (auto _ : state) benchmark::DoNotOptimize(SaveLoad::Load<DataPack>("GameData"));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadDataPack)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
