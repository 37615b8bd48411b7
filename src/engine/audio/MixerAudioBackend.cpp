/*
 * Plays clips through SDL_mixer, keeping a record for each mixer channel that ties a voice id to
 * its chunk, clip and start time. open starts SDL audio and the mixer, play converts a clip
 * through chunk_for and fills the record, and the queries compare that record with what the mixer
 * reports. update must run regularly: it clears the records of finished voices and frees converted
 * chunks whose clips are gone.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// The sound libraries underneath print their own lines on stderr while they look for a card;
// the caller reports the outcome in one line instead.
class QuietStderr {
public:
    // Points the process's stderr at /dev/null, keeping a duplicate of the original. The flush
    // sends text already buffered to the real stderr before the switch.
    QuietStderr() {
#if defined(__unix__)
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
#endif
    }
    ~QuietStderr() {
#if defined(__unix__)
        // Flushed while still redirected, so the libraries' buffered lines don't appear after the
        // original stderr is restored.
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
#endif
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string* error) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // Asks for 44100 Hz, 16-bit stereo with a 1024-frame buffer. On failure the audio subsystem
    // started above is shut down again, since no object will exist to do it.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) < 0) {
        if (error) *error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The mixer gets as many channels as there are records, so a channel number doubles as an
    // index into channels_.
    Mix_AllocateChannels(kVoices);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
    // Order matters: channels stop before their chunks are freed, and chunks are freed before the
    // mixer that allocated them closes.
    Mix_HaltChannel(-1);
    for (auto& [serial, c] : chunks_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the converted form of a clip, cached by serial. The clip is passed on as an in-memory
// WAV file, which the mixer converts to the device's format. A failed conversion isn't cached, so
// the next request tries again.
Mix_Chunk* MixerAudioBackend::chunk_for(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = chunks_.find(clip->serial()); it != chunks_.end()) return it->second.chunk;
    const auto bytes = clip->to_wav_bytes();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the mixer close rw itself, on failure too. The chunk holds its own data, so
    // bytes may go away on return.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Log::info("audio: cannot convert clip '", clip->name(), "': ", Mix_GetError());
        return nullptr;
    }
    // The cache holds the clip weakly, so it doesn't keep the clip alive; update looks for expired
    // ones.
    chunks_[clip->serial()] = Cached{clip, chunk};
    return chunk;
}

int MixerAudioBackend::channel_of(VoiceId voice) const {
    if (voice == 0) return -1;
    for (int i = 0; i < kVoices; ++i)
        if (channels_[static_cast<std::size_t>(i)].id == voice) return i;
    return -1;
}

void MixerAudioBackend::prepare(const std::shared_ptr<const AudioClip>& clip) {
    if (clip && clip->frames() > 0) chunk_for(clip);
}

VoiceId MixerAudioBackend::play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) {
    if (!clip || clip->frames() == 0) return 0;
    Mix_Chunk* chunk = chunk_for(clip);
    if (!chunk) return 0;
    // -1 takes the first free channel, and the loop argument counts repeats: -1 is endless, 0
    // plays once.
    const int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kVoices) return 0;
    // Set after the start because the channel isn't known earlier, and it may still have the
    // volume of its previous voice. A volume of 0.5 becomes 64 out of 128.
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // Overwrites the record of a voice that ended on this channel, after which its old id is no
    // longer found.
    channels_[static_cast<std::size_t>(ch)] = Channel{next_id_++, chunk, clip, loop, Time::realtime_since_startup()};
    return channels_[static_cast<std::size_t>(ch)].id;
}

void MixerAudioBackend::stop(VoiceId voice) {
    const int ch = channel_of(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channels_[static_cast<std::size_t>(ch)] = Channel{};
}

void MixerAudioBackend::set_volume(VoiceId voice, float volume) {
    const int ch = channel_of(voice);
    if (ch >= 0) Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool MixerAudioBackend::is_playing(VoiceId voice) const {
    const int ch = channel_of(voice);
    // A record can outlast its sound until the next update, so the mixer is asked whether the
    // channel is busy and still on the recorded chunk.
    return ch >= 0 && Mix_Playing(ch) && Mix_GetChunk(ch) == channels_[static_cast<std::size_t>(ch)].chunk;
}

double MixerAudioBackend::position(VoiceId voice) const {
    if (!is_playing(voice)) return 0.0;
    const Channel& c = channels_[static_cast<std::size_t>(channel_of(voice))];
    // Measured by the clock since play, not read from the device. Five seconds into a 2 s clip, a
    // loop reports 1 s; a one-shot is capped at the clip's length.
    const double t = Time::realtime_since_startup() - c.started;
    return c.loop ? std::fmod(t, c.clip->length()) : std::min(t, c.clip->length());
}

int MixerAudioBackend::playing_count() const {
    int n = 0;
    for (const Channel& c : channels_)
        if (c.id != 0 && is_playing(c.id)) ++n;
    return n;
}

void MixerAudioBackend::stop_all() {
    Mix_HaltChannel(-1);
    channels_.fill(Channel{});
}

void MixerAudioBackend::update(double) {
    // Finished records are cleared first because they hold references to their clips; the sweep
    // below can then find those clips expired in the same call.
    for (int i = 0; i < kVoices; ++i) {
        Channel& c = channels_[static_cast<std::size_t>(i)];
        if (c.id != 0 && !is_playing(c.id)) c = Channel{};
    }
    // Chunks of clips nobody holds any more, once no channel still plays them.
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        const bool in_use = std::any_of(channels_.begin(), channels_.end(),
                                        [&](const Channel& c) { return c.chunk == it->second.chunk; });
        if (it->second.clip.expired() && !in_use) {
            Mix_FreeChunk(it->second.chunk);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
