/*
 * Checks how the OSC destination text is read and resolved. ParseHostPort splits "host:port",
 * strips brackets from an IPv6 host, and reports one error kind per fault. ParsePort reads a lone
 * port field. ResolveOscDestination turns a host and port into a socket address, checking the host
 * and the port range itself, and OscAddressErrorText builds the message shown for an error.
 */
#include "outputs/OscAddress.h"

#include <gtest/gtest.h>

#include <netinet/in.h>

#include <string>

namespace orvex {
namespace {

struct HostPortCase {
    std::string text;
    std::string host;
    int port;
    OscAddressError error;
};

TEST(OscAddress, ParsesHostColonPortAndSaysWhatIsWrong) {
    // On a port fault the host is still returned with port 0. Without a colon, or with a bracketed
    // host and nothing after it, both stay empty.
    const HostPortCase cases[] = {
        {"127.0.0.1:9000", "127.0.0.1", 9000, OscAddressError::None},
        {"stage-pc.local:3333", "stage-pc.local", 3333, OscAddressError::None},
        {"[::1]:1", "::1", 1, OscAddressError::None},
        {"host:65535", "host", 65535, OscAddressError::None},
        {"host", "", 0, OscAddressError::NoPort},
        {"host:", "host", 0, OscAddressError::NoPort},
        {"[::1]", "", 0, OscAddressError::NoPort},
        {":9000", "", 0, OscAddressError::EmptyHost},
        {"host:90a0", "host", 0, OscAddressError::PortNotANumber},
        {"host:-1", "host", 0, OscAddressError::PortNotANumber},
        {"host:0", "host", 0, OscAddressError::PortOutOfRange},
        {"host:65536", "host", 0, OscAddressError::PortOutOfRange},
        {"host:99999999999999", "host", 0, OscAddressError::PortOutOfRange},
    };
    for (const HostPortCase& c : cases) {
        const ParsedHostPort parsed = ParseHostPort(c.text);
        EXPECT_EQ(parsed.error, c.error) << c.text;
        EXPECT_EQ(parsed.host, c.host) << c.text;
        EXPECT_EQ(parsed.port, c.port) << c.text;
    }
    // The dialog's port field forgives blanks around the number.
    EXPECT_EQ(ParsePort(" 9000 ").port, 9000);
    EXPECT_EQ(ParsePort("").error, OscAddressError::PortNotANumber);
}

TEST(OscAddress, ResolvesNumericAddressesAndNamesOnceAndRefusesUnknownHosts) {
    const ResolvedDestination loopback = ResolveOscDestination("127.0.0.1", 9000);
    ASSERT_EQ(loopback.error, OscAddressError::None);
    // The destination's stored address is read as IPv4. Its port is in network byte order, hence
    // ntohs.
    const auto* address = reinterpret_cast<const sockaddr_in*>(&loopback.destination.address);
    EXPECT_EQ(address->sin_family, AF_INET);
    EXPECT_EQ(ntohs(address->sin_port), 9000);

    EXPECT_EQ(ResolveOscDestination("localhost", 3333).error, OscAddressError::None);
    // .invalid never resolves.
    EXPECT_EQ(ResolveOscDestination("no-such-host.invalid", 3333).error,
              OscAddressError::HostNotFound);
    EXPECT_EQ(ResolveOscDestination("", 3333).error, OscAddressError::EmptyHost);
    // Resolving refuses 70000 by itself, without the text parser, because it is above 65535.
    EXPECT_EQ(ResolveOscDestination("127.0.0.1", 70000).error, OscAddressError::PortOutOfRange);
    // The error text quotes the host it could not find.
    EXPECT_NE(OscAddressErrorText(OscAddressError::HostNotFound, "stage").find("\"stage\""),
              std::string::npos);
}

}  // namespace
}  // namespace orvex
