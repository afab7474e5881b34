#pragma once

#include <string>

namespace orvex {

// The program's one log: a line on stderr, prefixed "orvex: " and written in
// one piece, so that lines from the worker and the main thread never
// interleave. Every failure that no message box shows goes here, with or
// without a window; under systemd it lands in the journal as it is.
void LogLine(const std::string& text);

}  // namespace orvex
