#include "midi/RtMidiBackend.h"

#include <chrono>
#include <map>
#include <mutex>

#include <RtMidi.h>
#include <alsa/asoundlib.h>
#include <jack/jack.h>

#include "midi/JackCycles.h"
#include "midi/MidiPortName.h"
#include "midi/SoundingNotes.h"

namespace orvex {

namespace {

constexpr const char* clientName = "Orvex";
constexpr const char* outputPortName = "MIDI Out";

void IgnoreJackMessage(const char*) {}
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
void IgnoreRtMidiError(RtMidiError::Type, const std::string&, void*) {}

// The service libraries write to stderr when their service is missing, which
// is the normal case on a machine without JACK; the program has no log, and
// failures surface as an empty list or a failed open instead.
void SilenceServiceLibraries() {
    static std::once_flag once;
    std::call_once(once, [] {
        jack_set_error_function(IgnoreJackMessage);
        jack_set_info_function(IgnoreJackMessage);
        snd_lib_error_set_handler(IgnoreAlsaMessage);
    });
}

bool AlsaSequencerRuns() {
    snd_seq_t* sequencer = nullptr;
    if (snd_seq_open(&sequencer, "default", SND_SEQ_OPEN_OUTPUT, SND_SEQ_NONBLOCK) < 0) {
        return false;
    }
    snd_seq_close(sequencer);
    return true;
}

// Cycles of the JACK server that pass before a newly connected port carries
// messages, or before the messages sent to a port have certainly gone out.
constexpr int jackSettlingCycles = 3;
constexpr std::chrono::milliseconds jackSettlingLimit{2000};

struct Service {
    RtMidi::Api api;
    const char* prefix;
};

// The order in which the services' outputs are listed.
const Service services[] = {
    {RtMidi::LINUX_ALSA, "ALSA"},
    {RtMidi::UNIX_JACK, "JACK"},
};

bool IsCompiledIn(RtMidi::Api api) {
    std::vector<RtMidi::Api> compiled;
    RtMidi::getCompiledApi(compiled);
    for (const auto candidate : compiled) {
        if (candidate == api) return true;
    }
    return false;
}

}  // namespace

struct RtMidiBackend::Impl {
    struct Output {
        const Service* service;
        std::string name;
        // How many earlier outputs of the same service carry the same name.
        int sameNameBefore;
    };

    // Declared before the clients so that it is closed after them.
    std::unique_ptr<JackCycles> jackCycles;
    std::map<RtMidi::Api, std::unique_ptr<RtMidiOut>> clients;
    std::vector<Output> outputs;
    RtMidiOut* openClient = nullptr;
    SoundingNotes sounding;

    bool ServiceRuns(const Service& service) {
        if (!IsCompiledIn(service.api)) return false;
        if (service.api == RtMidi::UNIX_JACK) {
            // Opening the cycle follower asks without starting a server:
            // listing outputs must never launch one.
            if (!jackCycles) jackCycles = JackCycles::Open();
            return jackCycles != nullptr;
        }
        return AlsaSequencerRuns();
    }

    // Lets what the open JACK port carries settle (see JackCycles).
    void SettleJack() {
        if (openClient != nullptr && openClient->getCurrentApi() == RtMidi::UNIX_JACK &&
            jackCycles) {
            jackCycles->Wait(jackSettlingCycles, jackSettlingLimit);
        }
    }

    // The service's client, created on first use; null when the service does
    // not run.
    RtMidiOut* Client(const Service& service) {
        auto found = clients.find(service.api);
        if (found != clients.end()) return found->second.get();
        if (!ServiceRuns(service)) return nullptr;
        try {
            auto client = std::make_unique<RtMidiOut>(service.api, clientName);
            client->setErrorCallback(IgnoreRtMidiError);
            return clients.emplace(service.api, std::move(client)).first->second.get();
        } catch (const RtMidiError&) {
            return nullptr;
        }
    }

    static std::vector<std::string> PortNames(const Service& service, RtMidiOut& client) {
        std::vector<std::string> names;
        const unsigned count = client.getPortCount();
        for (unsigned port = 0; port < count; ++port) {
            names.push_back(ListedPortName(service.prefix, client.getPortName(port)));
        }
        return names;
    }
};

RtMidiBackend::RtMidiBackend() : impl(std::make_unique<Impl>()) { SilenceServiceLibraries(); }

RtMidiBackend::~RtMidiBackend() { Close(); }

std::vector<std::string> RtMidiBackend::ListOutputs() {
    impl->outputs.clear();
    std::vector<std::string> names;
    for (const auto& service : services) {
        RtMidiOut* client = impl->Client(service);
        if (client == nullptr) continue;
        const auto serviceNames = Impl::PortNames(service, *client);
        for (std::size_t i = 0; i < serviceNames.size(); ++i) {
            int sameNameBefore = 0;
            for (std::size_t j = 0; j < i; ++j) {
                if (serviceNames[j] == serviceNames[i]) ++sameNameBefore;
            }
            impl->outputs.push_back({&service, serviceNames[i], sameNameBefore});
            names.push_back(serviceNames[i]);
        }
    }
    return names;
}

bool RtMidiBackend::Open(int index) {
    Close();
    if (impl->outputs.empty()) ListOutputs();
    if (index < 0 || index >= static_cast<int>(impl->outputs.size())) return false;
    const auto& output = impl->outputs[index];
    RtMidiOut* client = impl->Client(*output.service);
    if (client == nullptr) return false;

    // Ports may have come or gone since the list was made: open the port that
    // carries the listed name now, not the one at the old position.
    const auto names = Impl::PortNames(*output.service, *client);
    int sameNameSeen = 0;
    for (std::size_t port = 0; port < names.size(); ++port) {
        if (names[port] != output.name) continue;
        if (sameNameSeen++ < output.sameNameBefore) continue;
        client->openPort(static_cast<unsigned>(port), outputPortName);
        if (!client->isPortOpen()) return false;
        impl->openClient = client;
        impl->sounding.Clear();
        impl->SettleJack();
        return true;
    }
    return false;
}

void RtMidiBackend::Close() {
    if (impl->openClient != nullptr) {
        impl->SettleJack();
        impl->openClient->closePort();
        impl->openClient = nullptr;
    }
    impl->sounding.Clear();
}

bool RtMidiBackend::IsOpen() const { return impl->openClient != nullptr; }

bool RtMidiBackend::Send(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
    if (impl->openClient == nullptr) return false;
    const unsigned char message[] = {status, data1, data2};
    impl->openClient->sendMessage(message, sizeof message);
    impl->sounding.Track(status, data1, data2);
    return true;
}

void RtMidiBackend::Reset() {
    if (impl->openClient == nullptr) return;
    for (const auto& message : impl->sounding.TakeReleaseMessages()) {
        impl->openClient->sendMessage(message.data(), message.size());
    }
}

}  // namespace orvex
