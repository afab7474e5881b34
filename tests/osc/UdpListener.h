#pragma once

// A UDP socket on 127.0.0.1 and a free port, to receive what the OSC output
// sends, or to find a port that nothing listens on.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace orvex::test {

class UdpListener {
public:
    UdpListener() {
        descriptor = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            port = ntohs(address.sin_port);
        }
    }
    ~UdpListener() { Close(); }
    UdpListener(const UdpListener&) = delete;
    UdpListener& operator=(const UdpListener&) = delete;

    int Port() const { return port; }
    // Lets go of the port, which nothing listens on any more.
    void Close() {
        if (descriptor >= 0) ::close(descriptor);
        descriptor = -1;
    }

    // The next datagram, or nothing within timeoutMs.
    std::optional<std::vector<std::uint8_t>> Receive(int timeoutMs = 2000) {
        pollfd wanted{descriptor, POLLIN, 0};
        if (::poll(&wanted, 1, timeoutMs) != 1) return std::nullopt;
        std::vector<std::uint8_t> data(65536);
        const ssize_t size = ::recv(descriptor, data.data(), data.size(), 0);
        if (size < 0) return std::nullopt;
        data.resize(static_cast<std::size_t>(size));
        return data;
    }

private:
    int descriptor = -1;
    int port = 0;
};

// A port on 127.0.0.1 that was free a moment ago.
inline int FreeUdpPort() { return UdpListener().Port(); }

}  // namespace orvex::test
