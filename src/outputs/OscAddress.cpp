/*
 * Turns user text for an OSC destination into a host and port, and resolves them to a socket
 * address. ParseHostPort splits the "HOST:PORT" text and hands the port to ParsePort; the dialog
 * can call ParsePort directly. ResolveOscDestination then looks up the host. Each step reports an
 * OscAddressError, and OscAddressErrorText turns that error into a user message. Nothing here
 * keeps state between calls.
 */
#include "outputs/OscAddress.h"

#include <netdb.h>

#include <charconv>
#include <cstring>
#include <memory>

#include "settings/PlaySettings.h"

namespace orvex {

namespace {

// Only spaces and tabs are stripped. Any other whitespace stays in the text and later fails the
// digit check.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

// host is used only by the HostNotFound message.
std::string OscAddressErrorText(OscAddressError error, std::string_view host) {
    switch (error) {
        case OscAddressError::None:
            return {};
        case OscAddressError::NoPort:
            return "Give the destination as HOST:PORT, for instance 127.0.0.1:9000.";
        case OscAddressError::EmptyHost:
            return "Give the host that receives the OSC messages.";
        case OscAddressError::PortNotANumber:
            return "The port must be a number from 1 to 65535.";
        case OscAddressError::PortOutOfRange:
            return "The port must be from 1 to 65535.";
        case OscAddressError::HostNotFound:
            return "The host \"" + std::string(host) + "\" was not found.";
        case OscAddressError::NoSocket:
            return "No network socket could be opened for OSC.";
    }
    // Reached only for a value that matches no enumerator, such as one made by a cast.
    return {};
}

ParsedPort ParsePort(std::string_view text) {
    text = Trimmed(text);
    // A port made only of blanks is trimmed to nothing and counts as not a number.
    if (text.empty()) return {0, OscAddressError::PortNotANumber};
    for (const char c : text) {
        if (c < '0' || c > '9') return {0, OscAddressError::PortNotANumber};
    }
    // Digits only, so the one failure left is a number too large for an int.
    int port = 0;
    // "99999999999" overflows int in from_chars, and "70000" parses but fails IsValidPort; both
    // give PortOutOfRange. Leading zeros are accepted, so "09000" gives 9000.
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (status != std::errc{} || end != text.data() + text.size() || !IsValidPort(port)) {
        return {0, OscAddressError::PortOutOfRange};
    }
    return {port, OscAddressError::None};
}

ParsedHostPort ParseHostPort(std::string_view text) {
    std::string_view host;
    std::string_view port;
    // In "[::1]:9000", "]:" is found at 4, giving host "::1" and port "9000". Without "]:" the
    // text has no port.
    if (text.starts_with('[')) {
        const std::size_t close = text.find("]:");
        if (close == std::string_view::npos) return {{}, 0, OscAddressError::NoPort};
        host = text.substr(1, close - 1);
        port = text.substr(close + 2);
    } else {
        // The last colon splits the text, so "localhost:9000" gives host "localhost" and port
        // "9000".
        const std::size_t colon = text.rfind(':');
        if (colon == std::string_view::npos) return {{}, 0, OscAddressError::NoPort};
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    // An empty host, as in ":9000" or "[]:9000", is reported before the port is looked at.
    if (host.empty()) return {{}, 0, OscAddressError::EmptyHost};
    // "host:" keeps the host text in the result, so a message can still name it.
    if (port.empty()) return {std::string(host), 0, OscAddressError::NoPort};
    const ParsedPort parsed = ParsePort(port);
    return {std::string(host), parsed.port, parsed.error};
}

ResolvedDestination ResolveOscDestination(const std::string& host, int port) {
    ResolvedDestination result;
    if (host.empty()) {
        result.error = OscAddressError::EmptyHost;
        return result;
    }
    // Both checks come before any lookup, so bad input never waits on a name server.
    if (!IsValidPort(port)) {
        result.error = OscAddressError::PortOutOfRange;
        return result;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    // AF_UNSPEC accepts IPv4 or IPv6, SOCK_DGRAM asks for UDP, and AI_NUMERICSERV treats the port
    // as a decimal number with no service-name lookup.
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || found == nullptr) {
        result.error = OscAddressError::HostNotFound;
        return result;
    }
    // The list is freed when the function returns, after its first entry has been copied out.
    const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> owned(found, ::freeaddrinfo);
    // Only the first address found is used; sockaddr_storage is large enough for any address
    // family.
    std::memcpy(&result.destination.address, found->ai_addr, found->ai_addrlen);
    result.destination.length = found->ai_addrlen;
    return result;
}

}  // namespace orvex
