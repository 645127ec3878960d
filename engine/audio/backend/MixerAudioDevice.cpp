#include "engine/audio/backend/MixerAudioDevice.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cmath>

namespace engine::audio {

namespace {
constexpr int kChunkBytes = 1024;  // ~23 ms at 44.1 kHz: taps feel immediate
constexpr int kInitialChannels = 16;
bool mixerInUse = false;  // SDL_mixer's channels are global: one device at a time

int MixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }
}  // namespace

struct MixerAudioDevice::ChunkEntry {
    std::weak_ptr<const Clip> clip;                       // an expired entry may share its key with a newer clip
    std::shared_ptr<const std::vector<int16_t>> samples;  // what the chunk plays, in the device's format
    Mix_Chunk* chunk = nullptr;
    ~ChunkEntry() {
        if (chunk) Mix_FreeChunk(chunk);  // before the samples it points into
    }
};

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string& whyNot) {
    if (mixerInUse) {
        whyNot = "another audio device is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    // No format changes allowed: SDL converts for us and clips stay 44.1 kHz 16-bit.
    if (Mix_OpenAudioDevice(Clip::SampleRate, AUDIO_S16SYS, 2, kChunkBytes, nullptr, 0) != 0) {
        whyNot = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mixerInUse = true;
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice());
}

MixerAudioDevice::MixerAudioDevice() { OnChannelCount(kInitialChannels); }

MixerAudioDevice::~MixerAudioDevice() {
    workers.clear();  // waits for clips still being made
    Mix_HaltChannel(-1);
    chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixerInUse = false;
}

void MixerAudioDevice::OnChannelCount(int count) {
    if (count <= allocatedChannels) return;
    allocatedChannels = Mix_AllocateChannels(count);
}

void* MixerAudioDevice::ChunkFor(const std::shared_ptr<const Clip>& clip) {
    // Forget chunks whose clip is gone; no voice holds them (voices keep their clip alive).
    std::erase_if(chunks, [](const auto& entry) { return entry.second->clip.expired(); });
    auto& entry = chunks[clip.get()];
    if (!entry) {
        entry = std::make_unique<ChunkEntry>();
        entry->clip = clip;
        // The device is stereo 16-bit at the clips' rate (no format changes allowed), so the
        // samples play as they are; mono clips are spread to both sides once.
        if (clip->channels == 2) {
            entry->samples = clip->SharedSamples();
        } else {
            const auto& mono = clip->Samples();
            auto stereo = std::make_shared<std::vector<int16_t>>(mono.size() * 2);
            for (size_t i = 0; i < mono.size(); ++i) (*stereo)[2 * i] = (*stereo)[2 * i + 1] = mono[i];
            entry->samples = std::move(stereo);
        }
        if (entry->samples && !entry->samples->empty()) {
            // The mixer only reads the buffer; its API takes it as writable.
            auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(entry->samples->data()));
            entry->chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(entry->samples->size() * sizeof(int16_t)));
        }
        if (!entry->chunk) Log::Warning("audio: cannot prepare clip \"" + clip->name + "\": " + Mix_GetError());
    }
    return entry->chunk;
}

// A long clip heard for the first time is synthesised on a worker and starts when ready (a few
// milliseconds late) rather than holding up the frame; short effects are made at once, so a tap
// sounds on its frame.
void MixerAudioDevice::OnStart(int channel, const Voice& voice, float volume) {
    pending.erase(channel);
    if (!voice.clip->SamplesReady() && voice.clip->length > kMakeAtOnceSeconds) {
        if (!workers.contains(voice.clip.get()))
            workers.emplace(voice.clip.get(),
                            std::async(std::launch::async, [clip = voice.clip] { (void)clip->Samples(); }));
        pending[channel] = Pending{voice.clip, voice.loop, false};
        Mix_Volume(channel, MixerVolume(volume));
        return;
    }
    StartChannel(channel, voice.clip, voice.loop, volume);
}

void MixerAudioDevice::StartChannel(int channel, const std::shared_ptr<const Clip>& clip, bool loop, float volume) {
    auto* chunk = static_cast<Mix_Chunk*>(ChunkFor(clip));
    if (!chunk) return;  // the voice ends at the next Update
    if (volume >= 0) Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0)
        Log::Warning("audio: cannot play \"" + clip->name + "\": " + Mix_GetError());
}

void MixerAudioDevice::OnUpdate() {
    for (auto it = pending.begin(); it != pending.end();) {
        if (!it->second.clip->SamplesReady()) {
            ++it;
            continue;
        }
        const int channel = it->first;
        const Pending started = std::move(it->second);
        it = pending.erase(it);
        StartChannel(channel, started.clip, started.loop, -1);  // at the volume set meanwhile
        if (started.paused) Mix_Pause(channel);
    }
    for (auto it = workers.begin(); it != workers.end();) {
        if (it->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready) it = workers.erase(it);
        else ++it;
    }
}

void MixerAudioDevice::OnStop(int channel, const Voice&, bool ended) {
    if (pending.erase(channel)) return;
    if (!ended) Mix_HaltChannel(channel);
}

void MixerAudioDevice::OnPause(int channel, const Voice&) {
    if (auto it = pending.find(channel); it != pending.end()) it->second.paused = true;
    else Mix_Pause(channel);
}

void MixerAudioDevice::OnResume(int channel, const Voice&) {
    if (auto it = pending.find(channel); it != pending.end()) it->second.paused = false;
    else Mix_Resume(channel);
}

void MixerAudioDevice::OnVolume(int channel, float volume) { Mix_Volume(channel, MixerVolume(volume)); }

bool MixerAudioDevice::HasEnded(int channel, const Voice&) const {
    return !pending.contains(channel) && Mix_Playing(channel) == 0;
}

}  // namespace engine::audio
