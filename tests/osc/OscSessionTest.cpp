/*
 * Runs the tracking loop on synthetic camera frames with OSC output switched on and checks what a
 * real receiver hears. oscdump's text lines are parsed into paths, values and TUIO bundles, while
 * UdpListener catches raw datagrams or provides a port where nothing listens. The tests cover the
 * plain and TUIO formats, failed or switched-off settings, switching formats while the worker
 * runs, and MIDI output that is unchanged when sends fail.
 */
#include <gtest/gtest.h>

#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "osc/OscDump.h"
#include "osc/UdpListener.h"
#include "outputs/OscOutput.h"
#include "worker/LoopFixture.h"

namespace orvex::test {
namespace {

// A bright disc of radius 15 centred on (x, 120), or nothing for x < 0.
SyntheticScene DiscAt(int x) {
    SyntheticScene scene;
    scene.background = cv::Scalar(0, 0, 0);
    if (x >= 0) {
        // A 31-pixel box from x-15 spans x-15 to x+15, so the disc is centred on x. Rows 105 to
        // 135 centre it on 120.
        scene.objects.push_back({cv::Rect(x - 15, 105, 31, 31), SyntheticObject::Shape::Disc,
                                 cv::Scalar(255, 255, 255)});
    }
    return scene;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) lines.push_back(line);
    return lines;
}

class OscSession : public LoopFixture {
protected:
    PlaySettings Osc(OscFormat format, int port) {
        PlaySettings settings;
        settings.oscOutput = true;
        settings.oscHost = "127.0.0.1";
        settings.oscPort = port;
        settings.oscFormat = format;
        return settings;
    }

