#pragma once

#include <string>

namespace orvex {

// One line of the headless run's log on stderr, prefixed "orvex: " and
// written in one piece, so that lines from the worker and the main thread
// never interleave. Under systemd it lands in the journal as it is.
void LogLine(const std::string& text);

}  // namespace orvex
