// Any bytes as a preset file of either mode. Loading never breaks the mode:
// objects moving through every region afterwards put only well-formed MIDI
// on the wire, and once they have left no note is left sounding. A preset
// that loads saves a file that loads and saves again to the same bytes.
//
// The first byte chooses the mode (bit 0) and whether the file starts with
// the mode's own "Mode:" line (bit 1), so that most inputs get past it; the
// rest is the file.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "midi/MidiPort.h"
#include "modes/IncrementalMode.h"
#include "modes/NoteMode.h"
#include "support/ScratchDirectory.h"
#include "support/WireLog.h"

namespace orvex::fuzz {
namespace {

// One mode with everything it stands on, fresh for every input.
struct Rig {
    explicit Rig(bool note, const std::string& directory) {
        port.Open(0);
        if (note) {
            mode = std::make_unique<NoteMode>(&port, directory);
        } else {
            mode = std::make_unique<IncrementalMode>(&port, directory);
        }
    }

    bool Load(const std::string& name) { return mode->LoadPreset(name); }

    std::shared_ptr<test::WireLog> wire =
        std::make_shared<test::WireLog>(std::vector<std::string>{"Fuzz"});
    MidiPort port{std::make_unique<test::WireLogBackend>(wire)};
    std::unique_ptr<Mode> mode;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Objects appear, move and leave in every region, with values the axis
// ranges can give (up to 999 and below 0) besides the usual ones; then
// every region is emptied.
void PlayObjects(Mode& mode) {
    const int values[] = {0, 1, 63, 64, 126, 127, 128, 255, 999, -5};
    for (int region = 0; region <= 5; ++region) {
        for (int value : values) mode.Process(region, value, 127 - value, value);
        mode.Process(region, 64, 64, 0);
    }
    for (int region = 0; region <= 5; ++region) mode.Process(region, 0, 0, -1);
}

void RequireSoundWire(const test::WireLog& wire, const char* when) {
    const test::WireSummary summary = test::CheckWire(wire.Events());
    Require(summary.faults.empty(),
            std::string(when) + ": " + (summary.faults.empty() ? "" : summary.faults.front()));
    Require(summary.stillSounding == 0, std::string(when) + ": a note is left sounding");
}

}  // namespace
}  // namespace orvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex;
    if (size == 0) return 0;
    static const test::ScratchDirectory directory;
    const bool note = (data[0] & 1) != 0;
    const bool withModeLine = (data[0] & 2) != 0;

    fuzz::Rig rig(note, directory.Prefix());
    Mode& mode = *rig.mode;
    fuzz::Require(mode.EnsurePresetDirectories(), "preset directories");
    {
        std::ofstream file(mode.GetPresetDirectory() + "input.vxp",
                           std::ios::binary | std::ios::trunc);
        if (withModeLine) file << "Mode:" << mode.GetName() << '\n';
        file.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    const bool loaded = rig.Load("input");

    // Whatever the file held, the mode must stay playable.
    fuzz::PlayObjects(mode);
    fuzz::RequireSoundWire(*rig.wire, "after loading");
    if (!loaded) return 0;

    fuzz::Require(mode.SavePreset("saved"), "a loaded preset saves");
    const std::string saved = fuzz::ReadFile(mode.GetPresetDirectory() + "saved.vxp");
    fuzz::Rig again(note, directory.Prefix());
    fuzz::Require(again.Load("saved"), "a saved preset loads");
    fuzz::Require(again.mode->SavePreset("resaved"), "a reloaded preset saves");
    fuzz::Require(fuzz::ReadFile(mode.GetPresetDirectory() + "resaved.vxp") == saved,
                  "save, load and save again gives the same file");
    fuzz::PlayObjects(*again.mode);
    fuzz::RequireSoundWire(*again.wire, "after reloading");
    return 0;
}