    // Plays the scenes through the worker's loop, one frame each.
    void Play(std::vector<SyntheticScene> scenes) {
        const int count = static_cast<int>(scenes.size());
        UseCamera(std::move(scenes), static_cast<std::uint64_t>(count));
        TrackingLoop loop = LoopOver(session, RecordingHooks());
        RunFrames(loop, count);
    }
};

TEST_F(OscSession, OscdumpHearsThePlainMessagesOfADiscCrossingThePicture) {
    const int port = FreeUdpPort();
    OscDump dump(port, directory.Prefix() + "oscdump.txt");
    ASSERT_TRUE(dump.Running());
    ASSERT_EQ(session.ApplyOscSettings(Osc(OscFormat::Plain, port)), OscAddressError::None);

    // Five frames with the disc, then two without, to see that it leaves only once.
    Play({DiscAt(40), DiscAt(100), DiscAt(160), DiscAt(220), DiscAt(280), DiscAt(-1), DiscAt(-1)});
    // UDP delivery is asynchronous, so the final message is awaited before oscdump is stopped and
    // its file read.
    ASSERT_TRUE(dump.WaitFor("/orvex/1/present i 0"));
    dump.Stop();

    // oscdump prints "TIME PATH TYPES VALUES..." per message.
    std::vector<std::string> paths;
    std::vector<double> xs;
    for (const std::string& line : Lines(dump.Output())) {
        std::istringstream fields(line);
        std::string time, path, types, value;
        // Only the first value of each line is kept.
        fields >> time >> path >> types >> value;
        paths.push_back(path + " " + value);
        if (path == "/orvex/1/xyz") xs.push_back(std::stod(value));
    }
    ASSERT_GE(paths.size(), 3U);
    EXPECT_EQ(paths[0], "/orvex/mode \"Incremental\"");
    EXPECT_EQ(paths[1], "/orvex/1/present 1");
    EXPECT_EQ(paths.back(), "/orvex/1/present 0");
    // Once per frame of the visit, X rising with the disc, at full precision.
    ASSERT_EQ(xs.size(), 5U);
    for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_GT(xs[i], xs[i - 1]);
    // At frame 3 the disc is centred on 160 of 320 pixels: 0.5, within two pixels' worth.
    EXPECT_NEAR(xs[2], 160.0 / 320, 2.0 / 320);
    // One mode line, one appearance, five positions and one departure: eight messages in all,
    // though the disc is missing for two frames.
    EXPECT_EQ(paths.size(), 2 + xs.size() + 1);
    EXPECT_EQ(session.OscSendFailures(), 0U);
}

// One TUIO bundle as oscdump prints it: its messages' commands and values.
struct TuioBundle {
    std::vector<std::string> commands;
    std::vector<int> alive;
    int fseq = -1;
};

// Splits oscdump's lines of /tuio/2Dcur into bundles, each opened by source.
std::vector<TuioBundle> CursorBundles(const std::string& output) {
    std::vector<TuioBundle> bundles;
    for (const std::string& line : Lines(output)) {
        std::istringstream fields(line);
        std::string time, path, types, command;
        fields >> time >> path >> types >> command;
        if (path != "/tuio/2Dcur") continue;
        if (command == "\"source\"" || bundles.empty()) bundles.emplace_back();
        TuioBundle& bundle = bundles.back();
        bundle.commands.push_back(command);
        int number = 0;
        if (command == "\"alive\"") {
            while (fields >> number) bundle.alive.push_back(number);
        }
        if (command == "\"fseq\"") fields >> bundle.fseq;
    }
    return bundles;
}

TEST_F(OscSession, OscdumpHearsOneTuioSessionPerVisitAndAFrameNumberPerFrame) {
    const int port = FreeUdpPort();
    OscDump dump(port, directory.Prefix() + "oscdump.txt");
    ASSERT_TRUE(dump.Running());
    ASSERT_EQ(session.ApplyOscSettings(Osc(OscFormat::Tuio, port)), OscAddressError::None);

    // Seven frames: a visit of three, a gap, a visit of two, a gap. fseq counts 1 to 7.
    Play({DiscAt(40), DiscAt(100), DiscAt(160), DiscAt(-1), DiscAt(200), DiscAt(260), DiscAt(-1)});
    // The last frame's fseq.
    ASSERT_TRUE(dump.WaitFor("\"fseq\" 7"));
    dump.Stop();

    const std::vector<TuioBundle> bundles = CursorBundles(dump.Output());
    ASSERT_EQ(bundles.size(), 7U);
    std::vector<std::vector<int>> alive;
    for (std::size_t i = 0; i < bundles.size(); ++i) {
        std::vector<std::string> expected{"\"source\"", "\"alive\""};
        // Each bundle must be source, alive, one set per alive session, then fseq.
        expected.insert(expected.end(), bundles[i].alive.size(), "\"set\"");
        expected.push_back("\"fseq\"");
        EXPECT_EQ(bundles[i].commands, expected) << "bundle " << i;
        EXPECT_EQ(bundles[i].fseq, static_cast<int>(i) + 1);
        alive.push_back(bundles[i].alive);
    }
    // The first visit's session id comes from frame 1 and the second from frame 5. An empty alive
    // list gives -1, so the comparison fails instead of indexing past the end.
    const int first = alive[0].empty() ? -1 : alive[0][0];
    const int second = alive[4].empty() ? -1 : alive[4][0];
    EXPECT_EQ(alive, (std::vector<std::vector<int>>{
                         {first}, {first}, {first}, {}, {second}, {second}, {}}));
    // A new visit must get a new session id.
    EXPECT_NE(first, second);
}

TEST_F(OscSession, AFailedSettingKeepsTheOldOutputAndOffOpensNothing) {
    UdpListener listener;
    ASSERT_EQ(session.ApplyOscSettings(Osc(OscFormat::Tuio, listener.Port())),
              OscAddressError::None);
    PlaySettings bad = Osc(OscFormat::Plain, 9000);
    bad.oscHost = "no-such-host.invalid";
    // The host is checked before anything is replaced, so the Tuio output on the listener stays in
    // place.
    EXPECT_EQ(session.ApplyOscSettings(bad), OscAddressError::HostNotFound);
    bad.oscHost = "127.0.0.1";
    bad.oscPort = 0;
    EXPECT_EQ(session.ApplyOscSettings(bad), OscAddressError::PortOutOfRange);
    // The stored play settings stay those of the last setting that worked.
    EXPECT_EQ(state.GetPlay().oscFormat, OscFormat::Tuio);
    EXPECT_EQ(state.GetPlay().oscPort, listener.Port());

    // The old output still sends.
    Play({DiscAt(40)});
    ASSERT_TRUE(listener.Receive());

    // Switched off: the receiver hears that the cursor went (an alive of
    // nobody), then the output is gone.
    PlaySettings off = state.GetPlay();
    off.oscOutput = false;
    EXPECT_EQ(session.ApplyOscSettings(off), OscAddressError::None);
    const auto last = listener.Receive();
    ASSERT_TRUE(last);
    // The byte search matches an OSC message whose type tag ",s" and argument "alive" are each
    // padded to four-byte units: an alive list with no ids.
    EXPECT_NE(std::string(last->begin(), last->end()).find(std::string(",s\0\0alive\0\0\0", 12)),
              std::string::npos);
    EXPECT_FALSE(state.OscSlot());
    EXPECT_FALSE(state.GetPlay().oscOutput);
    Play({DiscAt(40)});
    // Nothing should arrive, so only 100 ms are waited.
    EXPECT_FALSE(listener.Receive(100));
}

TEST_F(OscSession, TheOutputIsSwitchedWhileTheWorkerRuns) {
    UdpListener listener;
    SyntheticCameraOptions options;
    // A fast camera keeps frames coming, so each switched output sends soon after it is applied.
    options.framesPerSecond = 200;
    session.UseCamera(std::make_unique<SyntheticCamera>(options, CirclingObject(320, 240)));
    std::promise<void> workerDone;
    TrackingLoopHooks hooks;
    hooks.saveSettings = [this](const Settings& settings) {
        SaveSettingsFile(settings, directory.Prefix());
    };
    // The worker's window teardown fulfils the promise, which marks the end of the worker.
    hooks.destroyWindow = [&] { workerDone.set_value(); };
    ASSERT_TRUE(session.StartWorker(hooks));

    for (const OscFormat format : {OscFormat::Plain, OscFormat::TuioWithBlobs, OscFormat::Tuio}) {
        ASSERT_EQ(session.ApplyOscSettings(Osc(format, listener.Port())), OscAddressError::None);
        EXPECT_TRUE(listener.Receive());
    }
    PlaySettings off = Osc(OscFormat::Tuio, listener.Port());
    off.oscOutput = false;
    EXPECT_EQ(session.ApplyOscSettings(off), OscAddressError::None);
    session.RequestStop();
    // The slot is checked only after the worker has fully stopped.
    workerDone.get_future().wait();
    EXPECT_FALSE(state.OscSlot());
}

TEST_F(OscSession, SendsToAClosedPortAreCountedAndTheMidiGoesOnAsBefore) {
    const std::vector<SyntheticScene> scenes{DiscAt(40), DiscAt(100), DiscAt(160), DiscAt(220)};
    Play(scenes);
    const auto withoutOsc = midi->Bytes();
    midi->Clear();
    SelectMode(incremental);

    // FreeUdpPort gives a port whose socket is already closed, so sends there fail.
    ASSERT_EQ(session.ApplyOscSettings(Osc(OscFormat::Plain, FreeUdpPort())),
              OscAddressError::None);
    Play(scenes);
    // The MIDI bytes must match those of the run without OSC, however many sends fail.
    EXPECT_EQ(midi->Bytes(), withoutOsc);
    EXPECT_GE(session.OscSendFailures(), 1U);
}

}  // namespace
}  // namespace orvex::test
