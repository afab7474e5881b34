#include "midi/RtMidiBackend.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>

#include <RtMidi.h>

#include "base/CallWithin.h"
#include "midi/JackCycles.h"
#include "midi/MidiPortName.h"
#include "midi/MidiServices.h"
#include "midi/SoundingNotes.h"

namespace orvex {

namespace {

using std::chrono::milliseconds;

// The one port of the output client is "out" (e.g. "Orvex:out").
constexpr const char* outputPortName = "out";

// How long the calling thread waits for the JACK server. A server that died
// answers at once; one that is frozen answers never, and then the call is
// given up and JACK counts as not running. A choice in the MIDI menu, a close
// and an open together, stays within 1 s, a start-up listing well within the
// window's 3 s.
constexpr milliseconds jackListLimit{900};
constexpr milliseconds jackOpenLimit{750};
constexpr milliseconds jackCloseLimit{200};

// Cycles of the JACK server that pass before a newly connected port carries
// messages, or before the messages sent to a port have certainly gone out.
constexpr int jackSettlingCycles = 3;
constexpr milliseconds jackSettlingLimit{250};

enum class Service { Alsa, Jack };

const char* Prefix(Service service) { return service == Service::Alsa ? "ALSA" : "JACK"; }

std::vector<std::string> PortNames(Service service, RtMidiOut& client) {
    std::vector<std::string> names;
    const unsigned count = client.getPortCount();
    for (unsigned port = 0; port < count; ++port) {
        names.push_back(ListedPortName(Prefix(service), client.getPortName(port)));
    }
    return names;
}

struct Output {
    Service service;
    std::string name;
    // How many earlier outputs of the same service carry the same name.
    int sameNameBefore = 0;
    // The program's own port, which others connect to.
    bool isVirtual = false;
};

// Ports may have come or gone since the list was made: the position of the
// port that carries the listed name now, not the one at the old position;
// -1 when it is gone.
int FindPort(const Output& output, RtMidiOut& client) {
    const auto names = PortNames(output.service, client);
    int sameNameSeen = 0;
    for (std::size_t port = 0; port < names.size(); ++port) {
        if (names[port] != output.name) continue;
        if (sameNameSeen++ == output.sameNameBefore) return static_cast<int>(port);
    }
    return -1;
}

// One connection to the JACK server as it is when the link is made: the
// output client, which takes the plain name "Orvex", and the follower of the
// server's cycles, which the server names "Orvex-01" or so. A link serves
// until its server goes away; then it is dropped and the next use makes a new
// one, so nothing of an old server is used with a new one.
//
// Shared, because a call on a frozen server is left running on its own
// thread (see CallWithin) and keeps the link alive until it returns.
struct JackLink {
    // Declared first, so that the output client closes before it.
    std::unique_ptr<JackCycles> cycles;
    std::unique_ptr<RtMidiOut> out;
    std::atomic<bool> failed{false};

    // Null when no server runs (never starts one). Only ever called through
    // CallWithin: with a frozen server it does not return.
    static std::shared_ptr<JackLink> Connect(const std::string& clientName) {
        // RtMidi would write to stderr about a missing server, so a client of
        // the program's own asks first; it closes again at once, so that the
        // output client still gets the name without a suffix.
        if (!JackCycles::Open(clientName)) return nullptr;
        auto link = std::make_shared<JackLink>();
        try {
            link->out = std::make_unique<RtMidiOut>(RtMidi::UNIX_JACK, clientName);
        } catch (const RtMidiError& error) {
            static std::atomic<bool> said{false};
            LogClientFailure(said, error);
            return nullptr;
        }
        link->out->setErrorCallback(NoteRtMidiError, &link->failed);
        link->cycles = JackCycles::Open(clientName);
        if (!link->cycles || link->failed) return nullptr;
        return link;
    }

    // Lets what the port carries settle (see JackCycles).
    void Settle() const { cycles->Wait(jackSettlingCycles, jackSettlingLimit); }

