#pragma once
// A clip's score: tempo, voices and notes as authored. Read and checked here, turned into
// samples by Synthesize; keeping the two apart lets a bad file fail before any synthesis.
//
// File layout (assets/audio/clips/<name>.json):
//   { "tempo": 100,                 beats per minute, required
//     "channels": 2,                1 (mono) or 2 (stereo), default 2
//     "volume": 0.8,                whole-clip gain 0..1, default 1
//     "wave": "sine",               default for voices: sine, square, triangle, saw, noise
//     "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.8, "release": 0.05},  seconds / level
//     "notes": [...]                a single voice, or
//     "voices": [ {"wave", "envelope", "volume", "pan", "repeat", "seed", "notes"} ... ] }
// A note is ["C4", 0.5] or ["C4", 0.5, 0.7] (pitch, beats, volume) or
// {"pitch": "C4", "beats": 0.5, "volume": 0.7, "slide": "C5"}; "rest" for silence.
#include "engine/core/Json.h"

#include <cstdint>
#include <vector>

namespace engine::audio {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
    double attack = 0.01;   // seconds to full level
    double decay = 0.05;    // seconds from full level down to sustain
    double sustain = 0.8;   // level held, 0..1
    double release = 0.05;  // seconds to silence, taken from the end of the note
};

struct ScoreNote {
    double frequency = 0;  // Hz; 0 is a rest
    double slideTo = 0;    // Hz the pitch glides to over the note; 0 for none
    double beats = 1;
    double volume = 1;
};

struct ScoreVoice {
    Wave wave = Wave::Sine;
    Envelope envelope;
    double volume = 1;
    double pan = 0;     // -1 left .. 1 right (stereo clips)
    int repeat = 1;     // the note list plays this many times
    uint32_t seed = 1;  // noise generator start
    std::vector<ScoreNote> notes;

    double Beats() const;  // with repeats
};

struct Score {
    static constexpr double MaxSeconds = 120;  // a typo in tempo must not eat the memory

    double tempo = 120;
    int channels = 2;
    double volume = 1;
    std::vector<ScoreVoice> voices;

    double SecondsPerBeat() const { return 60.0 / tempo; }
    double LengthSeconds() const;  // the longest voice

    static Score FromJson(const JsonReader& reader);
};

}  // namespace engine::audio
