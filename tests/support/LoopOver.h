#pragma once

#include <utility>

#include "tracking/TrackingLoop.h"
#include "tracking/TrackingSession.h"

namespace orvex {

// A loop over session's state that the test steps itself, ending the run
// through the session as the session's own worker does.
inline TrackingLoop LoopOver(TrackingSession& session, TrackingLoopHooks hooks) {
    return TrackingLoop(
        session.State(), [&session] { session.ReleaseDevices(); }, std::move(hooks));
}

}  // namespace orvex
