/*
 * Builds clips from a score or from ready samples and puts off synthesis until the samples are
 * asked for. Copies of a clip share one Pcm block, whose once flag guards the synthesis and whose
 * ready flag lets SamplesReady answer without waiting.
 */
#include "engine/audio/Clip.h"

#include "engine/audio/Score.h"
#include "engine/audio/Synth.h"
#include "engine/core/Resources.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <optional>

namespace engine::audio {

struct Clip::Pcm {
    std::once_flag once;
    std::optional<Score> score;  // dropped once synthesised
    std::vector<int16_t> samples;
    std::atomic<bool> ready{false};
};

namespace {
// Names come from other assets; keep them inside the clip folder.
bool IsClipName(const std::string& name) {
    // Dots and slashes fail the test, so a name like "../x" cannot leave the folder.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

const std::vector<int16_t>& NoSamples() {
    static const std::vector<int16_t> none;
    return none;
}
}  // namespace

const std::vector<int16_t>& Clip::Samples() const {
    if (!pcm) return NoSamples();
    // Other threads wait here until the samples exist. If synthesis throws, the flag stays unset
    // and the score is kept, so the next call tries again.
    std::call_once(pcm->once, [p = pcm.get()] {
        if (p->score) p->samples = SynthesizeSamples(*p->score);
        p->score.reset();
        p->ready.store(true, std::memory_order_release);
    });
    return pcm->samples;
}

std::shared_ptr<const std::vector<int16_t>> Clip::SharedSamples() const {
    const auto& samples = Samples();
    if (!pcm) return {};
    // Points at the vector but shares ownership of the whole Pcm block.
    return {pcm, &samples};
}

bool Clip::SamplesReady() const { return !pcm || pcm->ready.load(std::memory_order_acquire); }

// Rounds because length is frames divided by the rate, and the product can land just under the
// whole number.
size_t Clip::Frames() const { return static_cast<size_t>(std::llround(length * SampleRate)); }

Clip Clip::FromScore(Score score, std::string name) {
    Clip clip;
    clip.name = std::move(name);
    clip.channels = score.channels;
    // The length is taken before the score is moved away below.
    clip.length = static_cast<double>(FramesOf(score)) / SampleRate;
    clip.pcm = std::make_shared<Pcm>();
    clip.pcm->score = std::move(score);
    return clip;
}

Clip Clip::FromSamples(std::string name, int channels, std::vector<int16_t> samples) {
    Clip clip;
    clip.name = std::move(name);
    clip.channels = channels;
    // Integer division drops an incomplete last frame: 5 stereo samples count as 2 frames.
    clip.length = channels > 0 ? static_cast<double>(samples.size() / static_cast<size_t>(channels)) / SampleRate : 0;
    clip.pcm = std::make_shared<Pcm>();
    clip.pcm->samples = std::move(samples);
    std::call_once(clip.pcm->once, [] {});
    clip.pcm->ready = true;
    return clip;
}

Clip Clip::FromJson(const JsonReader& reader) {
    return FromScore(Score::FromJson(reader), std::filesystem::path(reader.File()).stem().string());
}

std::shared_ptr<const Clip> LoadClip(const std::string& name) {
    if (!IsClipName(name))
        throw AssetError(Resources::FileName(ClipFolder + name), "",
                         "\"" + name + "\" is not a clip name (letters, digits, '_' and '-' only)");
    return Resources::Load<Clip>(ClipFolder + name);
}

}  // namespace engine::audio
