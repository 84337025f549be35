// The preferences store against the disk: a save of a picture entry against writing and
// syncing the same bytes to a file, and opening a store of 24 pictures against one of none.
// Each iteration times both sides, so the ratio counter compares costs of the same moment.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/sqlite_store/SqlitePreferencesStore.h"
#include "bench/Stopwatch.h"
#include "support/MemoryLog.h"
#include "platform/Log.h"

namespace crayvelle {
namespace {

// The Base64 text of a blank canvas of 1024 × 576: 3,145,728 characters.
constexpr std::size_t pictureChars = 1024 * 576 * 4 / 3 * 4;

using bench::Clock;
using bench::SecondsSince;

// Picture texts that differ from each other at nearly every character.
std::vector<std::string> Pictures(int count) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<std::string> pictures;
    std::uint32_t state = 12345;
    for (int p = 0; p < count; ++p) {
        std::string text(pictureChars, 'A');
        for (char& c : text) {
            state = state * 1664525u + 1013904223u;
            c = alphabet[state >> 26];
        }
        pictures.push_back(std::move(text));
    }
    return pictures;
}

class BenchFolder {
public:
    explicit BenchFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / ("crayvelle-bench-" + name + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~BenchFolder() { std::filesystem::remove_all(path); }
    const std::filesystem::path path;
};

// What saving a file costs at least: create or truncate, write, sync, close.
void WriteAndSync(const std::filesystem::path& file, const std::string& bytes) {
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || fsync(fd) != 0)
        throw std::runtime_error("cannot write " + file.string());
    close(fd);
}

void ReportRatio(benchmark::State& state, double measured, double reference) {
    state.counters["ratio"] = measured / reference;
    state.counters["reference_ms"] = 1000 * reference / static_cast<double>(state.iterations());
}

// changedChars: how much of the entry differs from the stored one; the whole entry is always written anew.
void SavePicture(benchmark::State& state, std::size_t changedChars) {
    BenchFolder folder("save");
    MemoryLog log;
    SqlitePreferencesStore store(folder.path, log);
    const std::vector<std::string> pictures = Pictures(2);
    std::vector<std::string> versions;
    for (const std::string& picture : pictures) {
        versions.push_back(pictures[0]);
        versions.back().replace(0, changedChars, picture, 0, changedChars);
    }
    store.SetString("ColoringList3", versions[1]);
    store.Save();
    double saving = 0, checkpointing = 0, reference = 0;
    std::size_t n = 0;
    for (auto _ : state) {
        const std::string& picture = versions[n++ % versions.size()];
        Clock::time_point start = Clock::now();
        store.SetString("ColoringList3", picture);
        store.Save();
        const double seconds = SecondsSince(start);
        state.SetIterationTime(seconds);
        saving += seconds;
        // The checkpoint runs beside the app; it is timed apart and kept out of the reference.
        start = Clock::now();
        store.WaitForCheckpoint();
        checkpointing += SecondsSince(start);
        start = Clock::now();
        WriteAndSync(folder.path / "reference.bin", picture);
        reference += SecondsSince(start);
    }
    if (store.SavesFailing()) state.SkipWithError("saves failed");
    ReportRatio(state, saving, reference);
    // What the disk does in all for a save, its checkpoint included.
    state.counters["with_checkpoint"] = (saving + checkpointing) / reference;
}

void BM_StoreSaveWholeNewPicture(benchmark::State& state) { SavePicture(state, pictureChars); }
BENCHMARK(BM_StoreSaveWholeNewPicture)->UseManualTime()->Unit(benchmark::kMillisecond);

// A visit that repainted a band of 64 canvas rows, a tenth of the picture.
void BM_StoreSavePictureWithABandChanged(benchmark::State& state) { SavePicture(state, pictureChars / 9); }
BENCHMARK(BM_StoreSavePictureWithABandChanged)->UseManualTime()->Unit(benchmark::kMillisecond);

void StoreSettings(PreferencesStore& store) {
    store.SetInt("isPainting", 1);
    store.SetInt("Theme", 2);
    store.SetInt("MusicSetting", 1);
    store.SetInt("ColoringList", 5);
    store.SetInt("PaintingList", 3);
    store.SetInt("screenShotNumber", 4);
}

void BM_StoreOpenWith24PicturesAgainstNone(benchmark::State& state) {
    BenchFolder full("open24"), empty("open0");
    MemoryLog log;
    {
        SqlitePreferencesStore store(full.path, log);
        StoreSettings(store);
        const std::vector<std::string> pictures = Pictures(24);
        for (int i = 0; i < 24; ++i) store.SetString("ColoringList" + std::to_string(i), pictures[i]);
        store.Save();
    }
    {
        SqlitePreferencesStore store(empty.path, log);
        StoreSettings(store);
        store.Save();
    }
    double withPictures = 0, without = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        auto store = std::make_unique<SqlitePreferencesStore>(full.path, log);
        benchmark::DoNotOptimize(store->GetInt("Theme"));
        const double seconds = SecondsSince(start);
        store.reset();
        state.SetIterationTime(seconds);
        withPictures += seconds;
        start = Clock::now();
        store = std::make_unique<SqlitePreferencesStore>(empty.path, log);
        benchmark::DoNotOptimize(store->GetInt("Theme"));
        without += SecondsSince(start);
    }
    ReportRatio(state, withPictures, without);
}
BENCHMARK(BM_StoreOpenWith24PicturesAgainstNone)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crayvelle
