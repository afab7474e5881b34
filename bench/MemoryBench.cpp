// What the running program costs beside its frame work: the growth of its
// resident memory while a camera floods the worker with frames, from the
// second to the twelfth second, and the processor share of the worker with no camera at all.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "BenchLines.h"
#include "LoopRig.h"
#include "support/SyntheticCamera.h"

namespace orvex::bench {
namespace {

using namespace std::chrono_literals;

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

double ProcessCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The worker on its own thread with a synthetic camera that draws a new
// 640 x 480 frame whenever asked; this thread plays a display that takes the
// newest picture thirty times a second, as the window does.
void FloodMemory(benchmark::State& state) {
    const auto flood = std::chrono::seconds(state.range(0));
    const auto warmUp = 2s;
    for (auto _ : state) {
        LoopRig rig(LoopRig::incremental);
        SyntheticCameraOptions options;
        options.width = 640;
        options.height = 480;
        auto camera = std::make_unique<SyntheticCamera>(
            options, CirclingObject(options.width, options.height));
        SyntheticCamera& frames = *camera;
        rig.state.CameraSlot() = std::move(camera);
        rig.state.SetImageWidth(options.width);
        rig.state.SetImageHeight(options.height);
        // A dark square on white.
        rig.state.SetInvertImage(false);

        TrackingLoop loop = LoopOver(rig.session, rig.Hooks());
        loop.Start();
        DisplayFrame shown;
        while (!rig.state.HandOff().Take(shown)) std::this_thread::sleep_for(1ms);
        // The first seconds grow the heap to its working size (pictures,
        // contour storage, allocator arenas); growth after that is a leak.
        const auto start = Clock::now();
        auto display = [&](Clock::time_point until, double& peak) {
            while (Clock::now() < until) {
                std::this_thread::sleep_for(33ms);
                rig.state.HandOff().Take(shown);
                peak = std::max(peak, ResidentMegabytes());
            }
        };
        double warmUpPeak = 0;
        display(start + warmUp, warmUpPeak);
        const double before = ResidentMegabytes();
        const std::uint64_t framesBefore = frames.FramesDelivered();
        double peak = before;
        display(start + flood, peak);
        const double after = ResidentMegabytes();
        const std::uint64_t framesDone = frames.FramesDelivered() - framesBefore;
        rig.state.Commands().RequestStop();
        // The loop's destructor waits for the worker's shutdown.

        state.counters["growth_mb"] = after - before;
        state.counters["peak_growth_mb"] = peak - before;
        state.counters["frames_per_second"] =
            static_cast<double>(framesDone) / std::chrono::duration<double>(flood - warmUp).count();
        AddResultLine("memory_growth_after_warmup_mb", after - before);
        AddResultLine("memory_peak_growth_after_warmup_mb", peak - before);
        if (rig.sends->messages == 0) state.SkipWithError("no MIDI sent");
    }
}
BENCHMARK(FloodMemory)
    ->ArgName("seconds")
    ->Arg(12)
    ->Iterations(1)
    ->Repetitions(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// The worker with no camera: every turn is idle. The share is that of the
// whole process, this thread sleeping meanwhile.
void IdleCpu(benchmark::State& state) {
    const auto period = std::chrono::seconds(state.range(0));
    for (auto _ : state) {
        LoopRig rig(LoopRig::incremental);
        TrackingLoop loop = LoopOver(rig.session, rig.Hooks());
        loop.Start();
        std::this_thread::sleep_for(100ms);  // the thread is up and idling
        const double cpuBefore = ProcessCpuSeconds();
        const auto wallBefore = Clock::now();
        std::this_thread::sleep_for(period);
        const double cpu = ProcessCpuSeconds() - cpuBefore;
        const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();
        rig.state.Commands().RequestStop();

        const double percent = 100.0 * cpu / wall;
        state.counters["cpu_percent"] = percent;
        AddResultLine("idle_cpu_percent", percent);
    }
}
BENCHMARK(IdleCpu)
    ->ArgName("seconds")
    ->Arg(2)
    ->Iterations(1)
    ->Repetitions(1)
    ->UseRealTime()  // the work is on the worker thread
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace orvex::bench
