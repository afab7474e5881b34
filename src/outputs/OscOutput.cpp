/*
 * Turns each frame's tracked results into OSC datagrams and sends them through a non-blocking UDP
 * sender. A frame is first normalised into OscObjects, then either encoded as plain messages or
 * passed through TuioSessions for session ids and velocities and encoded as one TUIO bundle per
 * profile. One packet buffer serves every datagram, so each encode overwrites the last one, which
 * has already been sent. frameSequence and the sessions persist across frames, and SendEnd runs an
 * empty frame through the same path.
 */
#include "outputs/OscOutput.h"

#include <unistd.h>

#include <array>
#include <limits>
#include <utility>

#include "outputs/UdpSender.h"

namespace orvex {

std::unique_ptr<OscOutput> OscOutput::Open(const OscDestination& destination, OscFormat format,
                                           std::string source) {
    std::unique_ptr<UdpSender> sender = UdpSender::Open(destination);
    if (!sender) return nullptr;
    return std::unique_ptr<OscOutput>(new OscOutput(std::move(sender), format, std::move(source)));
}

OscOutput::OscOutput(std::unique_ptr<UdpSender> sender, OscFormat format, std::string source)
    : sender(std::move(sender)), format(format), source(std::move(source)) {}

OscOutput::~OscOutput() = default;

// One failure is counted for each datagram the sender did not take.
int OscOutput::SendPacket() { return sender->Send(packet.data(), packet.size()) ? 0 : 1; }

int OscOutput::SendObjects(const std::vector<OscObject>& objects, double time,
                           const std::string& mode) {
    if (format == OscFormat::Plain) {
        // A false from Encode sends nothing and counts as no failure.
        return plain.Encode(objects, mode, packet) ? SendPacket() : 0;
    }
    const std::vector<TuioObject>& tracked = sessions.Update(objects, time);
    // fseq numbers the frames; it starts again at 1 rather than overflow.
    frameSequence =
        frameSequence == std::numeric_limits<std::int32_t>::max() ? 1 : frameSequence + 1;
    // The cursor bundle is sent before the blob bundle is encoded into the same buffer; both carry
    // the same fseq.
    EncodeTuioBundle(TuioProfile::Cursor2D, source, tracked, frameSequence, packet);
    int failures = SendPacket();
    if (format == OscFormat::TuioWithBlobs) {
        EncodeTuioBundle(TuioProfile::Blob2D, source, tracked, frameSequence, packet);
        failures += SendPacket();
    }
    return failures;
}

int OscOutput::SendFrame(const OscFrame& frame) {
    const std::vector<OscObject> objects =
        NormaliseObjects(frame.results, frame.measures, frame.width, frame.height, frame.ranges);
    return SendObjects(objects, frame.time, frame.modeName);
}

int OscOutput::SendEnd(double time) {
    if (format == OscFormat::Plain) return plain.EncodeEnd(packet) ? SendPacket() : 0;
    // On the TUIO path an empty object list yields no tracked objects, and the sequence number
    // still advances.
    return SendObjects({}, time, {});
}

std::string TuioSourceName() {
    std::array<char, 256> host{};
    // Passing size minus one keeps the last byte zero, so the name stays terminated even when
    // gethostname truncates it.
    if (::gethostname(host.data(), host.size() - 1) != 0 || host[0] == '\0') return "orvex";
    return std::string("orvex@") + host.data();
}

}  // namespace orvex
