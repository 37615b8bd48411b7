/*
 * Turns WAV bytes into interleaved 16-bit samples and back. load_wav reads a whole file into
 * memory and hands it to from_wav_bytes, which walks the chunks, checks the format and narrows or
 * widens the samples to 16 bits before building the clip. A rejected file gives nullptr with a
 * reason in the optional error string, while the constructor throws on a bad rate or channel
 * count. to_wav_bytes produces a 16-bit PCM file image, which save_wav puts on disk.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace engine {
namespace {

// Unique for the process, not per run: a clip may outlive its engine, and a cache keyed by serial
// must never take a new clip for a freed one.
std::atomic<std::uint64_t> g_serial{1};

// Built byte by byte, low byte first as WAV stores numbers, so the host's byte order and the
// alignment of p don't matter: 44 AC 00 00 reads as 44100.
std::uint32_t rd32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t rd16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
void wr32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
}
void wr16(std::vector<std::uint8_t>& v, std::uint16_t x) {
    v.push_back(static_cast<std::uint8_t>(x));
    v.push_back(static_cast<std::uint8_t>(x >> 8));
}
// A null error means the caller doesn't want the reason, so the text is dropped.
void fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Format tags from the WAVE format chunk. The extensible tag only says that the real tag sits
// further on in the same chunk.
constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

}  // namespace

AudioClip::AudioClip(std::string name, int sample_rate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sample_rate_(sample_rate), channels_(channels), samples_(std::move(samples)),
      serial_(g_serial++) {
    // Must come before the trim below, which divides by the channel count; frames() and length()
    // also rely on both values being positive.
    if (sample_rate_ <= 0 || channels_ <= 0) throw std::invalid_argument("audio clip needs a sample rate and channels");
    // Drops a trailing partial frame so that the size is a multiple of the channel count: 7
    // samples in stereo become 6.
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
}

std::shared_ptr<AudioClip> AudioClip::from_wav_bytes(std::string name, const std::uint8_t* data, std::size_t size,
                                                     std::string* error) {
    // The size test comes first, so a short or empty buffer is rejected before its bytes are read.
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        fail(error, "not a RIFF/WAVE file");
        return nullptr;
    }
    std::uint16_t format = 0, channels = 0, bits = 0, block_align = 0;
    std::uint32_t rate = 0;
    bool have_fmt = false;
    const std::uint8_t* pcm = nullptr;
    std::size_t pcm_size = 0;
    std::size_t pos = 12;
    // Chunks may come in any order, since decoding waits until the walk is over. Unknown chunks
    // are skipped, and if one kind is repeated the last one counts.
    while (pos + 8 <= size) {
        const std::uint8_t* chunk = data + pos;
        const std::uint32_t chunk_size = rd32(chunk + 4);
        const std::size_t body = pos + 8;
        // The loop condition guarantees body <= size, so the subtraction can't wrap, whereas
        // adding a huge chunk_size to body might.
        if (chunk_size > size - body) {
            fail(error, std::string("chunk '") + std::string(reinterpret_cast<const char*>(chunk), 4) +
                            "' runs past the end of the file");
            return nullptr;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunk_size < 16) {
                fail(error, "format chunk too short");
                return nullptr;
            }
            format = rd16(data + body);
            channels = rd16(data + body + 2);
            rate = rd32(data + body + 4);
            block_align = rd16(data + body + 12);
            bits = rd16(data + body + 14);
            // The sub-format field starts at offset 24 and its first two bytes hold the real tag,
            // so at least 26 bytes are needed. A shorter chunk keeps the extensible tag and is
            // refused below as unsupported.
            if (format == kExtensible && chunk_size >= 26) format = rd16(data + body + 24);
            have_fmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            pcm = data + body;
            pcm_size = chunk_size;
        }
        // RIFF pads odd chunks to an even length without counting the pad byte: a 5-byte body
        // moves pos on by 6.
        pos = body + chunk_size + (chunk_size & 1u);
    }
    if (!have_fmt) {
        fail(error, "no format chunk");
        return nullptr;
    }
    if (!pcm) {
        fail(error, "no data chunk");
        return nullptr;
    }
    const bool int_ok = format == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool float_ok = format == kFloat && bits == 32;
    if (!int_ok && !float_ok) {
        fail(error, "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits");
        return nullptr;
    }
    if (channels == 0 || channels > 8 || rate == 0 || rate > 384000) {
        fail(error, "bad channel count or sample rate");
        return nullptr;
    }
    const std::size_t bytes = bits / 8;
    // The conversion steps through tightly packed samples, so a frame must be exactly channels
    // times sample size, 4 bytes for 16-bit stereo. Padded layouts are refused.
    if (block_align != bytes * channels) {
        fail(error, "block size does not match the sample format");
        return nullptr;
    }
    // Both divisions round down, which cuts a torn sample and then a torn frame: 11 bytes of
    // 16-bit stereo give 5 samples, of which 4 are kept.
    const std::size_t count = pcm_size / bytes;
    std::vector<std::int16_t> out(count - count % channels);
    // One loop per sample format: the game's clips are 16-bit, read at start-up.
    auto convert = [&](auto sample) {
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = sample(pcm + i * bytes);
    };
    if (float_ok) {
        convert([](const std::uint8_t* s) {
            float f;
            const std::uint32_t raw = rd32(s);
            std::memcpy(&f, &raw, 4);
            // NaN would pass through clamp unchanged and has no integer value to round to, so it
            // becomes silence, and so do infinities.
            if (!std::isfinite(f)) f = 0.0f;
            // Clamping first keeps the result within 16 bits: 1.0 gives 32767, -1.0 gives -32767
            // and 2.0 also gives 32767.
            return static_cast<std::int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
        });
    } else if (bits == 8) {
        // 8-bit WAV samples are unsigned with silence at 128, so 0 maps to -32768, 128 to 0 and
        // 255 to 32512.
        convert([](const std::uint8_t* s) { return static_cast<std::int16_t>((static_cast<std::int32_t>(s[0]) - 128) << 8); });
    } else if (bits == 16) {
        if constexpr (std::endian::native == std::endian::little)
            std::memcpy(out.data(), pcm, out.size() * sizeof(std::int16_t));  // already the layout in memory
        else
            convert([](const std::uint8_t* s) { return static_cast<std::int16_t>(rd16(s)); });
    } else if (bits == 24) {
        // Skips the lowest byte and keeps the top 16 bits, sign included: bytes 56 34 12 become
        // 0x1234. The 32-bit case below skips two bytes in the same way.
        convert([](const std::uint8_t* s) { return static_cast<std::int16_t>(rd16(s + 1)); });
    } else {
        convert([](const std::uint8_t* s) { return static_cast<std::int16_t>(rd16(s + 2)); });
    }
    return std::make_shared<AudioClip>(std::move(name), static_cast<int>(rate), channels, std::move(out));
}

std::shared_ptr<AudioClip> AudioClip::load_wav(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail(error, "cannot open " + path);
        return nullptr;
    }
    // In one read: a byte at a time through the stream cost more than the decoding.
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure; that and an empty file both lead to a count of 0, which
    // from_wav_bytes then rejects as not being a WAV file.
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // Not zeroed first: the read fills it (megabytes of music at start-up). A plain new[] rather
    // than make_unique_for_overwrite, which the browser build's standard library lacks.
    const std::size_t count = size > 0 ? static_cast<std::size_t>(size) : 0;
    const std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[count]);
    if (count > 0 && !in.read(reinterpret_cast<char*>(bytes.get()), static_cast<std::streamsize>(count))) {
        fail(error, "cannot read " + path);
        return nullptr;
    }
    std::string name = path;
    // The clip is named after the file without folder or last extension: "content/sounds/hit.wav"
    // gives "hit". A dot in first place is kept, so the name doesn't end up empty.
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    std::string why;
    auto clip = from_wav_bytes(std::move(name), bytes.get(), count, &why);
    if (!clip) fail(error, path + ": " + why);
    return clip;
}

std::vector<std::uint8_t> AudioClip::to_wav_bytes() const {
    // Two bytes per sample. The fixed header takes 44 bytes, and the RIFF size leaves out its own
    // first 8, hence the 36 below: 200 samples give 400 data bytes and a RIFF size of 436.
    const auto data_size = static_cast<std::uint32_t>(samples_.size() * 2);
    std::vector<std::uint8_t> v;
    v.reserve(44 + data_size);
    v.insert(v.end(), {'R', 'I', 'F', 'F'});
    wr32(v, 36 + data_size);
    v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    wr32(v, 16);
    wr16(v, kPcm);
    wr16(v, static_cast<std::uint16_t>(channels_));
    wr32(v, static_cast<std::uint32_t>(sample_rate_));
    wr32(v, static_cast<std::uint32_t>(sample_rate_ * channels_ * 2));
    wr16(v, static_cast<std::uint16_t>(channels_ * 2));
    wr16(v, 16);
    v.insert(v.end(), {'d', 'a', 't', 'a'});
    wr32(v, data_size);
    for (std::int16_t s : samples_) wr16(v, static_cast<std::uint16_t>(s));
    return v;
}

bool AudioClip::save_wav(const std::string& path, std::string* error) const {
    // Written beside and renamed, so a reader never sees half a file.
    const std::string tmp = path + ".part";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            fail(error, "cannot write " + tmp);
            return false;
        }
        const auto bytes = to_wav_bytes();
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            fail(error, "write failed: " + tmp);
            return false;
        }
    }
    // The block above has ended, so the stream is closed before its file is renamed. If the rename
    // fails the temporary file is removed.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        fail(error, "cannot rename into " + path);
        return false;
    }
    return true;
}

}  // namespace engine
