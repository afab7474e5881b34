// The watch of MIDI outputs against a real JACK server: a client that comes
// and goes is seen within a few periods. Runs on a server of its own
// (tests/support/with_own_jack.sh): a client's removal waits on the server's
// whole graph, which the shared server's earlier tests may have left slow.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>

#include "midi/MidiOutputWatch.h"
#include "midi/RtMidiBackend.h"
#include "support/JackDump.h"
#include "support/RunTool.h"

namespace orvex {
namespace {

TEST(MidiOutputWatchTest, SeesAJackClientComeAndGo) {
    if (!JackDump::FromEnvironment()) GTEST_SKIP() << "needs a JACK server and its dump";
    using namespace std::chrono_literals;
    MidiOutputWatch watch(std::make_unique<RtMidiBackend>(RtMidiBackend::WatchClientName), 100ms);
    const std::string late = "JACK: orvex-late:input";
    const auto listed = [&watch, &late] {
        const auto outputs = watch.Outputs();
        return std::find(outputs.begin(), outputs.end(), late) != outputs.end();
    };
    const auto within = [](auto condition) {
        for (int i = 0; i < 100; ++i) {
            if (condition()) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    };
    ASSERT_TRUE(within([&watch] { return watch.Changes() > 0; }));
    EXPECT_FALSE(listed());
    const std::uint64_t before = watch.Changes();

    // A synth that starts late and quits: a JACK client with a MIDI input,
    // made here so that it leaves as a program that ends does.
    jack_client_t* client = jack_client_open("orvex-late", JackNoStartServer, nullptr);
    ASSERT_NE(client, nullptr);
    ASSERT_NE(jack_port_register(client, "input", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0),
              nullptr);
    ASSERT_EQ(jack_activate(client), 0);
    EXPECT_TRUE(within(listed));
    EXPECT_GT(watch.Changes(), before);
    EXPECT_EQ(RunTool("jack_lsp | grep -c '^Orvex watch'"), "0\n");

    jack_deactivate(client);
    jack_client_close(client);
    EXPECT_TRUE(within([&] { return !listed(); }));
}

}  // namespace
}  // namespace orvex
