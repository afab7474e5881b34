// Any bytes as the settings file: reading gives values in their ranges, and
// what is written back reads back the same.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "settings/SettingsFile.h"
#include "support/ScratchDirectory.h"

namespace orvex::fuzz {
namespace {

bool InByteRange(double value) { return value >= 0 && value <= 255 && value == int(value); }

void RequireInRange(const Settings& settings) {
    Require(settings.threshold >= 0 && settings.threshold <= 255, "threshold in 0..255");
    Require(InByteRange(settings.filterColour.red), "red in 0..255");
    Require(InByteRange(settings.filterColour.green), "green in 0..255");
    Require(InByteRange(settings.filterColour.blue), "blue in 0..255");
    Require(settings.currentModeIndex == 0 || settings.currentModeIndex == 1, "mode index 0 or 1");
}

// A string field may lose what follows a line break inside it (a CR, since
// the file is split at LF), nothing else.
bool IsSavedFormOf(const std::string& saved, const std::string& read) {
    return saved == read.substr(0, read.find_first_of("\r\n"));
}

}  // namespace
}  // namespace orvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex;
    static const test::ScratchDirectory directory;
    {
        std::ofstream file(directory.Prefix() + "orvex.cfg", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const Settings read = LoadSettingsFile(directory.Prefix());
    fuzz::RequireInRange(read);

    SaveSettingsFile(read, directory.Prefix());
    const Settings reread = LoadSettingsFile(directory.Prefix());
    fuzz::RequireInRange(reread);
    Settings expected = read;
    fuzz::Require(fuzz::IsSavedFormOf(reread.midiOutDevice, read.midiOutDevice),
                  "device name survives a save");
    fuzz::Require(fuzz::IsSavedFormOf(reread.videoSavePath, read.videoSavePath),
                  "video path survives a save");
    expected.midiOutDevice = reread.midiOutDevice;
    expected.videoSavePath = reread.videoSavePath;
    fuzz::Require(reread == expected, "every value survives a save");
    return 0;
}
