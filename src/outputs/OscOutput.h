#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "image/TrackedObject.h"
#include "outputs/OscAddress.h"
#include "outputs/OscBundles.h"
#include "outputs/TuioSessions.h"
#include "settings/PlaySettings.h"
#include "settings/Ranges.h"

namespace orvex {

class UdpSender;

// What one frame gives the OSC output.
struct OscFrame {
    // When the frame was taken, in seconds on a steady clock: the TUIO
    // velocities come from these, not from when the bundle goes out.
    double time = 0;
    // The results in list order (entries of empty regions after the objects
    // are no objects) and the measures of the objects, in the same order.
    const std::vector<TrackedObject>& results;
    const std::vector<ObjectMeasure>& measures;
    // The picture's size and the axis ranges the values are normalised over.
    int width = 0;
    int height = 0;
    Ranges ranges;
    const std::string& modeName;
};

// The OSC output: each frame as one bundle (per TUIO profile), sent over UDP
// without ever waiting. Used by the worker only; made and ended around the
// session's command that puts it in place.
class OscOutput {
public:
    // Null when no socket can be made. source names this sender in TUIO
    // ("orvex@HOST").
    static std::unique_ptr<OscOutput> Open(const OscDestination& destination, OscFormat format,
                                           std::string source);
    ~OscOutput();
    OscOutput(const OscOutput&) = delete;
    OscOutput& operator=(const OscOutput&) = delete;

    // Sends the frame; returns how many datagrams could not be sent.
    int SendFrame(const OscFrame& frame);
    // Tells the receiver that every object is gone: the last frame of the
    // output. Returns how many datagrams could not be sent.
    int SendEnd(double time);

    OscFormat Format() const { return format; }

private:
    OscOutput(std::unique_ptr<UdpSender> sender, OscFormat format, std::string source);
    int SendObjects(const std::vector<OscObject>& objects, double time, const std::string& mode);
    int SendPacket();

    std::unique_ptr<UdpSender> sender;
    OscFormat format;
    std::string source;
    PlainMessages plain;
    TuioSessions sessions;
    std::int32_t frameSequence = 0;
    // Reused from frame to frame.
    std::vector<std::uint8_t> packet;
};

// A steady clock's time point as OscFrame::time takes it.
inline double OscTime(std::chrono::steady_clock::time_point time) {
    return std::chrono::duration<double>(time.time_since_epoch()).count();
}

// The TUIO source name of this machine's Orvex.
std::string TuioSourceName();

}  // namespace orvex
