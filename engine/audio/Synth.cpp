#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::audio {

namespace {

// Noise redraws this many times per cycle of its note, so a higher note sounds brighter.
constexpr double kNoiseStepsPerCycle = 8;
constexpr double kSecondsPerFrame = 1.0 / Clip::SampleRate;

size_t FrameAt(double seconds) { return static_cast<size_t>(std::llround(seconds * Clip::SampleRate)); }

// The envelope of one note as straight pieces: level = start + slope * t over [from, to) seconds.
// Walking the pieces costs a multiply-add per sample instead of a branchy evaluation.
struct Piece {
    double from, to, start, slope;
};

int EnvelopePieces(const Envelope& e, double noteLength, Piece (&out)[4]) {
    const double hold = std::max(0.0, noteLength - e.release);
    const auto adsr = [&e](double at) {
        if (at < e.attack) return at / e.attack;
        if (at < e.attack + e.decay) return 1.0 - (1.0 - e.sustain) * (at - e.attack) / e.decay;
        return e.sustain;
    };
    int n = 0;
    const auto add = [&](double from, double to, double levelFrom, double slope) {
        if (to > from) out[n++] = {from, to, levelFrom - slope * from, slope};
    };
    const double attackEnd = std::min(e.attack, hold);
    if (e.attack > 0) add(0, attackEnd, 0, 1.0 / e.attack);
    const double decayEnd = std::min(e.attack + e.decay, hold);
    if (e.decay > 0) add(attackEnd, decayEnd, 1.0, -(1.0 - e.sustain) / e.decay);
    add(std::max(attackEnd, decayEnd), hold, e.sustain, 0);
    const double releaseLength = noteLength - hold;
    if (releaseLength > 0) {
        const double top = adsr(hold);
        add(hold, noteLength, top, -top / releaseLength);
    }
    return n;
}

// One oscillator per voice; a note restarts its phase. Sine notes without a slide turn a
// rotation (two multiply-adds a sample) instead of calling sin.
class Oscillator {
public:
    Oscillator(Wave wave, uint32_t seed) : wave(wave), noiseState(seed ? seed : 1) { noiseValue = NextNoise(); }

    void Start(double frequency, double glidePerFrame) {
        phase = 0;
        hz = frequency;
        glide = glidePerFrame;
        rotating = wave == Wave::Sine && glide == 1;
        if (rotating) {
            const double w = 2 * std::numbers::pi * frequency * kSecondsPerFrame;
            stepCos = std::cos(w), stepSin = std::sin(w);
            cosine = 1, sine = 0;
        }
    }

    double Next() {
        if (rotating) {
            const double s = sine;
            const double c = cosine;
            sine = s * stepCos + c * stepSin;
            cosine = c * stepCos - s * stepSin;
            return s;
        }
        const double step = hz * kSecondsPerFrame;
        hz *= glide;
        if (wave == Wave::Noise) {
            phase += step * kNoiseStepsPerCycle;
            if (phase >= 1) {
                phase -= std::floor(phase);
                noiseValue = NextNoise();
            }
            return noiseValue;
        }
        const double p = phase;
        phase += step;
        if (phase >= 1) phase -= std::floor(phase);
        switch (wave) {
            case Wave::Square: return p < 0.5 ? 1.0 : -1.0;
            case Wave::Triangle: return p < 0.25 ? 4 * p : (p < 0.75 ? 2 - 4 * p : 4 * p - 4);
            case Wave::Saw: return 2 * p - 1;
            default: return std::sin(2 * std::numbers::pi * p);
        }
    }

private:
    double NextNoise() {
        // xorshift32: small, fast and the same everywhere.
        noiseState ^= noiseState << 13;
        noiseState ^= noiseState >> 17;
        noiseState ^= noiseState << 5;
        return static_cast<double>(noiseState) / 2147483648.0 - 1.0;
    }

    Wave wave;
    double phase = 0;
    double hz = 0;
    double glide = 1;  // frequency ratio from one frame to the next
    bool rotating = false;
    double cosine = 1, sine = 0, stepCos = 1, stepSin = 0;
    uint32_t noiseState;
    double noiseValue = 0;
};

void RenderNote(const ScoreNote& note, const ScoreVoice& voice, double start, double seconds, Oscillator& osc,
                const double gains[2], int channels, std::vector<float>& mix) {
    const size_t first = FrameAt(start);
    const size_t last = std::min(FrameAt(start + seconds), mix.size() / channels);
    if (last <= first) return;
    // The pitch glides exponentially: a constant ratio per frame.
    const double glide =
        note.slideTo > 0 ? std::exp(std::log(note.slideTo / note.frequency) / (seconds * Clip::SampleRate)) : 1;
    osc.Start(note.frequency, glide);
    const double amplitude = note.volume * voice.volume;
    const double left = amplitude * gains[0], right = amplitude * gains[1];
    Piece pieces[4];
    const int count = EnvelopePieces(voice.envelope, seconds, pieces);
    int piece = 0;
    float* out = mix.data() + first * channels;
    for (size_t f = first; f < last; ++f, out += channels) {
        const double t = static_cast<double>(f - first) * kSecondsPerFrame;
        while (piece < count && t >= pieces[piece].to) ++piece;
        const double level =
            piece < count && t >= pieces[piece].from ? pieces[piece].start + pieces[piece].slope * t : 0;
        const double v = osc.Next() * level;
        out[0] += static_cast<float>(v * left);
        if (channels == 2) out[1] += static_cast<float>(v * right);
    }
}

void RenderVoice(const ScoreVoice& voice, double secondsPerBeat, int channels, std::vector<float>& mix) {
    // Linear pan: the centre keeps full level on both sides.
    const double gains[2] = {channels == 1 ? 1.0 : std::min(1.0, 1.0 - voice.pan), std::min(1.0, 1.0 + voice.pan)};
    Oscillator osc(voice.wave, voice.seed);
    double beat = 0;  // positions come from the running beat count, so long clips do not drift
    for (int r = 0; r < voice.repeat; ++r) {
        for (const ScoreNote& note : voice.notes) {
            if (note.frequency > 0)
                RenderNote(note, voice, beat * secondsPerBeat, note.beats * secondsPerBeat, osc, gains, channels, mix);
            beat += note.beats;
        }
    }
}

int16_t ToSample(float v, float gain) {
    const float s = std::clamp(v * gain, -1.0f, 1.0f) * 32767.0f;
    return static_cast<int16_t>(s >= 0 ? s + 0.5f : s - 0.5f);  // rounds half away from zero
}

}  // namespace

size_t FramesOf(const Score& score) { return FrameAt(score.LengthSeconds()); }

std::vector<int16_t> SynthesizeSamples(const Score& score) {
    const size_t frames = FramesOf(score);
    std::vector<float> mix(frames * score.channels, 0.0f);
    for (const ScoreVoice& voice : score.voices) RenderVoice(voice, score.SecondsPerBeat(), score.channels, mix);
    std::vector<int16_t> samples(mix.size());
    const auto gain = static_cast<float>(score.volume);
    std::transform(mix.begin(), mix.end(), samples.begin(), [gain](float v) { return ToSample(v, gain); });
    return samples;
}

Clip Synthesize(const Score& score, std::string name) {
    return Clip::FromSamples(std::move(name), score.channels, SynthesizeSamples(score));
}

}  // namespace engine::audio
