// The command line read into its plain record, without a display or a device.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "startup/CommandLine.h"

namespace orvex {
namespace {

using Arguments = std::vector<std::string>;

// With no arguments there is no error, every flag is off and every start field stays empty.
TEST(CommandLineTest, NoArgumentIsTheWindowAsAlways) {
    const CommandLine options = ParseCommandLine(Arguments{});
    EXPECT_TRUE(options.error.empty());
    EXPECT_FALSE(options.headless || options.help || options.version);
    EXPECT_TRUE(options.start.mode.empty() && options.start.preset.empty() &&
                options.start.camera.empty() && options.start.video.empty() &&
                options.start.midi.empty());
}

// A value may follow as the next argument or after '=', and it may contain spaces and colons.
TEST(CommandLineTest, EveryOptionTakesItsValueSpacedOrAfterAnEqualsSign) {
    const CommandLine options = ParseCommandLine(
        Arguments{"--headless", "--mode", "note", "--preset=four steps", "--camera",
                  "/dev/v4l/by-id/usb-cam-video-index0", "--midi", "JACK: Orvex virtual output"});
    ASSERT_EQ(options.error, "");
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.start.mode, "note");
    EXPECT_EQ(options.start.preset, "four steps");
    EXPECT_EQ(options.start.camera, "/dev/v4l/by-id/usb-cam-video-index0");
    EXPECT_EQ(options.start.midi, "JACK: Orvex virtual output");

    // A value taken from the next argument is used as it is, even when it begins with "--".
    const CommandLine video = ParseCommandLine(Arguments{"--video", "--odd name.avi"});
    EXPECT_EQ(video.error, "");
    EXPECT_EQ(video.start.video, "--odd name.avi");
    EXPECT_TRUE(ParseCommandLine(Arguments{"--help"}).help);
    EXPECT_TRUE(ParseCommandLine(Arguments{"--version"}).version);
}

// Each failure gives a single-line error. The cases cover unknown long options, single-dash or
// bare words, an unknown mode, a missing or empty value, a value on a flag, a repeated option, and
// two options that set the same target.
TEST(CommandLineTest, ABadLineGivesOneLineNamingTheValueAndWhatThereIs) {
    struct Case {
        Arguments arguments;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{"--bogus"},
         "unknown option \"--bogus\"; options: --help, --version, --headless, --mode, --preset, "
         "--camera, --video, --midi, --osc, --tuio"},
        {{"-h"},
         "unexpected argument \"-h\"; options: --help, --version, --headless, --mode, --preset, "
         "--camera, --video, --midi, --osc, --tuio"},
        {{"stage.avi"},
         "unexpected argument \"stage.avi\"; options: --help, --version, --headless, --mode, "
         "--preset, --camera, --video, --midi, --osc, --tuio"},
        {{"--mode", "drums"}, "unknown mode \"drums\"; modes: \"incremental\", \"note\""},
        {{"--preset"}, "--preset needs a value: NAME"},
        {{"--preset="}, "--preset needs a value that is not empty"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--midi", "a", "--midi", "b"}, "--midi is given twice"},
        {{"--camera", "0", "--video", "a.avi"},
         "--camera and --video both name the picture source; choose one"},
        {{"--osc", "127.0.0.1:9000", "--tuio", "127.0.0.1:3333"},
         "--osc and --tuio both name the OSC output; choose one"},
    };
    for (const Case& c : cases) {
        const CommandLine options = ParseCommandLine(c.arguments);
        // Cases are labelled by their first argument in the failure output.
        EXPECT_EQ(options.error, c.error) << c.arguments.front();
        // No message may contain a line break.
        EXPECT_EQ(options.error.find('\n'), std::string::npos);
    }
}

// Every entry of CommandLineOptions() must appear in the help text as --name, so adding an option
// to the table without help fails here.
TEST(CommandLineTest, HelpListsEveryOptionOfTheTable) {
    const std::string help = HelpText();
    for (const CommandLineOption& option : CommandLineOptions()) {
        EXPECT_NE(help.find("--" + std::string(option.name)), std::string::npos) << option.name;
    }
    EXPECT_EQ(VersionText(), "orvex 0.6\n");
}

}  // namespace
}  // namespace orvex