    bool ServerGone() const { return cycles->ServerGone(); }
};

// Lets go of a link. The clients of a server that went away are left
// unclosed: nothing can reach that server any more, RtMidi's close would wait
// a second for a cycle that never comes, and closing them while the next link
// meets the new server races inside libjack. What leaks is a few small
// objects per server restart. A live server's clients close on a thread of
// their own, waited for at most limit: not at all when the server has just
// failed to answer.
void Drop(std::shared_ptr<JackLink> link, milliseconds limit) {
    if (!link) return;
    if (link->ServerGone()) {
        static_cast<void>(new std::shared_ptr<JackLink>(std::move(link)));
        return;
    }
    CallWithin(limit, [link = std::move(link)]() mutable {
        link.reset();
        return true;
    });
}

milliseconds Remaining(std::chrono::steady_clock::time_point deadline) {
    const auto left = deadline - std::chrono::steady_clock::now();
    return std::max(milliseconds(0), std::chrono::duration_cast<milliseconds>(left));
}

}  // namespace

struct RtMidiBackend::Impl {
    explicit Impl(std::string clientName) : clientName(std::move(clientName)) {}

    const std::string clientName;
    std::unique_ptr<RtMidiOut> alsaClient;
    std::atomic<bool> alsaFailed{false};
    std::shared_ptr<JackLink> jackLink;
    // The first link, made from the back end's construction on, so that the
    // start-up listing overlaps the rest of the window's construction; used
    // by the first call that needs a link.
    std::unique_ptr<PendingCall<std::shared_ptr<JackLink>>> firstLink;
    std::chrono::steady_clock::time_point firstLinkDeadline;
    std::vector<Output> outputs;
    RtMidiOut* openClient = nullptr;
    bool openIsJack = false;
    bool openIsAlsaVirtual = false;
    SoundingNotes sounding;

    // The ALSA client, created on first use; null when the sequencer does not run.
    RtMidiOut* AlsaClient() {
        if (alsaClient) return alsaClient.get();
        if (!IsCompiledIn(RtMidi::LINUX_ALSA) || !AlsaSequencerRuns()) return nullptr;
        try {
            alsaClient = std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, clientName);
        } catch (const RtMidiError& error) {
            static std::atomic<bool> said{false};
            LogClientFailure(said, error);
            return nullptr;
        }
        alsaClient->setErrorCallback(NoteRtMidiError, &alsaFailed);
        return alsaClient.get();
    }

    // The link to the JACK server as it is now, made when there is none or
    // the old one's server went away; null when no server answers in time.
    std::shared_ptr<JackLink> LiveJackLink(std::chrono::steady_clock::time_point deadline) {
        if (!IsCompiledIn(RtMidi::UNIX_JACK)) return nullptr;
        if (firstLink) {
            auto made = firstLink->WaitUntil(std::min(deadline, firstLinkDeadline));
            firstLink.reset();
            if (made) jackLink = std::move(*made);
            // Given up on once: the start-up listing waits no longer.
            if (!jackLink) return nullptr;
        }
        if (jackLink && jackLink->ServerGone()) Drop(std::move(jackLink), milliseconds(0));
        if (!jackLink) {
            auto made = CallWithin(Remaining(deadline),
                                   [name = clientName] { return JackLink::Connect(name); });
            if (made) jackLink = std::move(*made);
        }
        return jackLink;
    }

    // Runs work(link) on the live link within the deadline; a link whose
    // server did not answer in time is dropped. False when work did not
    // return true in time.
    template <class Work>
    bool OnJack(std::chrono::steady_clock::time_point deadline, Work work) {
        auto link = LiveJackLink(deadline);
        if (!link) return false;
        auto done = CallWithin(Remaining(deadline), [link, work] { return work(*link); });
        if (!done) Drop(std::move(jackLink), milliseconds(0));
        return done && *done;
    }

    std::vector<std::string> ListJack(bool& runs) {
        std::vector<std::string> names;
        const auto deadline = std::chrono::steady_clock::now() + jackListLimit;
        auto found = std::make_shared<std::vector<std::string>>();
        runs = OnJack(deadline, [found](JackLink& link) {
            *found = PortNames(Service::Jack, *link.out);
            return true;
        });
        return runs ? *found : names;
    }

    bool OpenAlsa(const Output& output) {
        RtMidiOut* client = AlsaClient();
        if (client == nullptr) return false;
        alsaFailed = false;
        if (output.isVirtual) {
            client->openVirtualPort(outputPortName);
        } else {
            const int port = FindPort(output, *client);
            if (port < 0) return false;
            client->openPort(static_cast<unsigned>(port), outputPortName);
            if (!client->isPortOpen()) return false;
        }
        if (alsaFailed) return false;
        openClient = client;
        openIsAlsaVirtual = output.isVirtual;
        return true;
    }

