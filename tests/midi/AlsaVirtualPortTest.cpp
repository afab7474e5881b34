// Orvex's own ALSA sequencer port, on a machine that has a sequencer. Where
// /dev/snd/seq is missing the test reports itself skipped.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <alsa/asoundlib.h>
#include <gtest/gtest.h>
#include <poll.h>

#include "midi/MidiPort.h"
#include "midi/RtMidiBackend.h"

namespace orvex {
namespace {

// A client of the test's own with one input port, which subscribes to
// Orvex's port the way a synth or a patchbay would.
class Listener {
public:
    Listener() {
        if (snd_seq_open(&sequencer, "default", SND_SEQ_OPEN_DUPLEX, 0) < 0) return;
        snd_seq_set_client_name(sequencer, "orvex-alsa-test");
        port = snd_seq_create_simple_port(sequencer, "in",
                                          SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
                                          SND_SEQ_PORT_TYPE_MIDI_GENERIC);
    }
    ~Listener() {
        if (sequencer != nullptr) snd_seq_close(sequencer);
    }
    bool Ready() const { return sequencer != nullptr && port >= 0; }

    // The address of the port named portName of the client named clientName,
    // with the port's capabilities; false when there is none.
    bool Find(const std::string& clientName, const std::string& portName, snd_seq_addr_t& address,
              unsigned& capabilities) {
        snd_seq_client_info_t* client;
        snd_seq_port_info_t* info;
        snd_seq_client_info_alloca(&client);
        snd_seq_port_info_alloca(&info);
        snd_seq_client_info_set_client(client, -1);
        while (snd_seq_query_next_client(sequencer, client) >= 0) {
            if (clientName != snd_seq_client_info_get_name(client)) continue;
            snd_seq_port_info_set_client(info, snd_seq_client_info_get_client(client));
            snd_seq_port_info_set_port(info, -1);
            while (snd_seq_query_next_port(sequencer, info) >= 0) {
                if (portName != snd_seq_port_info_get_name(info)) continue;
                address = *snd_seq_port_info_get_addr(info);
                capabilities = snd_seq_port_info_get_capability(info);
                return true;
            }
        }
        return false;
    }

    bool ConnectFrom(const snd_seq_addr_t& sender) {
        return snd_seq_connect_from(sequencer, port, sender.client, sender.port) >= 0;
    }

    // The next event received, as a controller event's (channel, param,
    // value); false when none came within 5 s.
    bool NextController(int& channel, int& controller, int& value) {
        std::vector<pollfd> descriptors(
            static_cast<std::size_t>(snd_seq_poll_descriptors_count(sequencer, POLLIN)));
        snd_seq_poll_descriptors(sequencer, descriptors.data(),
                                 static_cast<unsigned>(descriptors.size()), POLLIN);
        if (::poll(descriptors.data(), descriptors.size(), 5000) <= 0) return false;
        snd_seq_event_t* event = nullptr;
        if (snd_seq_event_input(sequencer, &event) < 0 || event == nullptr) return false;
        if (event->type != SND_SEQ_EVENT_CONTROLLER) return false;
        channel = event->data.control.channel;
        controller = static_cast<int>(event->data.control.param);
        value = event->data.control.value;
        return true;
    }

private:
    snd_seq_t* sequencer = nullptr;
    int port = -1;
};

TEST(AlsaVirtualPortTest, OrvexOutIsReadableSubscribableAndCarriesMessages) {
    if (!std::filesystem::exists("/dev/snd/seq")) GTEST_SKIP() << "no ALSA sequencer here";
    Listener listener;
    ASSERT_TRUE(listener.Ready());

    MidiPort port(std::make_unique<RtMidiBackend>());
    const auto names = port.EnumerateMidiOutputs();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), RtMidiBackend::AlsaVirtualOutputName);
    ASSERT_TRUE(port.Open(static_cast<int>(names.size()) - 1));

    snd_seq_addr_t orvexOut{};
    unsigned capabilities = 0;
    ASSERT_TRUE(listener.Find("Orvex", "out", orvexOut, capabilities));
    EXPECT_TRUE(capabilities & SND_SEQ_PORT_CAP_READ);
    EXPECT_TRUE(capabilities & SND_SEQ_PORT_CAP_SUBS_READ);
    ASSERT_TRUE(listener.ConnectFrom(orvexOut));

    ASSERT_TRUE(SendControlChange(&port, 9, 7, 64));
    int channel = -1, controller = -1, value = -1;
    ASSERT_TRUE(listener.NextController(channel, controller, value));
    EXPECT_EQ(channel, 9);
    EXPECT_EQ(controller, 7);
    EXPECT_EQ(value, 64);

    // Choosing another output takes the port away again.
    port.Close();
    EXPECT_FALSE(listener.Find("Orvex", "out", orvexOut, capabilities));
}

}  // namespace
}  // namespace orvex
