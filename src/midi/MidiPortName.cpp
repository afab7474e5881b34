/*
 * Builds a port's listed name from the service prefix, ": " and the port name. For ALSA, a final
 * space-separated field of the form digits:digits is dropped first.
 */
#include "midi/MidiPortName.h"

#include <algorithm>
#include <cctype>

namespace orvex {

namespace {

bool IsNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

// "Name 14:0" -> "Name"; anything else stays as it is.
std::string WithoutSequencerAddress(const std::string& portName) {
    // Only the text after the last space is tested: "Synth 14:0" loses " 14:0", but "Synth 14:x"
    // and "Synth:0" stay whole.
    const auto space = portName.rfind(' ');
    if (space == std::string::npos) return portName;
    const std::string address = portName.substr(space + 1);
    const auto colon = address.find(':');
    if (colon == std::string::npos || !IsNumber(address.substr(0, colon)) ||
        !IsNumber(address.substr(colon + 1))) {
        return portName;
    }
    return portName.substr(0, space);
}

}  // namespace

std::string ListedPortName(const std::string& service, const std::string& portName) {
    const std::string name = service == "ALSA" ? WithoutSequencerAddress(portName) : portName;
    return service + ": " + name;
}

}  // namespace orvex
