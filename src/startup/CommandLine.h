#pragma once

#include <optional>
#include <string>
#include <vector>

#include "startup/StartChoices.h"

namespace orvex {

// What the command line asks for. No argument at all is the window as it
// always was.
struct CommandLine {
    bool help = false;
    bool version = false;
    // No window and no display connection at all.
    bool headless = false;
    StartChoices start;
    // Set when the arguments cannot be used: one line naming what is wrong.
    std::string error;
};

// One option of the table the parser and --help both read. A new option is
// one entry: its name, the name of its value ("" for a switch), its help
// line, and what it stores (returning "" or the error for a bad value).
struct CommandLineOption {
    const char* name;
    const char* valueName;
    const char* help;
    std::string (*store)(CommandLine& options, const std::string& value);
};

const std::vector<CommandLineOption>& CommandLineOptions();

// Reads "--name value" and "--name=value"; the first bad argument ends the
// reading with error set.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The --help text: usage, then one line per option.
std::string HelpText();

// The --version line.
std::string VersionText();

// Answers --help, --version and a bad command line on stdout or stderr and
// gives the exit status (0, or 2 for a bad line); nothing when the program
// is to run.
std::optional<int> AnswerWithoutRunning(const CommandLine& options);

}  // namespace orvex
