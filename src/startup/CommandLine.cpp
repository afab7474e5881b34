/*
 * Parses the arguments against one option table, which also builds the --help text. Each argument
 * is matched by name, and its value comes from after '=' or from the next argument. The value then
 * goes to the entry's store function, whose returned text becomes the error. After the loop come
 * the checks between options, and AnswerWithoutRunning turns the result into an exit status or
 * lets the program run.
 */
#include "startup/CommandLine.h"

#include <algorithm>
#include <cstdio>

#include "base/Log.h"

namespace orvex {

namespace {

// Kept with the About box's version.
constexpr const char* programVersion = "0.6";

// A set field is never empty, because empty values are refused first, so a non-empty field means
// the option came earlier.
std::string StoreOnce(std::string& field, const char* option, const std::string& value) {
    if (value.empty()) return std::string(option) + " needs a value that is not empty";
    if (!field.empty()) return std::string(option) + " is given twice";
    field = value;
    return {};
}

// The mode is checked before StoreOnce, so a bad mode is reported even when --mode was already
// given.
std::string StoreMode(CommandLine& options, const std::string& value) {
    if (value != "incremental" && value != "note") {
        return "unknown mode \"" + value + "\"; modes: \"incremental\", \"note\"";
    }
    return StoreOnce(options.start.mode, "--mode", value);
}

// Each switch sets its flag and returns an empty string through the comma operator, so repeating a
// switch is not an error.
const std::vector<CommandLineOption> options = {
    {"help", "", "show this help and exit",
     [](CommandLine& o, const std::string&) { return o.help = true, std::string(); }},
    {"version", "", "show the version and exit",
     [](CommandLine& o, const std::string&) { return o.version = true, std::string(); }},
    {"headless", "", "run without a window, logging to stderr, until SIGTERM, SIGINT or SIGHUP",
     [](CommandLine& o, const std::string&) { return o.headless = true, std::string(); }},
    {"mode", "incremental|note", "start in this mode", StoreMode},
    {"preset", "NAME", "load this preset of the mode",
     [](CommandLine& o, const std::string& v) { return StoreOnce(o.start.preset, "--preset", v); }},
    {"camera", "INDEX|DEVICE-PATH",
     "use this camera: its place in the Camera menu from 0, or a /dev/video node or "
     "/dev/v4l link",
     [](CommandLine& o, const std::string& v) { return StoreOnce(o.start.camera, "--camera", v); }},
    {"video", "FILE", "play this video file as the camera, over and over",
     [](CommandLine& o, const std::string& v) { return StoreOnce(o.start.video, "--video", v); }},
    {"midi", "NAME", "send to this MIDI output, named as in the MIDI menu",
     [](CommandLine& o, const std::string& v) { return StoreOnce(o.start.midi, "--midi", v); }},
    {"osc", "HOST:PORT", "send the values as plain OSC messages over UDP to HOST:PORT",
     [](CommandLine& o, const std::string& v) { return StoreOnce(o.start.osc, "--osc", v); }},
    {"tuio", "HOST:PORT", "send the objects as TUIO 1.1 cursors over UDP to HOST:PORT",
     [](CommandLine& o, const std::string& v) { return StoreOnce(o.start.tuio, "--tuio", v); }},
};

// A linear search by exact name; an unknown name gives nullptr.
const CommandLineOption* FindOption(const std::string& name) {
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&](const CommandLineOption& o) { return o.name == name; });
    return found == options.end() ? nullptr : &*found;
}

// Joins the names as "--help, --version, --headless, ..." in table order.
std::string OptionNames() {
    std::string names;
    for (const CommandLineOption& option : options) {
        names += (names.empty() ? "--" : ", --") + std::string(option.name);
    }
    return names;
}

}  // namespace

const std::vector<CommandLineOption>& CommandLineOptions() { return options; }

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine result;
    for (std::size_t i = 0; i < arguments.size() && result.error.empty(); ++i) {
        const std::string& argument = arguments[i];
        // The argument "--" alone and any word without the prefix stop the parse.
        if (argument.rfind("--", 0) != 0 || argument.size() == 2) {
            result.error = "unexpected argument \"" + argument + "\"; options: " + OptionNames();
            break;
        }
        const std::size_t equals = argument.find('=');
        // For "--mode=note", equals is 6, so the name is the 4 characters "mode" and the value is
        // "note". With no '=', npos takes the rest of the argument.
        const std::string name =
            argument.substr(2, equals == std::string::npos ? equals : equals - 2);
        const CommandLineOption* option = FindOption(name);
        if (option == nullptr) {
            result.error = "unknown option \"--" + name + "\"; options: " + OptionNames();
            break;
        }
        const bool takesValue = option->valueName[0] != '\0';
        std::string value;
        if (equals != std::string::npos) {
            if (!takesValue) {
                result.error = "--" + name + " takes no value";
                break;
            }
            value = argument.substr(equals + 1);
        } else if (takesValue) {
            if (i + 1 >= arguments.size()) {
                result.error = "--" + name + " needs a value: " + option->valueName;
                break;
            }
            // The next argument is consumed whatever it looks like, so "--preset --help" stores
            // "--help" as the preset.
            value = arguments[++i];
        }
        // A non-empty return ends the loop through its condition; "--preset=" gives an empty
        // value, which StoreOnce refuses.
        result.error = option->store(result, value);
    }
    // These checks run only when no earlier error is set, so the first error found is the one
    // kept.
    if (result.error.empty() && !result.start.camera.empty() && !result.start.video.empty()) {
        result.error = "--camera and --video both name the picture source; choose one";
    }
    if (result.error.empty() && !result.start.osc.empty() && !result.start.tuio.empty()) {
        result.error = "--osc and --tuio both name the OSC output; choose one";
    }
    return result;
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    // argv[0], the program's own path, is skipped.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return ParseCommandLine(arguments);
}

std::string HelpText() {
    std::string text =
        "Usage: orvex [OPTION]...\n"
        "Plays objects in front of a camera as MIDI. Without options, opens the window.\n\n";
    for (const CommandLineOption& option : options) {
        std::string left = "  --" + std::string(option.name);
        if (option.valueName[0] != '\0') left += " " + std::string(option.valueName);
        // The option column is 28 wide. "  --camera INDEX|DEVICE-PATH" is exactly 28 characters,
        // so its help goes on the next line, indented 28 spaces.
        if (left.size() < 28)
            left.resize(28, ' ');
        else
            left += "\n" + std::string(28, ' ');
        text += left + option.help + "\n";
    }
    return text;
}

std::string VersionText() { return std::string("orvex ") + programVersion + "\n"; }

std::optional<int> AnswerWithoutRunning(const CommandLine& options) {
    // The error is checked before help, so "--help --bogus" exits with 2 and prints no help.
    if (!options.error.empty()) {
        LogLine(options.error);
        return 2;
    }
    if (options.help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(VersionText().c_str(), stdout);
        return 0;
    }
    return std::nullopt;
}

}  // namespace orvex
