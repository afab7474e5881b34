#pragma once

#include <atomic>
#include <string>

#include <RtMidi.h>

namespace orvex {

// What the MIDI services say, and whether they run, as the RtMidi back end
// needs to know it.

// RtMidi's error callback: failed is the std::atomic<bool> the failing call
// is judged by. Warnings are no failure.
void NoteRtMidiError(RtMidiError::Type type, const std::string& text, void* failed);

// A client that could not be made although its service runs; logged once
// per flag.
void LogClientFailure(std::atomic<bool>& said, const RtMidiError& error);

// Keeps JACK and ALSA from writing to stderr themselves; once per run.
void SilenceServiceLibraries();

bool AlsaSequencerRuns();
bool IsCompiledIn(RtMidi::Api api);

}  // namespace orvex
