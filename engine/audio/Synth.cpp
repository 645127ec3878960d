#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::audio {

namespace {

// Noise redraws this many times per cycle of its note, so a higher note sounds brighter.
constexpr double kNoiseStepsPerCycle = 8;

double EnvelopeLevel(const Envelope& e, double t, double noteLength) {
    const double hold = std::max(0.0, noteLength - e.release);
    const auto adsr = [&e](double at) {
        if (at < e.attack) return at / e.attack;
        if (at < e.attack + e.decay) return 1.0 - (1.0 - e.sustain) * (at - e.attack) / e.decay;
        return e.sustain;
    };
    if (t < hold) return adsr(t);
    const double releaseLength = noteLength - hold;
    if (releaseLength <= 0) return 0;
    return adsr(hold) * std::max(0.0, 1.0 - (t - hold) / releaseLength);
}

class Oscillator {
public:
    Oscillator(Wave wave, uint32_t seed) : wave(wave), noiseState(seed ? seed : 1) { noiseValue = NextNoise(); }

    void Restart() { phase = 0; }

    double Next(double frequency) {
        const double step = frequency / Clip::SampleRate;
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
        phase -= std::floor(phase);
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
    uint32_t noiseState;
    double noiseValue = 0;
};

size_t FrameAt(double seconds) { return static_cast<size_t>(std::llround(seconds * Clip::SampleRate)); }

void RenderNote(const ScoreNote& note, const ScoreVoice& voice, double start, double seconds,
                Oscillator& osc, const double gains[2], int channels, std::vector<float>& mix) {
    const size_t first = FrameAt(start);
    const size_t last = std::min(FrameAt(start + seconds), mix.size() / channels);
    const double glide = note.slideTo > 0 ? std::log(note.slideTo / note.frequency) : 0;
    const double amplitude = note.volume * voice.volume;
    osc.Restart();
    for (size_t f = first; f < last; ++f) {
        const double t = static_cast<double>(f - first) / Clip::SampleRate;
        const double hz = glide != 0 ? note.frequency * std::exp(glide * t / seconds) : note.frequency;
        const double v = osc.Next(hz) * EnvelopeLevel(voice.envelope, t, seconds) * amplitude;
        for (int c = 0; c < channels; ++c) mix[f * channels + c] += static_cast<float>(v * gains[c]);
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

}  // namespace

Clip Synthesize(const Score& score, std::string name) {
    Clip clip;
    clip.name = std::move(name);
    clip.channels = score.channels;
    const size_t frames = FrameAt(score.LengthSeconds());
    clip.length = static_cast<double>(frames) / Clip::SampleRate;

    std::vector<float> mix(frames * score.channels, 0.0f);
    for (const ScoreVoice& voice : score.voices) RenderVoice(voice, score.SecondsPerBeat(), score.channels, mix);

    clip.samples.resize(mix.size());
    const auto gain = static_cast<float>(score.volume);
    std::transform(mix.begin(), mix.end(), clip.samples.begin(), [gain](float v) {
        return static_cast<int16_t>(std::lround(std::clamp(v * gain, -1.0f, 1.0f) * 32767.0f));
    });
    return clip;
}

}  // namespace engine::audio