    bool OpenJack(const Output& output) {
        const auto deadline = std::chrono::steady_clock::now() + jackOpenLimit;
        const bool opened = OnJack(deadline, [output](JackLink& link) {
            link.failed = false;
            if (output.isVirtual) {
                link.out->openVirtualPort(outputPortName);
            } else {
                const int port = FindPort(output, *link.out);
                if (port < 0) return false;
                link.out->openPort(static_cast<unsigned>(port), outputPortName);
                if (!link.out->isPortOpen()) return false;
            }
            if (link.failed) {
                link.out->closePort();
                return false;
            }
            link.Settle();
            return true;
        });
        if (!opened || !jackLink) return false;
        openClient = jackLink->out.get();
        openIsJack = true;
        return true;
    }

    void CloseJack() {
        openClient = nullptr;
        openIsJack = false;
        if (!jackLink) return;
        if (jackLink->ServerGone()) {
            Drop(std::move(jackLink), milliseconds(0));
            return;
        }
        const bool closed = CallWithin(jackCloseLimit, [link = jackLink] {
                                link->Settle();
                                link->out->closePort();
                                return true;
                            }).has_value();
        if (!closed) Drop(std::move(jackLink), milliseconds(0));
    }
};

RtMidiBackend::RtMidiBackend(std::string clientName)
    : impl(std::make_unique<Impl>(std::move(clientName))) {
    SilenceServiceLibraries();
    if (IsCompiledIn(RtMidi::UNIX_JACK)) {
        impl->firstLinkDeadline = std::chrono::steady_clock::now() + jackListLimit;
        impl->firstLink = std::make_unique<PendingCall<std::shared_ptr<JackLink>>>(
            [name = impl->clientName] { return JackLink::Connect(name); });
    }
}

RtMidiBackend::~RtMidiBackend() {
    Close();
    Drop(std::move(impl->jackLink), jackCloseLimit);
}

std::vector<std::string> RtMidiBackend::ListOutputs() {
    auto& outputs = impl->outputs;
    outputs.clear();
    auto add = [&outputs](Service service, const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            int sameNameBefore = 0;
            for (std::size_t j = 0; j < i; ++j) {
                if (names[j] == names[i]) ++sameNameBefore;
            }
            outputs.push_back({service, names[i], sameNameBefore, false});
        }
    };
    RtMidiOut* alsa = impl->AlsaClient();
    if (alsa != nullptr) add(Service::Alsa, PortNames(Service::Alsa, *alsa));
    bool jackRuns = false;
    add(Service::Jack, impl->ListJack(jackRuns));
    // The program's own ports come last, so that a machine's synth, when
    // there is one, stays output 0 and is what a first start opens.
    if (jackRuns) outputs.push_back({Service::Jack, JackVirtualOutputName, 0, true});
    if (alsa != nullptr) outputs.push_back({Service::Alsa, AlsaVirtualOutputName, 0, true});

    std::vector<std::string> names;
    for (const auto& output : outputs) names.push_back(output.name);
    return names;
}

bool RtMidiBackend::Open(int index) {
    Close();
    if (impl->outputs.empty()) ListOutputs();
    if (index < 0 || index >= static_cast<int>(impl->outputs.size())) return false;
    const Output output = impl->outputs[static_cast<std::size_t>(index)];
    impl->sounding.Clear();
    return output.service == Service::Alsa ? impl->OpenAlsa(output) : impl->OpenJack(output);
}

void RtMidiBackend::Close() {
    if (impl->openIsJack) {
        impl->CloseJack();
    } else if (impl->openClient != nullptr) {
        impl->openClient->closePort();
        impl->openClient = nullptr;
        // The virtual port goes with its client; it would otherwise stay
        // listed in the patchbay after another output was chosen.
        if (impl->openIsAlsaVirtual) impl->alsaClient.reset();
    }
    impl->openIsAlsaVirtual = false;
    impl->sounding.Clear();
}

bool RtMidiBackend::IsOpen() const { return impl->openClient != nullptr; }

bool RtMidiBackend::Send(const MidiMessage& message) {
    if (impl->openClient == nullptr) return false;
    impl->openClient->sendMessage(message.data(), message.size());
    impl->sounding.Track(message);
    return true;
}

void RtMidiBackend::Reset() {
    if (impl->openClient == nullptr) return;
    for (const auto& message : impl->sounding.TakeReleaseMessages()) {
        impl->openClient->sendMessage(message.data(), message.size());
    }
}

}  // namespace orvex
