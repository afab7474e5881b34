/*
 * Wraps one non-blocking datagram socket aimed at a single destination. If the first connect
 * fails, Send retries it before each datagram, and any refused or short send is reported as false.
 */
#include "outputs/UdpSender.h"

#include <sys/socket.h>
#include <unistd.h>

namespace orvex {

std::unique_ptr<UdpSender> UdpSender::Open(const OscDestination& destination) {
    const int descriptor =
        ::socket(destination.address.ss_family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) return nullptr;
    std::unique_ptr<UdpSender> sender(new UdpSender(descriptor, destination));
    // A failed connect is not fatal here: connected stays false and the next Send tries again.
    sender->Connect();
    return sender;
}

UdpSender::UdpSender(int descriptor, const OscDestination& destination)
    : descriptor(descriptor), destination(destination) {}

UdpSender::~UdpSender() { ::close(descriptor); }

bool UdpSender::Connect() {
    // A UDP connect only looks up the route; it does not wait for anything.
    connected = ::connect(descriptor, reinterpret_cast<const sockaddr*>(&destination.address),
                          destination.length) == 0;
    return connected;
}

bool UdpSender::Send(const void* data, std::size_t size) {
    if (!connected && !Connect()) return false;
    // MSG_NOSIGNAL keeps a failing send from raising SIGPIPE, and a send that does not take the
    // whole datagram counts as failed.
    const ssize_t sent = ::send(descriptor, data, size, MSG_DONTWAIT | MSG_NOSIGNAL);
    return sent == static_cast<ssize_t>(size);
}

}  // namespace orvex
