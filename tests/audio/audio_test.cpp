/*
 * Checks the sound code from raw WAV bytes up to playing sources. The first tests build small WAV
 * files in memory, good and broken, and decode them. The next ones measure the clips in the
 * build's sound folder for length, loudness, loop seams and beat. The rest put an AudioSystem on
 * an Engine and step frames of a sixtieth of a second, so that clip time passes without a sound
 * card. The log sink, the environment and the time scale are shared by the whole process, so a
 * test that changes one of them also puts it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

// Collects log lines while it lives. The sink holds a pointer to this object, so it must stay in
// place and not be copied or moved. Tests declare it before the Engine: it then catches start-up
// lines and outlives the Engine, which may still log while it shuts down.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        Log::set_sink([this](std::string_view s) { lines.emplace_back(s); });
    }
    // The empty sink takes the pointer to this object out of the log before the lines are
    // destroyed.
    ~LogCapture() { Log::set_sink({}); }
    int count(const std::string& part) const {
        int n = 0;
        // Adds one for a line that holds the text, however often the text occurs in it.
        for (auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
};

// Sets an environment variable for one scope.
struct EnvScope {
    std::string name;
    std::string old;
    // Tells a variable that was unset from one that was set to an empty value, so that the
    // destructor can unset it again.
    bool had;
    EnvScope(const char* n, const char* v) : name(n) {
        const char* o = std::getenv(n);
        had = o != nullptr;
        // The old value is copied before setenv, because the pointer from getenv may no longer be
        // valid after it.
        if (had) old = o;
        setenv(n, v, 1);
    }
    ~EnvScope() {
        if (had) setenv(name.c_str(), old.c_str(), 1);
        else unsetenv(name.c_str());
    }
};

// A mono sine at about a quarter of full scale. The length is exact in samples, which the timing
// tests rely on: 0.5 s at 8000 Hz gives 4000 samples.
std::shared_ptr<AudioClip> tone_clip(double seconds, int rate = 8000) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>(8000 * std::sin(0.05 * i));
    return std::make_shared<AudioClip>("tone", rate, 1, std::move(s));
}

// OR_BINARY_DIR is a string macro the build has to define, and the clips must already have been
// generated there before these tests run.
std::string sounds_dir() { return std::string(OR_BINARY_DIR) + "/content/sounds"; }

// --- WAV bytes -------------------------------------------------------------------------------

void put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    // Lowest byte first, as RIFF stores its numbers: 0x1234 comes out as 34 12 00 00.
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& v, std::uint16_t x) {
    v.push_back(static_cast<std::uint8_t>(x));
    v.push_back(static_cast<std::uint8_t>(x >> 8));
}

// Describes one WAV file to build. The defaults give a well-formed 16-bit mono file, so a test
// changes just the field it is about.
struct WavSpec {
    std::uint16_t format = 1, channels = 1, bits = 16;
    std::uint32_t rate = 8000;
    int align_fix = 0;          // added to the block size
    bool with_fmt = true, with_data = true;
    bool odd_chunk_first = false;  // an odd-sized extra chunk before the data (padding byte)
    int data_overrun = 0;       // data size claims more than the file holds
    std::vector<std::uint8_t> data;
};

// Builds the file as a list of chunks first and puts the RIFF header in front afterwards, since
// the header needs the finished size. The numbers are written as the spec gives them, even when
// they contradict each other, which is how the broken files are made.
std::vector<std::uint8_t> wav(const WavSpec& w) {
    std::vector<std::uint8_t> body;
    if (w.with_fmt) {
        body.insert(body.end(), {'f', 'm', 't', ' '});
        put32(body, 16);
        put16(body, w.format);
        put16(body, w.channels);
        put32(body, w.rate);
        // Bytes per second: 8000 Hz, one channel and 16 bits give 16000.
        put32(body, w.rate * w.channels * w.bits / 8);
        // Bytes per frame: mono 16-bit gives 2, and an align_fix of 3 turns that into a false 5.
        put16(body, static_cast<std::uint16_t>(w.channels * w.bits / 8 + w.align_fix));
        put16(body, w.bits);
    }
    if (w.odd_chunk_first) {
        body.insert(body.end(), {'L', 'I', 'S', 'T'});
        // The stated size is 3 but four bytes follow, because RIFF pads odd chunks to an even
        // length without counting the padding.
        put32(body, 3);
        body.insert(body.end(), {'a', 'b', 'c', 0});
    }
    if (w.with_data) {
        body.insert(body.end(), {'d', 'a', 't', 'a'});
        // With an overrun of 100 and 4 bytes of data the chunk claims 104 bytes, though the file
        // ends after 4.
        put32(body, static_cast<std::uint32_t>(w.data.size() + w.data_overrun));
        body.insert(body.end(), w.data.begin(), w.data.end());
    }
    std::vector<std::uint8_t> out{'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own 8-byte header but counts the WAVE tag. With 4 bytes of data
    // the body is 24 + 12 = 36 bytes, so 40 is written and the file is 48 bytes long.
    put32(out, static_cast<std::uint32_t>(body.size() + 4));
    out.insert(out.end(), {'W', 'A', 'V', 'E'});
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

}  // namespace

// Feeds the same two levels through each supported width and expects the same 16-bit results,
// apart from float, whose scale differs by one step at the negative end.
TEST(WavFormat, DecodesEachSampleFormatToSixteenBits) {
    struct Case {
        const char* what;
        std::uint16_t format, bits;
        std::vector<std::uint8_t> data;  // two samples: full negative-ish and half positive
        std::int16_t first, second;
    };
    const std::uint32_t half_float = 0x3F000000u;  // 0.5f
    const std::uint32_t minus_one = 0xBF800000u;   // -1.0f
    // Worked values: unsigned 8-bit is centred on 128, so 192 becomes (192 - 128) * 256 = 16384.
    // The 24-bit bytes 11 00 80 keep 0x8000, which is -32768, and lose the 11. Float is scaled by
    // 32767, so -1.0 gives -32767 and 0.5 gives 16383.5, rounded to 16384.
    std::vector<Case> cases = {
        {"8-bit unsigned", 1, 8, {0, 192}, -32768, 16384},
        {"16-bit", 1, 16, {0x00, 0x80, 0x00, 0x40}, -32768, 16384},
        {"24-bit keeps the top bytes", 1, 24, {0x11, 0x00, 0x80, 0x22, 0x00, 0x40}, -32768, 16384},
        {"32-bit", 1, 32, {0, 0, 0x00, 0x80, 0, 0, 0x00, 0x40}, -32768, 16384},
        {"float", 3, 32,
         {static_cast<std::uint8_t>(minus_one), static_cast<std::uint8_t>(minus_one >> 8),
          static_cast<std::uint8_t>(minus_one >> 16), static_cast<std::uint8_t>(minus_one >> 24),
          static_cast<std::uint8_t>(half_float), static_cast<std::uint8_t>(half_float >> 8),
          static_cast<std::uint8_t>(half_float >> 16), static_cast<std::uint8_t>(half_float >> 24)},
         -32767, 16384},
    };
    for (const Case& c : cases) {
        WavSpec w;
        w.format = c.format;
        w.bits = c.bits;
        w.data = c.data;
        const auto bytes = wav(w);
        std::string error;
        auto clip = AudioClip::from_wav_bytes("x", bytes.data(), bytes.size(), &error);
        ASSERT_TRUE(clip) << c.what << ": " << error;
        // An assertion, not an expectation, because the two reads below index into the samples.
        ASSERT_EQ(clip->frames(), 2u) << c.what;
        EXPECT_EQ(clip->samples()[0], c.first) << c.what;
        EXPECT_EQ(clip->samples()[1], c.second) << c.what;
    }
}

// Each case spoils one property of a good file and names a piece of the message it must produce. A
// rejection for some other reason therefore fails too.
TEST(WavFormat, RejectsBrokenFilesWithAReason) {
    struct Case {
        const char* what;
        WavSpec spec;
        const char* reason;
    };
    // Starts from two good 16-bit samples and lets the edit change one thing, so the edit is the
    // sole cause of the rejection.
    auto spec = [](auto edit) {
        WavSpec w;
        w.data = {1, 0, 2, 0};
        edit(w);
        return w;
    };
    std::vector<Case> cases = {
        {"no format chunk", spec([](WavSpec& w) { w.with_fmt = false; }), "no format chunk"},
        {"no data chunk", spec([](WavSpec& w) { w.with_data = false; }), "no data chunk"},
        {"compressed", spec([](WavSpec& w) { w.format = 2; }), "unsupported sample format"},
        {"12-bit", spec([](WavSpec& w) { w.bits = 12; }), "unsupported sample format"},
        {"no channels", spec([](WavSpec& w) { w.channels = 0; }), "channel"},
        {"block size lies", spec([](WavSpec& w) { w.align_fix = 3; }), "block size"},
        {"data past the end", spec([](WavSpec& w) { w.data_overrun = 100; }), "past the end"},
    };
    for (const Case& c : cases) {
        const auto bytes = wav(c.spec);
        std::string error;
        EXPECT_FALSE(AudioClip::from_wav_bytes("x", bytes.data(), bytes.size(), &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << " said: " << error;
    }
    // Six bytes, fewer than the 12 of a complete RIFF/WAVE header, so the reader has to check the
    // length before it looks for the tags.
    const std::uint8_t junk[] = {'R', 'I', 'F', 'F', 0, 0};
    std::string error;
    EXPECT_FALSE(AudioClip::from_wav_bytes("x", junk, sizeof junk, &error));
    EXPECT_NE(error.find("RIFF"), std::string::npos);
}

// If the reader skipped 3 bytes instead of 4, it would look for the next chunk at the padding
// byte, read a zero followed by "dat" as its name and miss the data.
TEST(WavFormat, SkipsUnknownChunksIncludingTheirPaddingByte) {
    WavSpec w;
    w.odd_chunk_first = true;
    w.data = {0x34, 0x12};
    const auto bytes = wav(w);
    auto clip = AudioClip::from_wav_bytes("x", bytes.data(), bytes.size());
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->frames(), 1u);
    EXPECT_EQ(clip->samples()[0], 0x1234);
}

TEST(WavFormat, WrittenClipReadsBackTheSame) {
    // Holds both ends of the 16-bit range and values around zero, where a scaling or sign mistake
    // would show. Six values in two channels make three frames.
    std::vector<std::int16_t> s = {0, 1, -1, 32767, -32768, 1234};
    AudioClip stereo("st", 44100, 2, s);
    const auto bytes = stereo.to_wav_bytes();
    auto back = AudioClip::from_wav_bytes("st", bytes.data(), bytes.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->channels(), 2);
    EXPECT_EQ(back->sample_rate(), 44100);
    EXPECT_EQ(back->samples(), s);
    EXPECT_EQ(back->frames(), 3u);
}

// --- the synthesised clips -------------------------------------------------------------------

TEST(SynthesisedClips, EveryClipLoadsAndSoundsWithoutClipping) {
    struct Case {
        const char* name;
        double min_len, max_len;
        int channels;
    };
    // The lengths are wide bounds in seconds. The channel count also decides below whether a clip
    // is held to the rules for effects (mono) or is music (stereo).
    const Case cases[] = {
        {"click", 0.01, 0.1, 1},       {"play", 0.2, 1.0, 1},       {"jump", 0.1, 0.5, 1},
        {"step_1", 0.03, 0.2, 1},      {"step_2", 0.03, 0.2, 1},    {"die_1", 0.3, 1.2, 1},
        {"die_2", 0.3, 1.2, 1},        {"win", 0.4, 1.5, 1},        {"hit", 0.1, 0.5, 1},
        {"music_home", 15.0, 60.0, 2}, {"music_race", 15.0, 60.0, 2},
    };
    for (const Case& c : cases) {
        std::string error;
        auto clip = AudioClip::load_wav(sounds_dir() + "/" + c.name + ".wav", &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->channels(), c.channels) << c.name;
        EXPECT_GE(clip->length(), c.min_len) << c.name;
        EXPECT_LE(clip->length(), c.max_len) << c.name;
        int peak = 0;
        // Widened to int first, since the absolute value of -32768 does not fit in 16 bits.
        for (std::int16_t v : clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 10000) << c.name << " is too quiet";
        // A sample at either end of the range counts as clipped: 32767 and -32768 both fail.
        EXPECT_LT(peak, 32767) << c.name << " clips";
        // Centred on zero: an offset wastes headroom and thumps when the sound starts.
        double sum = 0.0;
        for (std::int16_t v : clip->samples()) sum += v;
        // The mean may be at most 1% of the peak: a clip that peaks at 20000 may sit up to 200 off
        // centre.
        EXPECT_LT(std::abs(sum / static_cast<double>(clip->samples().size())), 0.01 * peak) << c.name;
        // An effect starts and ends at rest: no click when it starts or is cut off.
        if (c.channels == 1) {
            EXPECT_LT(std::abs(clip->samples().front()), 300) << c.name;
            EXPECT_LT(std::abs(clip->samples().back()), 300) << c.name;
        }
    }
}

namespace {

// Energy of one channel in a window, and the largest sample-to-sample step inside it.
struct Window_Stats {
    double rms = 0.0;
    int largest_step = 0;
};
// Measures count frames of one channel from frame first on. The clip must have frames and count
// must be above zero, as both are used as divisors.
Window_Stats stats(const AudioClip& clip, int channel, std::size_t first, std::size_t count) {
    const auto& s = clip.samples();
    const std::size_t n = clip.frames(), ch = static_cast<std::size_t>(clip.channels());
    Window_Stats out;
    double sum = 0.0;
    for (std::size_t k = 0; k < count; ++k) {
        // Frames are taken round the loop, so a window may straddle the loop point.
        const std::size_t i = (first + k) % n, j = (first + k + 1) % n;
        // Samples are interleaved by channel: in a stereo clip, channel 1 of frame 3 is s[7].
        const int a = s[i * ch + static_cast<std::size_t>(channel)], b = s[j * ch + static_cast<std::size_t>(channel)];
        sum += static_cast<double>(a) * a;
        // The step out of the window's last frame is left out. For a window over the whole clip
        // that is the step from the last frame back to the first, so the seam does not count
        // towards the figure it is compared with.
        if (k + 1 < count) out.largest_step = std::max(out.largest_step, std::abs(b - a));
    }
    out.rms = std::sqrt(sum / static_cast<double>(count));
    return out;
}

}  // namespace

// Guards against two names sharing one sound. The steps and deaths are compared by samples, the
// two music tracks by length.
TEST(SynthesisedClips, PairsDiffer) {
    auto load = [](const char* n) { return AudioClip::load_wav(sounds_dir() + "/" + n + ".wav"); };
    auto s1 = load("step_1"), s2 = load("step_2"), d1 = load("die_1"), d2 = load("die_2"), m1 = load("music_home"),
         m2 = load("music_race");
    ASSERT_TRUE(s1 && s2 && d1 && d2 && m1 && m2);
    EXPECT_NE(s1->samples(), s2->samples());
    EXPECT_NE(d1->samples(), d2->samples());
    EXPECT_NE(m1->length(), m2->length());
}

TEST(SynthesisedClips, MusicLoopsJoinWithoutAClick) {
    for (const char* name : {"music_home", "music_race"}) {
        auto music = AudioClip::load_wav(sounds_dir() + "/" + name + ".wav");
        ASSERT_TRUE(music) << name;
        // The frames in 20 ms, a fiftieth of a second.
        const std::size_t n = music->frames(), ms20 = static_cast<std::size_t>(music->sample_rate() / 50);
        for (int ch = 0; ch < music->channels(); ++ch) {
            // Across the loop point the music moves no more than it does anywhere else...
            const Window_Stats join = stats(*music, ch, n - ms20, 2 * ms20);
            // The limit comes from the music itself, so a track with sharp drum hits is allowed a
            // larger step at the seam than a smooth one.
            const Window_Stats whole = stats(*music, ch, 0, n);
            EXPECT_LE(join.largest_step, whole.largest_step) << name << " channel " << ch;
            // ...and it keeps playing: no drop-out or burst at the seam.
            const double before = stats(*music, ch, n - 5 * ms20, 5 * ms20).rms;
            // The 100 ms on each side of the seam are measured apart, so silence on one side
            // cannot hide behind sound on the other.
            const double after = stats(*music, ch, 0, 5 * ms20).rms;
            EXPECT_GT(before, 0.1 * whole.rms) << name;
            EXPECT_GT(after, 0.1 * whole.rms) << name;
            EXPECT_LT(after, 4.0 * whole.rms) << name;
        }
    }
}

TEST(SynthesisedClips, MusicKeepsASteadyBeatInWholeBars) {
    // A steady beat shows as energy that rises at every beat, measured per tenth of a beat.
    struct Case {
        const char* name;
        double bpm;
    };
    for (const Case& c : {Case{"music_home", 100.0}, Case{"music_race", 140.0}}) {
        auto music = AudioClip::load_wav(sounds_dir() + std::string("/") + c.name + ".wav");
        ASSERT_TRUE(music);
        const double beat = 60.0 / c.bpm;
        // Four beats make a bar, 2.4 s at 100 bpm. The tiny addition keeps a length that falls a
        // rounding error short of a whole bar from leaving a remainder of nearly a full bar.
        EXPECT_NEAR(std::fmod(music->length() + 1e-6, 4.0 * beat), 0.0, 1e-3) << c.name << " is whole bars";
        // A tenth of a beat in frames, 0.06 s at 100 bpm. Every tenth slice then starts on a beat,
        // provided the music starts on one.
        const auto slice = static_cast<std::size_t>(beat / 10.0 * music->sample_rate());
        std::vector<double> energy;
        for (std::size_t f = 0; f + slice <= music->frames(); f += slice) energy.push_back(stats(*music, 0, f, slice).rms);
        // The energy rises most at the beats: a note or a drum starts there.
        double on = 0.0, off = 0.0;
        // Falls in energy count as zero. Slice 10 holds the rise from slice 9, which is the start
        // of the second beat; the first beat has no slice before it and is not measured.
        for (std::size_t i = 1; i < energy.size(); ++i) (i % 10 == 0 ? on : off) += std::max(0.0, energy[i] - energy[i - 1]);
        // Turns both sums into averages per slice, because there are nine slices off the beat for
        // each one on it: 100 slices give divisors of 10 and 90.
        on /= static_cast<double>(energy.size() / 10);
        off /= static_cast<double>(energy.size() - energy.size() / 10);
        EXPECT_GT(on, 3.0 * off) << c.name;
    }
}

#ifdef OR_SOUND_SYNTH
// Runs the generator into a fresh folder and compares files byte by byte, so random or
// time-dependent output would show. The test exists only in builds that define the generator's
// path.
TEST(SynthesisedClips, ARunAgainWritesTheSameBytes) {
    const std::string dir = ::testing::TempDir() + "/sounds_again";
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "' && '" OR_SOUND_SYNTH "' '" + dir + "'").c_str()), 0);
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    for (const char* n : {"click", "step_1", "die_2", "hit", "music_home", "music_race"}) {
        const std::string again = bytes(dir + "/" + n + ".wav");
        // A file that cannot be opened reads as empty, so without this check two missing files
        // would pass as equal.
        EXPECT_FALSE(again.empty()) << n;
        EXPECT_EQ(again, bytes(sounds_dir() + "/" + n + ".wav")) << n;
    }
}
#endif

// --- sources on the headless backend ---------------------------------------------------------

TEST(AudioSourceHeadless, OneShotPlaysForTheClipLengthOnly) {
    Engine e;
    e.add<AudioSystem>(AudioSystem::Mode::Headless);
    auto& src = e.scene().create("s").add_component<AudioSource>();
    src.set_clip(tone_clip(0.5));
    EXPECT_FLOAT_EQ(src.clip_length(), 0.5f);
    src.play();
    EXPECT_TRUE(src.is_playing());
    e.run_frames(27);  // 0.45 s
    EXPECT_TRUE(src.is_playing());
    EXPECT_NEAR(src.time(), 0.45f, 0.02f);
    e.run_frames(6);  // 0.55 s
    EXPECT_FALSE(src.is_playing());
    EXPECT_EQ(e.get<AudioSystem>()->backend().playing_count(), 0);
}

TEST(AudioSourceHeadless, AudioIgnoresTheGameTimeScale) {
    Engine e;
    e.add<AudioSystem>();
    auto& src = e.scene().create("s").add_component<AudioSource>();
    src.set_clip(tone_clip(0.5));
    Time::set_time_scale(0.0f);
    src.play();
    // 40 frames are about 0.67 s, longer than the clip, so it must have ended although game time
    // stood still.
    e.run_frames(40);
    // Put back before the check, because the scale is global and would carry over into later
    // tests.
    Time::set_time_scale(1.0f);
    EXPECT_FALSE(src.is_playing());
}

TEST(AudioSourceHeadless, LoopRestartStopAndDeactivation) {
    LogCapture log;
    Engine e;
    e.add<AudioSystem>();
    auto& go = e.scene().create("music");
    auto& src = go.add_component<AudioSource>();
    src.set_clip(tone_clip(0.25));
    src.set_loop(true);
    src.play();
    // Two seconds, or eight rounds of the 0.25 s clip.
    e.run_frames(120);
    EXPECT_TRUE(src.is_playing()) << "a loop never runs out";
    EXPECT_LT(src.time(), 0.25f);

    src.play();  // again from the beginning
    EXPECT_FLOAT_EQ(src.time(), 0.0f);
    EXPECT_EQ(e.get<AudioSystem>()->backend().playing_count(), 1) << "a restart does not stack voices";

    go.set_active(false);
    EXPECT_FALSE(src.is_playing());
    src.play();  // inactive sources stay silent
    EXPECT_FALSE(src.is_playing());
    EXPECT_EQ(log.count("inactive"), 1);
    go.set_active(true);
    // Becoming active again does not resume what deactivation stopped; a new play is needed,
    // unless play on enable is set as at the end of this test.
    EXPECT_FALSE(src.is_playing());
    src.play();
    EXPECT_TRUE(src.is_playing());
    src.stop();
    EXPECT_FALSE(src.is_playing());

    src.set_play_on_enable(true);
    go.set_active(false);
    go.set_active(true);
    EXPECT_TRUE(src.is_playing());
}

TEST(AudioSourceHeadless, DestroyedSourceFallsSilentAndVolumeIsClamped) {
    Engine e;
    auto& audio = e.add<AudioSystem>();
    auto& go = e.scene().create("s");
    auto& src = go.add_component<AudioSource>();
    src.set_clip(tone_clip(2.0));
    src.set_volume(3.0f);
    EXPECT_FLOAT_EQ(src.volume(), 1.0f);
    src.set_volume(-1.0f);
    EXPECT_FLOAT_EQ(src.volume(), 0.0f);
    src.play();
    // The volume is zero by now, yet the voice counts: playing_count is about voices that run, not
    // about what can be heard.
    EXPECT_EQ(audio.backend().playing_count(), 1);
    e.scene().destroy(&go);
    // One step is run so that the scene can carry out the destruction before the voices are
    // counted.
    e.step(1.0f / 60.0f);
    EXPECT_EQ(audio.backend().playing_count(), 0);
}

// A source has to cope with an Engine that has no AudioSystem: play leaves it stopped, and stop
// and the frame updates still work.
TEST(AudioSourceHeadless, WithoutAnAudioSystemNothingPlaysAndNothingBreaks) {
    Engine e;
    auto& src = e.scene().create("s").add_component<AudioSource>();
    src.set_clip(tone_clip(0.5));
    src.play();
    EXPECT_FALSE(src.is_playing());
    src.stop();
    e.run_frames(3);
}

TEST(AudioSystemHeadless, MusicReplacesTheTrackAndStops) {
    Engine e;
    auto& audio = e.add<AudioSystem>();
    audio.play_music(tone_clip(0.3));
    audio.play_music(tone_clip(0.3));
    EXPECT_EQ(audio.backend().playing_count(), 1);
    // One second is more than three times the track's length, so music that still plays must be
    // looping.
    e.run_frames(60);
    EXPECT_TRUE(audio.music_playing());
    audio.stop_music();
    EXPECT_FALSE(audio.music_playing());
}

TEST(AudioSystemHeadless, ClipLibraryLoadsOnceAndRefusesPathsOutsideTheFolder) {
    LogCapture log;
    Engine e;
    auto& audio = e.add<AudioSystem>();
    audio.set_sound_dir(sounds_dir());
    auto a = audio.load_clip("jump");
    ASSERT_TRUE(a);
    // Compares pointers: the second request must return the same clip object, not an equal copy.
    EXPECT_EQ(audio.load_clip("jump"), a);

    EXPECT_FALSE(audio.load_clip("nope"));
    EXPECT_FALSE(audio.load_clip("nope"));
    EXPECT_EQ(log.count("nope"), 1) << "a missing clip is reported once";

    for (const char* bad : {"../jump", "sub/jump", ".hidden", ""}) {
        EXPECT_FALSE(audio.load_clip(bad)) << bad;
    }
    // Unlike a missing clip, a refused name is logged at each request: four names, four lines.
    EXPECT_EQ(log.count("refused"), 4);
}

// No sound folder is set here, so the clips must be found through the default one. The static
// lookup works through the current engine's audio system and gives an empty result until there is
// one.
TEST(AudioSystemHeadless, DefaultSoundFolderHoldsTheSynthesisedClips) {
    EXPECT_FALSE(AudioSystem::clip("click")) << "no engine, no clip";
    Engine e;
    EXPECT_FALSE(AudioSystem::clip("click")) << "no audio system, no clip";
    auto& audio = e.add<AudioSystem>();
    EXPECT_TRUE(audio.load_clip("click"));
    EXPECT_EQ(AudioSystem::clip("click"), audio.load_clip("click"));
}

TEST(AudioSystemHeadless, VibrationWithoutAPadIsALoggedNoOp) {
    LogCapture log;
    Engine e;
    auto& audio = e.add<AudioSystem>();
    EXPECT_FALSE(audio.vibrate());
    // The request is counted even though nothing could vibrate, so game code can be tested without
    // a pad.
    EXPECT_EQ(audio.vibration_requests(), 1);
    EXPECT_EQ(log.count("vibrate"), 1);
}

// --- device and the fallback -----------------------------------------------------------------

TEST(AudioDevice, NoDeviceRunsSilentlyWithOneLine) {
    LogCapture log;
    // Must be set before the AudioSystem is added, since that is when the driver is chosen.
    EnvScope driver("SDL_AUDIODRIVER", "no_such_driver");
    Engine e;
    auto& audio = e.add<AudioSystem>(AudioSystem::Mode::Device);
    EXPECT_FALSE(audio.has_device());
    EXPECT_EQ(log.count("no sound device"), 1);
    // Counts every captured line, so any other message logged during start-up fails the test as
    // well.
    EXPECT_EQ(log.lines.size(), 1u);

    auto& src = e.scene().create("s").add_component<AudioSource>();
    src.set_clip(tone_clip(0.2));
    src.play();
    EXPECT_TRUE(src.is_playing()) << "the fallback keeps time like a device";
    // 15 frames are 0.25 s, just past the 0.2 s clip.
    e.run_frames(15);
    EXPECT_FALSE(src.is_playing());
}

TEST(AudioDevice, DummyDriverPlaysThroughTheMixer) {
    // SDL's dummy driver opens like a real device but makes no sound, so the mixer path can run on
    // a machine without a sound card.
    EnvScope driver("SDL_AUDIODRIVER", "dummy");
    Engine e;
    auto& audio = e.add<AudioSystem>(AudioSystem::Mode::Device);
    ASSERT_TRUE(audio.has_device());
    auto& src = e.scene().create("s").add_component<AudioSource>();
    // Five seconds is far longer than the test should take, so a stopped state below comes from
    // stop and not from the clip running out.
    src.set_clip(tone_clip(5.0));
    src.play();
    EXPECT_TRUE(src.is_playing());
    src.stop();
    EXPECT_FALSE(src.is_playing());
    // The device converts clips on first use; a clip in another format works as well.
    src.set_clip(tone_clip(5.0, 22050));
    src.set_loop(true);
    src.play();
    EXPECT_TRUE(src.is_playing());
    e.run_frames(2);
    EXPECT_TRUE(src.is_playing());
}
