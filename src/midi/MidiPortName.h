#pragma once

#include <string>

namespace orvex {

// The name the program lists for a port of a MIDI service: the service's
// prefix and the port's name. For the ALSA sequencer the trailing
// "client:port" numbers, which change from run to run, are left out:
// ("ALSA", "Midi Through:Midi Through Port-0 14:0") -> "ALSA: Midi
// Through:Midi Through Port-0".
std::string ListedPortName(const std::string& service, const std::string& portName);

}  // namespace orvex
