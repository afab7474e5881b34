#include "midi/MidiServices.h"

#include <mutex>
#include <vector>

#include <alsa/asoundlib.h>
#include <jack/jack.h>

#include "base/Log.h"

namespace orvex {

namespace {

void IgnoreJackMessage(const char*) {}
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

// RtMidi reports failures through this callback instead of stderr or an
// exception; the flag it is given records that a call failed. Its text goes
// to the log once until the flag is lowered again (by the next open), so a
// send that fails on every frame does not flood it.
void NoteRtMidiError(RtMidiError::Type type, const std::string& text, void* failed) {
    if (type == RtMidiError::WARNING || type == RtMidiError::DEBUG_WARNING) return;
    if (!static_cast<std::atomic<bool>*>(failed)->exchange(true)) LogLine("MIDI: " + text);
}

// A client that cannot be made although its service runs. Said once per run
// and service: the outputs are listed again every 2 s.
void LogClientFailure(std::atomic<bool>& said, const RtMidiError& error) {
    if (!said.exchange(true)) LogLine("MIDI: " + error.getMessage());
}

// The service libraries write to stderr when their service is missing, which
// is the normal case on a machine without JACK and no failure worth a line
// of the log; failures surface as an empty list or a failed open instead.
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

bool IsCompiledIn(RtMidi::Api api) {
    std::vector<RtMidi::Api> compiled;
    RtMidi::getCompiledApi(compiled);
    for (const auto candidate : compiled) {
        if (candidate == api) return true;
    }
    return false;
}

}  // namespace orvex
