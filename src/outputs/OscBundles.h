#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "outputs/OscObjects.h"
#include "outputs/TuioSessions.h"

namespace orvex {

// Serialised OSC bundles, built with liblo. Each bundle carries the
// "immediate" time tag: the receiver acts on it when it arrives.

enum class TuioProfile { Cursor2D, Blob2D };

// One frame of a TUIO 1.1 profile: source, alive, one set per object, fseq.
// A blob has no angle of its own (the boxes are upright), so its angle and
// rotation values are 0. Replaces out with the bundle.
void EncodeTuioBundle(TuioProfile profile, const std::string& source,
                      const std::vector<TuioObject>& objects, std::int32_t frameSequence,
                      std::vector<std::uint8_t>& out);

// Orvex's own messages, per region: /orvex/REGION/present 1 when an object
// came into the region and 0 once when the region emptied, /orvex/REGION/xyz
// for the first object of every region that holds one, and /orvex/mode with
// the mode's name once after each change.
class PlainMessages {
public:
    // The frame's bundle into out; false when the frame has nothing to say.
    bool Encode(const std::vector<OscObject>& objects, const std::string& modeName,
                std::vector<std::uint8_t>& out);
    // present 0 for every region that still holds an object, as when all of
    // them left; false when there is none.
    bool EncodeEnd(std::vector<std::uint8_t>& out);

private:
    static constexpr int regionSlots = 13;  // region numbers 1..12
    std::array<bool, regionSlots> present{};
    std::string lastModeName;
    bool modeSent = false;
};

}  // namespace orvex
