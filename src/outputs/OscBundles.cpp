/*
 * Encodes the program's OSC output into serialised liblo bundles, written into a byte vector the
 * caller sends. Bundle owns a liblo bundle and every message added to it, so each encoder builds
 * its messages, hands them over and serialises the result before the bundle goes out of scope.
 * EncodeTuioBundle keeps no state from frame to frame. PlainMessages remembers which regions held
 * an object and the last mode name, so its Encode must see every frame in order, and EncodeEnd
 * closes the run by reporting each still-occupied region as empty.
 */
#include "outputs/OscBundles.h"

#include <lo/lo.h>

#include <memory>

namespace orvex {

namespace {

// A bundle under construction; its messages go with it.
class Bundle {
public:
    // LO_TT_IMMEDIATE is the "immediate" time tag.
    Bundle() : bundle(lo_bundle_new(LO_TT_IMMEDIATE)) {}
    // The recursive free also frees the messages added, so callers never free a message after Add.
    ~Bundle() { lo_bundle_free_recursive(bundle); }
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    // The bundle takes m (liblo copies the path).
    void Add(const char* path, lo_message m) { lo_bundle_add_message(bundle, path, m); }
    bool Empty() const { return lo_bundle_count(bundle) == 0; }

    // The buffer is sized from lo_bundle_length first. lo_bundle_serialise writes back the size it
    // used, and out is cut to that.
    void SerialiseInto(std::vector<std::uint8_t>& out) const {
        out.resize(lo_bundle_length(bundle));
        std::size_t size = out.size();
        lo_bundle_serialise(bundle, out.data(), &size);
        out.resize(size);
    }

private:
    lo_bundle bundle;
};

lo_message Message() { return lo_message_new(); }

// OSC 'f' arguments are 32-bit floats, so each double is narrowed.
float F(double value) { return static_cast<float>(value); }

// Any profile other than Cursor2D gets the blob path.
const char* ProfilePath(TuioProfile profile) {
    return profile == TuioProfile::Cursor2D ? "/tuio/2Dcur" : "/tuio/2Dblb";
}

// For example region 3 with leaf "xyz" gives "/orvex/3/xyz".
std::string RegionPath(int region, const char* leaf) {
    return "/orvex/" + std::to_string(region) + "/" + leaf;
}

}  // namespace

void EncodeTuioBundle(TuioProfile profile, const std::string& source,
                      const std::vector<TuioObject>& objects, std::int32_t frameSequence,
                      std::vector<std::uint8_t>& out) {
    const char* path = ProfilePath(profile);
    Bundle bundle;

    // The messages go into the bundle in TUIO frame order: source, alive, one set per object, then
    // fseq.
    lo_message sourceMessage = Message();
    lo_message_add_string(sourceMessage, "source");
    lo_message_add_string(sourceMessage, source.c_str());
    bundle.Add(path, sourceMessage);

    lo_message alive = Message();
    lo_message_add_string(alive, "alive");
    // alive lists the session ids in the order of objects, and is sent even when that list is
    // empty.
    for (const TuioObject& object : objects) lo_message_add_int32(alive, object.sessionId);
    bundle.Add(path, alive);

    for (const TuioObject& object : objects) {
        lo_message set = Message();
        lo_message_add_string(set, "set");
        lo_message_add_int32(set, object.sessionId);
        lo_message_add_float(set, F(object.x));
        lo_message_add_float(set, F(object.y));
        if (profile == TuioProfile::Cursor2D) {
            // s x y X Y m
            lo_message_add_float(set, F(object.velocityX));
            lo_message_add_float(set, F(object.velocityY));
            // For a cursor, set carries 6 values after "set": s x y X Y m.
            lo_message_add_float(set, F(object.acceleration));
        } else {
            // s x y a w h f X Y A m r
            lo_message_add_float(set, 0.0F);
            lo_message_add_float(set, F(object.width));
            lo_message_add_float(set, F(object.height));
            lo_message_add_float(set, F(object.area));
            lo_message_add_float(set, F(object.velocityX));
            lo_message_add_float(set, F(object.velocityY));
            // The rotation speed A is 0.
            lo_message_add_float(set, 0.0F);
            lo_message_add_float(set, F(object.acceleration));
            // The rotation acceleration r is 0.
            lo_message_add_float(set, 0.0F);
        }
        bundle.Add(path, set);
    }

    lo_message fseq = Message();
    lo_message_add_string(fseq, "fseq");
    lo_message_add_int32(fseq, frameSequence);
    bundle.Add(path, fseq);

    bundle.SerialiseInto(out);
}

bool PlainMessages::Encode(const std::vector<OscObject>& objects, const std::string& modeName,
                           std::vector<std::uint8_t>& out) {
    Bundle bundle;
    // The mode is sent on the first call and after each change of name, in the same bundle as that
    // frame's region messages.
    if (!modeSent || modeName != lastModeName) {
        lo_message mode = Message();
        lo_message_add_string(mode, modeName.c_str());
        bundle.Add("/orvex/mode", mode);
        lastModeName = modeName;
        modeSent = true;
    }

    // The first object of each region speaks for it.
    std::array<const OscObject*, regionSlots> first{};
    for (const OscObject& object : objects) {
        // Regions outside 1..12 are skipped, and the first matching object in vector order wins.
        if (object.region < 1 || object.region >= regionSlots) continue;
        const auto slot = static_cast<std::size_t>(object.region);
        if (first[slot] == nullptr) first[slot] = &object;
    }
    for (std::size_t region = 1; region < regionSlots; ++region) {
        const OscObject* object = first[region];
        const int number = static_cast<int>(region);
        // present 1 is sent only when a region goes from empty to held, ahead of that region's xyz
        // in the bundle.
        if (object != nullptr && !present[region]) {
            lo_message came = Message();
            lo_message_add_int32(came, 1);
            bundle.Add(RegionPath(number, "present").c_str(), came);
        }
        if (object != nullptr) {
            lo_message xyz = Message();
            lo_message_add_float(xyz, F(object->x));
            lo_message_add_float(xyz, F(object->y));
            lo_message_add_float(xyz, F(object->z));
            bundle.Add(RegionPath(number, "xyz").c_str(), xyz);
        } else if (present[region]) {
            lo_message went = Message();
            lo_message_add_int32(went, 0);
            bundle.Add(RegionPath(number, "present").c_str(), went);
        }
        // The state is updated after the messages are built, so the next frame compares against
        // this one.
        present[region] = object != nullptr;
    }
    // With no mode change and no held or emptied region, out is left untouched.
    if (bundle.Empty()) return false;
    bundle.SerialiseInto(out);
    return true;
}

bool PlainMessages::EncodeEnd(std::vector<std::uint8_t>& out) {
    Bundle bundle;
    // Clearing present means the next Encode sends present 1 again for any region that holds an
    // object. modeSent is kept, so the mode is not sent again.
    for (std::size_t region = 1; region < regionSlots; ++region) {
        if (!present[region]) continue;
        lo_message went = Message();
        lo_message_add_int32(went, 0);
        bundle.Add(RegionPath(static_cast<int>(region), "present").c_str(), went);
        present[region] = false;
    }
    if (bundle.Empty()) return false;
    bundle.SerialiseInto(out);
    return true;
}

}  // namespace orvex
