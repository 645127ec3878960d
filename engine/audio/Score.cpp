/*
 * Reads a clip's JSON into a Score and stops at the first bad value with an error naming the file
 * and field. Score::FromJson reads the top level, hands each voice to ReadVoice, and that hands
 * each note to ReadNote, so a Score that comes back has passed every check. Settings flow
 * downwards: wave and envelope read at the top become the fallback for a voice that leaves them
 * out. The length limit comes last because it needs all voices and their repeats.
 */
#include "engine/audio/Score.h"

#include "engine/audio/Note.h"

#include <algorithm>
#include <array>
#include <string>

namespace engine::audio {

namespace {

// ReadWave matches these names exactly, case included. Its error message spells the list out
// again, so a new wave has to be added in both places.
constexpr std::array<std::pair<const char*, Wave>, 5> kWaves{{{"sine", Wave::Sine},
                                                              {"square", Wave::Square},
                                                              {"triangle", Wave::Triangle},
                                                              {"saw", Wave::Saw},
                                                              {"noise", Wave::Noise}}};

double ReadRanged(const JsonReader& r, std::string_view key, double fallback, double lo, double hi,
                  std::string_view expected) {
    const double v = r.Get<double>(key, fallback);
    // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused
    // too.
    if (!(v >= lo && v <= hi)) r.Fail(key, expected);
    return v;
}

Wave ReadWave(const JsonReader& r, Wave fallback) {
    if (!r.Has("wave")) return fallback;
    const auto name = r.Get<std::string>("wave");
    for (const auto& [text, wave] : kWaves)
        if (name == text) return wave;
    r.Fail("wave", "unknown wave \"" + name + "\"; expected sine, square, triangle, saw or noise");
}

// Fields fall back one by one, not as a block: a voice with only {"release": 0.2} keeps the
// attack, decay and sustain it inherited.
Envelope ReadEnvelope(const JsonReader& r, const Envelope& fallback) {
    if (!r.Has("envelope")) return fallback;
    const JsonReader e = r.Child("envelope");
    constexpr double kLong = 60;
    Envelope out;
    out.attack = ReadRanged(e, "attack", fallback.attack, 0, kLong, "expected seconds from 0 to 60");
    out.decay = ReadRanged(e, "decay", fallback.decay, 0, kLong, "expected seconds from 0 to 60");
    out.sustain = ReadRanged(e, "sustain", fallback.sustain, 0, 1, "expected a level from 0 to 1");
    out.release = ReadRanged(e, "release", fallback.release, 0, kLong, "expected seconds from 0 to 60");
    return out;
}

double ReadPitch(const Json& value, const std::string& file, const std::string& field) {
    if (value.is_string()) {
        // Tests whether a value is present, not whether it is nonzero, so "rest" returns 0 here
        // and only unknown names fall through to the throw.
        if (auto hz = NoteFrequency(value.get<std::string>())) return *hz;
    }
    throw AssetError(file, field, "expected a note name like \"C4\" or \"F#5\", or \"rest\"");
}

double CheckBeats(double beats, const std::string& file, const std::string& field) {
    if (!(beats > 0 && beats <= 1024)) throw AssetError(file, field, "expected a length in beats above 0");
    return beats;
}

double CheckVolume(double volume, const std::string& file, const std::string& field) {
    if (!(volume >= 0 && volume <= 1)) throw AssetError(file, field, "expected a volume from 0 to 1");
    return volume;
}

// ["C4", 0.5] or ["C4", 0.5, 0.7]
ScoreNote ReadShortNote(const JsonReader& r) {
    const Json& node = r.Node();
    const std::string& file = r.File();
    const std::string at = r.Path();
    // The size is checked first because the code below indexes the elements directly. With two
    // elements, volume keeps ScoreNote's default of 1.
    if (node.size() < 2 || node.size() > 3)
        throw AssetError(file, at, "expected [pitch, beats] or [pitch, beats, volume]");
    ScoreNote note;
    note.frequency = ReadPitch(node[0], file, at + "[0]");
    if (!node[1].is_number()) throw AssetError(file, at + "[1]", "expected a length in beats above 0");
    note.beats = CheckBeats(node[1].get<double>(), file, at + "[1]");
    if (node.size() == 3) {
        if (!node[2].is_number()) throw AssetError(file, at + "[2]", "expected a volume from 0 to 1");
        note.volume = CheckVolume(node[2].get<double>(), file, at + "[2]");
    }
    return note;
}

ScoreNote ReadNote(const JsonReader& r) {
    if (r.Node().is_array()) return ReadShortNote(r);
    if (!r.Node().is_object()) r.Fail("", "expected a note: [pitch, beats] or {\"pitch\", \"beats\"}");
    const std::string field = r.Path() + ".";
    ScoreNote note;
    r.Get<std::string>("pitch");  // missing or not a text fails here with the usual wording
    note.frequency = ReadPitch(r.Node().at("pitch"), r.File(), field + "pitch");
    if (r.Has("slide")) note.slideTo = ReadPitch(r.Node().at("slide"), r.File(), field + "slide");
    note.beats = CheckBeats(r.Get<double>("beats"), r.File(), field + "beats");
    note.volume = CheckVolume(r.Get<double>("volume", 1.0), r.File(), field + "volume");
    if (note.frequency == 0 && note.slideTo != 0) r.Fail("slide", "a rest cannot slide");
    // A missing slide and a slide of "rest" both leave slideTo at 0, so Has tells them apart. The
    // synthesiser takes the logarithm of slideTo / frequency, which needs both above 0.
    if (note.frequency != 0 && r.Has("slide") && note.slideTo == 0) r.Fail("slide", "cannot slide to a rest");
    return note;
}

ScoreVoice ReadVoice(const JsonReader& r, const ScoreVoice& defaults) {
    // The copy brings an empty note list, since defaults never receives notes; those read below
    // are the voice's own.
    ScoreVoice voice = defaults;
    voice.wave = ReadWave(r, defaults.wave);
    voice.envelope = ReadEnvelope(r, defaults.envelope);
    voice.volume = ReadRanged(r, "volume", defaults.volume, 0, 1, "expected a volume from 0 to 1");
    voice.pan = ReadRanged(r, "pan", defaults.pan, -1, 1, "expected a pan from -1 (left) to 1 (right)");
    voice.repeat = r.Get<int>("repeat", defaults.repeat);
    if (voice.repeat < 1 || voice.repeat > 256) r.Fail("repeat", "expected a count from 1 to 256");
    // Read as 64 bits so that -1 or 4294967296 is still visible to the range check instead of
    // wrapping in the cast to uint32_t.
    const auto seed = r.Get<int64_t>("seed", defaults.seed);
    if (seed < 0 || seed > 0xFFFFFFFFll) r.Fail("seed", "expected a whole number from 0 to 4294967295");
    voice.seed = static_cast<uint32_t>(seed);
    for (const JsonReader& n : r.Array("notes", true)) voice.notes.push_back(ReadNote(n));
    if (voice.notes.empty()) r.Fail("notes", "expected at least one note");
    return voice;
}

}  // namespace

// Notes of 0.5 and 1.5 beats with repeat 3 give 2 * 3 = 6 beats.
double ScoreVoice::Beats() const {
    double beats = 0;
    for (const ScoreNote& n : notes) beats += n.beats;
    return beats * repeat;
}

// Voices start together, so the longest one counts, not the sum: 6 and 8 beats at tempo 120 last 8
// * 0.5 = 4 s.
double Score::LengthSeconds() const {
    double beats = 0;
    for (const ScoreVoice& v : voices) beats = std::max(beats, v.Beats());
    return beats * SecondsPerBeat();
}

Score Score::FromJson(const JsonReader& r) {
    Score score;
    score.tempo = r.Get<double>("tempo");
    // The lower bound also keeps SecondsPerBeat from dividing by zero and holds it to 60 s at
    // most.
    if (!(score.tempo >= 1 && score.tempo <= 2000)) r.Fail("tempo", "expected beats per minute from 1 to 2000");
    score.channels = r.Get<int>("channels", 2);
    if (score.channels != 1 && score.channels != 2) r.Fail("channels", "expected 1 (mono) or 2 (stereo)");
    score.volume = ReadRanged(r, "volume", 1.0, 0, 1, "expected a volume from 0 to 1");

    // Top-level wave and envelope are the defaults of every voice.
    ScoreVoice defaults;
    defaults.wave = ReadWave(r, Wave::Sine);
    defaults.envelope = ReadEnvelope(r, Envelope{});

    const bool hasVoices = r.Has("voices");
    // Equal flags mean both keys are there or both are absent; either way the choice is unclear.
    if (hasVoices == r.Has("notes"))
        r.Fail("", "expected either \"notes\" (one voice) or \"voices\", not both or neither");
    if (hasVoices) {
        const auto voices = r.Array("voices", true);
        if (voices.empty()) r.Fail("voices", "expected at least one voice");
        for (size_t i = 0; i < voices.size(); ++i) {
            // Gives each voice its own default seed (1, 2, 3...), so noise voices without a "seed"
            // don't all play the same sequence.
            defaults.seed = static_cast<uint32_t>(i + 1);
            score.voices.push_back(ReadVoice(voices[i], defaults));
        }
    } else {
        // The top-level object doubles as the voice here, so "pan", "repeat" and "seed" are
        // accepted beside "notes".
        ScoreVoice voice = ReadVoice(r, defaults);
        // ReadVoice has read the same "volume" key again; left in place, 0.5 would be multiplied
        // in twice and sound at 0.25.
        voice.volume = 1;  // the top-level volume is the clip's gain, applied once
        score.voices.push_back(std::move(voice));
    }
    if (score.LengthSeconds() > MaxSeconds)
        r.Fail("tempo", "the clip would last " + std::to_string(static_cast<int>(score.LengthSeconds())) +
                            " s; clips are at most 120 s");
    return score;
}

}  // namespace engine::audio
