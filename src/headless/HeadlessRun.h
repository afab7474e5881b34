#pragma once

#include <string>

namespace orvex {

struct CommandLine;

// The program without a window, for an installation: no toolkit and no
// display connection, the same session, settings file and presets as the
// window. Logs each event as a line on stderr and runs until SIGTERM, SIGINT
// or SIGHUP, which end the run as File > Exit does. Never reads stdin.
// Returns the exit status: 0 after a normal end, 2 for a choice that cannot
// be used (nothing written then), 1 when no worker could be started.
int RunHeadless(const CommandLine& options);

// Checks the command line's choices for the window before the toolkit
// starts, against a session made as the window's is and never started:
// "" when they can be used, else the line naming what is wrong.
std::string CheckStartChoices(const CommandLine& options);

}  // namespace orvex
