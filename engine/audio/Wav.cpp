/*
 * Writes a clip as a 44-byte WAV header followed by its interleaved samples, built up front to
 * back in one buffer.
 */
#include "engine/audio/Wav.h"

namespace engine::audio {

namespace {
class ByteWriter {
public:
    explicit ByteWriter(size_t size) { bytes.reserve(size); }
    void Int(uint32_t value, int size) {
        // Lowest byte first, as RIFF requires: 44100 (0xAC44) in 4 bytes becomes 44 AC 00 00.
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    void Tag(const char* tag) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(tag[i]));
    }
    std::vector<uint8_t> bytes;
};
}  // namespace

std::vector<uint8_t> EncodeWav(const Clip& clip) {
    const auto channels = static_cast<uint32_t>(clip.channels);
    const auto dataBytes = static_cast<uint32_t>(clip.Samples().size() * 2);
    ByteWriter out(44 + dataBytes);
    out.Tag("RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes, hence 36 rather than 44.
    out.Int(36 + dataBytes, 4);
    out.Tag("WAVE");
    out.Tag("fmt ");
    out.Int(16, 4);                               // format chunk size
    out.Int(1, 2);                                // PCM
    out.Int(channels, 2);
    out.Int(Clip::SampleRate, 4);
    out.Int(Clip::SampleRate * channels * 2, 4);  // bytes per second
    out.Int(channels * 2, 2);                     // bytes per frame
    out.Int(16, 2);                               // bits per sample
    out.Tag("data");
    out.Int(dataBytes, 4);
    for (int16_t s : clip.Samples()) out.Int(static_cast<uint16_t>(s), 2);  // little-endian on every host
    // A member of a local is not moved implicitly on return; without the move the whole buffer
    // would be copied.
    return std::move(out.bytes);
}

}  // namespace engine::audio
