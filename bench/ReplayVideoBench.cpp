// A replay made into a video, as the parents' corner makes it, against the same replay played in
// the run's own engine without a video, timed in the same iterations; its opening against opening
// that replay in the run's engine; and its longest step, the most one frame of the corner waits.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/desktop/App.h"
#include "app/desktop/DesktopBackend.h"
#include "app/lib/AppServices.h"
#include "app/lib/CommandLine.h"
#include "app/lib/ControllerSetup.h"
#include "app/lib/FrameTiming.h"
#include "app/lib/ReplayOpening.h"
#include "app/lib/StartedEngine.h"
#include "bench/Stopwatch.h"
#include "paint_screen/ColoringBookManager.h"
#include "platform/ReplayVideos.h"

namespace crayvelle {
namespace {

using bench::Clock;
using bench::SecondsSince;

// The script stores its picture under this key, and both the video and the replay open it by the
// same key, so the three uses must agree.
constexpr const char* kKey = "ColoringList2";

// Every brush and the bucket on one page over two visits, kept: a typical picture's log.
std::string Painting() {
    // Picked by stroke % 6, so each of the two visits uses every tool once.
    const char* tools[] = {"OnPencilButtonClicked", "OnMarkerButtonClicked", "OnSprayButtonClicked",
                           "OnMagicButtonClicked", "OnStickerButtonClicked 2", "OnPatternButtonClicked 3"};
    std::ostringstream script;
    for (int stroke = 0; stroke < 12; ++stroke) {
        // Strokes 0 and 6 open the picture, and strokes 5 and 11 go home. The stroke count must
        // stay a multiple of six, or the last visit would end without the call that goes home.
        if (stroke % 6 == 0) script << "open-picture 2 " << kKey << "\nframes 2\n";
        // The remainders spread the strokes and bound them: x starts between 150 and 821, y
        // between 120 and 449. Stroke 8 starts at y = 120 + 376 % 330 = 166. With the moves added,
        // no point passes x 921 or y 458, inside the 1024x576 screen.
        const int x = 150 + stroke * 61 % 700, y = 120 + stroke * 47 % 330;
        script << "call " << tools[stroke % 6] << "\npress " << x << " " << y << "\n";
        // A shallow zigzag: y is offset by 3, 6, 9, 0 in turn. The last move, k = 20, lands on x +
        // 100 and y, exactly where the release follows.
        for (int k = 1; k <= 20; ++k) script << "move " << x + 5 * k << " " << y + 3 * (k % 4) << "\n";
        script << "release " << x + 100 << " " << y << "\nframes 5\n";
        if (stroke % 6 == 5) script << "call OnHomeButtonClicked\nframes 1\n";
    }
    return script.str();
}

std::filesystem::path PaintedData() {
    // The process id keeps benchmark processes running at the same time out of each other's
    // folders.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("crayvelle-bench-video-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The unnamed stream closes at the end of this statement, so the whole script is on disk
    // before RunApp reads it.
    std::ofstream(folder / "painting.txt") << Painting();
    std::ostringstream out, err;
    RunApp({"--headless", "--script", (folder / "painting.txt").string(), "--data-dir", (folder / "data").string(),
            "--screen", "1024x576"},
           AppControllers(), out, err);
    return folder;
}

// The run as the app starts it on the painted data, headless.
struct Run {
    explicit Run(const std::filesystem::path& data)
        : settings(Settings(data)), services(RunPlace{settings.dataDir, 1, log}, DesktopBackend(nullptr)),
          started(services, settings, 1280, 720, AppControllers()) {}
    // Static because the constructor calls it while the members are still being built.
    static RunSettings Settings(const std::filesystem::path& data) {
        RunSettings settings = ResolveRunSettings(ParseCommandLine({"--headless", "--data-dir", data.string()}),
                                                  ProcessEnvironment(), CRAYVELLE_BINARY_DIR,
                                                  std::chrono::system_clock::now());
        // Set after resolving, so the source tree's scenes and assets are used whatever the
        // environment says.
        settings.scenesDir = CRAYVELLE_SOURCE_DIR "/assets/scenes";
        settings.assetsDir = CRAYVELLE_SOURCE_DIR "/assets";
        return settings;
    }
    // Members are built in this order and destroyed in reverse: the log and settings must come
    // before the services, and those before the engine that uses them.
    std::ostringstream log;
    RunSettings settings;
    AppServices services;
    StartedEngine started;
};

void BM_ReplayVideo(benchmark::State& state) {
    const std::filesystem::path folder = PaintedData();
    Run run(folder / "data");
    Engine& engine = run.started.Get();
    double opening = 0, replayOpening = 0, making = 0, playing = 0, longest = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        // Lives until the end of the iteration, so its destruction falls outside both timed spans.
        std::unique_ptr<ReplayVideo> video = engine.GetServices().replayVideos->Start(kKey);
        opening += SecondsSince(start);
        while (!video->Done()) {
            const Clock::time_point step = Clock::now();
            video->Step();
            // The maximum over every step of all iterations, not a mean; Start and Finish are not
            // counted in it.
            longest = std::max(longest, SecondsSince(step));
        }
        benchmark::DoNotOptimize(video->Finish());
        const double made = SecondsSince(start);
        making += made;
        state.SetIterationTime(made);

        start = Clock::now();
        const ColoringBookManager* painting = OpenReplay(engine, kKey, false);
        replayOpening += SecondsSince(start);
        while (!painting->replay->Done()) engine.RunFrame({}, kFixedFrameTime);
        // Counts opening the replay too, as the video's time counts Start.
        playing += SecondsSince(start);
    }
    // Totals over all iterations: 2 s of making against 4 s of playing gives 0.5, the video being
    // made in half the playing time.
    state.counters["ratio"] = making / playing;
    state.counters["opening/replay's"] = opening / replayOpening;
    state.counters["longestStep_ms"] = longest * 1000;
    std::filesystem::remove_all(folder);
}
// With manual time the reported figure is the making alone; the playback in the same iteration
// shows only in the counters.
BENCHMARK(BM_ReplayVideo)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crayvelle
