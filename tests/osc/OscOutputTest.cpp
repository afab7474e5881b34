#include "outputs/OscOutput.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "osc/UdpListener.h"

namespace orvex {
namespace {

constexpr int width = 320;
constexpr int height = 240;

// The bytes of a fixture file: hex pairs, '#' comments.
std::vector<std::uint8_t> ReadHexFixture(const std::string& name) {
    std::ifstream file(std::string(ORVEX_OSC_FIXTURES) + "/" + name);
    std::vector<std::uint8_t> bytes;
    std::string line;
    while (std::getline(file, line)) {
        line = line.substr(0, line.find('#'));
        std::string digits;
        for (const char c : line) {
            if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
        }
        for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
            bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
        }
    }
    return bytes;
}

OscDestination Loopback(int port) {
    const ResolvedDestination resolved = ResolveOscDestination("127.0.0.1", port);
    EXPECT_EQ(resolved.error, OscAddressError::None);
    return resolved.destination;
}

// A square object 20 pixels wide centred on (x, y).
ObjectMeasure MeasureAt(double x, double y) { return {x, y, 4.0, false, 20, 20}; }

// Sends one frame of objects (all in region 1) at time.
int Send(OscOutput& output, double time, const std::vector<ObjectMeasure>& measures,
         const std::string& mode = "Note") {
    const std::vector<TrackedObject> results(measures.size(), TrackedObject{1, 0, 0, 0});
    return output.SendFrame({time, results, measures, width, height, Ranges{}, mode});
}

TEST(OscOutput, SendsTheTuioCursorBundleOfAKnownFrameByteForByte) {
    test::UdpListener listener;
    auto output = OscOutput::Open(Loopback(listener.Port()), OscFormat::Tuio, "orvex@stage");
    ASSERT_TRUE(output);
    EXPECT_EQ(Send(*output, 10.0, {MeasureAt(80, 60), MeasureAt(240, 180)}), 0);
    ASSERT_TRUE(listener.Receive());
    // Found in the other order: the sessions follow the centres, not the list.
    EXPECT_EQ(Send(*output, 10.5, {MeasureAt(240, 150), MeasureAt(120, 60)}), 0);
    const auto bundle = listener.Receive();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(*bundle, ReadHexFixture("tuio-2dcur-two-objects.hex"));
}

TEST(OscOutput, SendsABlobBundleBesideTheCursorsWithTheSameFrameNumber) {
    test::UdpListener listener;
    auto output =
        OscOutput::Open(Loopback(listener.Port()), OscFormat::TuioWithBlobs, "orvex@stage");
    ASSERT_TRUE(output);
    EXPECT_EQ(Send(*output, 1.0, {MeasureAt(80, 60)}), 0);
    const auto cursors = listener.Receive();
    const auto blobs = listener.Receive();
    ASSERT_TRUE(cursors && blobs);
    const std::string cursorText(cursors->begin(), cursors->end());
    const std::string blobText(blobs->begin(), blobs->end());
    EXPECT_NE(cursorText.find("/tuio/2Dcur"), std::string::npos);
    // s x y a w h f X Y A m r
    EXPECT_NE(blobText.find(std::string(",sifffffffffff\0", 15)), std::string::npos);
    // Both end on fseq 1.
    EXPECT_EQ(std::vector<std::uint8_t>(cursors->end() - 4, cursors->end()),
              (std::vector<std::uint8_t>{0, 0, 0, 1}));
    EXPECT_EQ(std::vector<std::uint8_t>(blobs->end() - 4, blobs->end()),
              (std::vector<std::uint8_t>{0, 0, 0, 1}));
}

TEST(OscOutput, CountsSendsToAPortWhereNothingListensAndNeverWaits) {
    int port = 0;
    {
        test::UdpListener closed;
        port = closed.Port();
    }
    auto output = OscOutput::Open(Loopback(port), OscFormat::Plain, "orvex@stage");
    ASSERT_TRUE(output);
    int failures = 0;
    // The closed port is reported back to the socket after a send, so every
    // other send fails.
    for (int frame = 0; frame < 6; ++frame) failures += Send(*output, frame, {MeasureAt(80, 60)});
    EXPECT_GE(failures, 2);
}

TEST(OscObjects, NormaliseOverThePictureAndTheZRange) {
    Ranges ranges;
    ranges[2 * AxisZ] = 10;
    ranges[2 * AxisZ + 1] = 20;
    const std::vector<TrackedObject> results{{2, 0, 0, 0}, {3, 0, 0, 0}, {1, 0, 0, -1}};
    const std::vector<ObjectMeasure> measures{{160, 60, 15.0, false, 32, 24},
                                              {319.5, 239.5, 30.0, false, 1, 1}};
    const std::vector<OscObject> objects = NormaliseObjects(results, measures, 320, 240, ranges);
    // The empty region's entry is no object.
    ASSERT_EQ(objects.size(), 2U);
    EXPECT_EQ(objects[0], (OscObject{2, 0.5, 0.25, 0.5, 0.1, 0.1, 1500.0 / (320 * 240)}));
    // Z above the range clamps as MIDI's does.
    EXPECT_EQ(objects[1].z, 1.0);
    EXPECT_LT(objects[1].x, 1.0);

    // The black share runs from ZMin at 0 % to ZMax at 100 %.
    const std::vector<ObjectMeasure> share{{160, 120, 40.0, true, 32, 24}};
    EXPECT_DOUBLE_EQ(NormaliseObjects(results, share, 320, 240, ranges)[0].z, 0.4);
    // A range one value wide gives 0, as MIDI gives its minimum.
    ranges[2 * AxisZ + 1] = 10;
    EXPECT_EQ(NormaliseObjects(results, measures, 320, 240, ranges)[0].z, 0.0);
}

}  // namespace
}  // namespace orvex
