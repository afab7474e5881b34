// What the OSC output costs the worker per frame: four objects moving, TUIO
// cursors and blobs (two datagrams a frame, the dearest format), sent to a
// port on this machine where nothing listens, so that every other send comes
// back refused. Goal: the 99th percentile at most 50 microseconds.

#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchLines.h"
#include "outputs/OscOutput.h"

namespace orvex::bench {
namespace {

// A port of 127.0.0.1 that nothing listens on: bound, read back, let go.
int ClosedPort() {
    const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

void OscSendCost(benchmark::State& benchState) {
    const ResolvedDestination resolved = ResolveOscDestination("127.0.0.1", ClosedPort());
    std::unique_ptr<OscOutput> output =
        OscOutput::Open(resolved.destination, OscFormat::TuioWithBlobs, "orvex@bench");
    if (!output) {
        benchState.SkipWithError("no socket");
        return;
    }
    const std::vector<TrackedObject> results{
        {1, 0, 0, 4}, {2, 0, 0, 4}, {3, 0, 0, 4}, {4, 0, 0, 4}};
    std::vector<ObjectMeasure> measures(4);
    const std::string mode = "Note";
    std::vector<double> costs;
    double time = 0;
    for (auto _ : benchState) {
        time += 1.0 / 30;
        for (std::size_t i = 0; i < measures.size(); ++i) {
            const double step = static_cast<double>(costs.size() % 200);
            measures[i] = {40 + 60.0 * i + step, 30 + 40.0 * i + step * 0.5, 4.0, false, 21, 21};
        }
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(
            output->SendFrame({time, results, measures, 640, 480, Ranges{}, mode}));
        costs.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    if (costs.empty()) return;
    const auto at = costs.begin() + static_cast<std::ptrdiff_t>(0.99 * (costs.size() - 1));
    std::nth_element(costs.begin(), at, costs.end());
    AddResultLine("osc_send_cost_us_p99", *at);
}

// One figure per run, from enough frames for a stable percentile.
BENCHMARK(OscSendCost)->Iterations(5000)->Repetitions(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvex::bench
