#pragma once

#include <cstddef>
#include <memory>

#include "outputs/OscAddress.h"

namespace orvex {

// A UDP socket that sends to one destination and never blocks: a datagram
// that cannot go out at once (no route, the port closed, the buffer full) is
// dropped and reported, never retried.
class UdpSender {
public:
    // Null when no socket can be made at all (out of descriptors).
    static std::unique_ptr<UdpSender> Open(const OscDestination& destination);
    ~UdpSender();
    UdpSender(const UdpSender&) = delete;
    UdpSender& operator=(const UdpSender&) = delete;

    // False when the datagram was not sent.
    bool Send(const void* data, std::size_t size);

private:
    UdpSender(int descriptor, const OscDestination& destination);
    // Connected, the socket hears of a closed port (the next send fails);
    // a network that was down when it opened is tried again on the next send.
    bool Connect();

    int descriptor;
    OscDestination destination;
    bool connected = false;
};

}  // namespace orvex
