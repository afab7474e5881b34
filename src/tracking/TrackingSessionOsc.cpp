// The session's OSC commands.
#include <chrono>
#include <utility>

#include "outputs/OscOutput.h"
#include "tracking/TrackingSession.h"

namespace orvex {

// The host is resolved and the socket opened before anything live is touched, so each early return
// below leaves the live settings and the current output as they were; with OSC off, output stays
// null and OSC is switched off.
OscAddressError TrackingSession::ApplyOscSettings(const PlaySettings& settings) {
    std::unique_ptr<OscOutput> output;
    if (settings.oscOutput) {
        const ResolvedDestination resolved =
            ResolveOscDestination(settings.oscHost, settings.oscPort);
        if (resolved.error != OscAddressError::None) return resolved.error;
        output = OscOutput::Open(resolved.destination, settings.oscFormat, TuioSourceName());
        // A null from Open is reported as NoSocket.
        if (!output) return OscAddressError::NoSocket;
    }
    // Only the four OSC fields are copied; other fields of settings are not copied.
    state.UpdatePlay([&](PlaySettings& live) {
        live.oscOutput = settings.oscOutput;
        live.oscHost = settings.oscHost;
        live.oscPort = settings.oscPort;
        live.oscFormat = settings.oscFormat;
    });
    UseOscOutput(std::move(output));
    return OscAddressError::None;
}

void TrackingSession::UseOscOutput(std::unique_ptr<OscOutput> output) {
    std::unique_ptr<OscOutput> old;
    // The swap and the reset of the failure count run together between frames, so no frame counts
    // a failure between them.
    BetweenFrames([&] {
        old = std::exchange(state.OscSlot(), std::move(output));
        state.SetOscSendFailures(0);
    });
    // The old output sends its end after the worker goes on, on this thread.
    EndOscOutput(std::move(old));
}

void TrackingSession::EndOscOutput(std::unique_ptr<OscOutput> output) {
    // A null output (OSC was off) sends nothing.
    if (output) output->SendEnd(OscTime(std::chrono::steady_clock::now()));
}

}  // namespace orvex
