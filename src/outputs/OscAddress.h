#pragma once

#include <sys/socket.h>
#include <string>
#include <string_view>

namespace orvex {

// Why an OSC destination was refused.
enum class OscAddressError {
    None,
    NoPort,  // "HOST:PORT" without the colon or the port
    EmptyHost,
    PortNotANumber,  // text in the port field
    PortOutOfRange,  // outside 1..65535
    HostNotFound,    // the name does not resolve
    NoSocket,        // the system gave no socket
};

// The message the dialog and the command line show for error.
std::string OscAddressErrorText(OscAddressError error, std::string_view host);

struct ParsedPort {
    int port = 0;
    OscAddressError error = OscAddressError::None;
};

// A port typed by the user: decimal digits only (surrounding blanks are
// forgiven), 1..65535.
ParsedPort ParsePort(std::string_view text);

struct ParsedHostPort {
    std::string host;
    int port = 0;
    OscAddressError error = OscAddressError::None;
};

// "HOST:PORT" as the command line takes it; an IPv6 address is written in
// brackets, "[::1]:9000". Only the text is checked, the host is not resolved.
ParsedHostPort ParseHostPort(std::string_view text);

// Where the datagrams go: resolved once, on the thread that confirms the
// settings, so that the worker never waits for a name server.
struct OscDestination {
    sockaddr_storage address{};
    socklen_t length = 0;
};

struct ResolvedDestination {
    OscDestination destination;
    OscAddressError error = OscAddressError::None;
};

// Resolves host (a name or a numeric address) for UDP to port.
ResolvedDestination ResolveOscDestination(const std::string& host, int port);

}  // namespace orvex
