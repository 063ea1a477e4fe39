// Music read straight from a PCM WAV: what the mixing thread gets is the file's
// samples at SDL_mixer's own music level, the loop runs from the last frame
// into the first, a stream that does not loop ends once and says so, and only
// files already in the device's format are taken.
#include "engine/sound/pcm_stream.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/sound/sound_length.h"
#include "engine/sound/wav_layout.h"
#include "tests/engine/silent_wav.h"
#include "tests/harness/headless.h"

namespace {

constexpr int kRate = 44100;

// A 16-bit stereo WAV at the device's rate, or in another format.
std::string writeWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples,
                     int channels = 2, int rate = kRate, bool infoChunk = false) {
    return qt::writeWav(file, rate, channels, samples, infoChunk);
}

// Frames of a stereo ramp that tells every frame apart, up to full scale.
std::vector<std::int16_t> ramp(int frames) {
    std::vector<std::int16_t> s;
    for (int i = 0; i < frames; ++i) {
        s.push_back(static_cast<std::int16_t>(i * 37 % 65536 - 32768));
        s.push_back(static_cast<std::int16_t>(32767 - i * 53 % 65536));
    }
    return s;
}

int g_ends = 0;
void countEnd() {
    ++g_ends;
}

// What the mixing thread asks for next: `frames` frames into a silent buffer.
std::vector<std::int16_t> pull(qe::PcmStream& s, int frames) {
    std::vector<std::int16_t> out(static_cast<size_t>(frames) * 2, 0);
    qe::PcmStream::mix(&s, reinterpret_cast<std::uint8_t*>(out.data()),
                       static_cast<int>(out.size() * 2));
    return out;
}

// The music as SDL_mixer plays it: its samples mixed into silence at `volume`.
std::vector<std::int16_t> asSdlMixerPlays(std::vector<std::int16_t> src, int volume) {
    std::vector<std::int16_t> out(src.size(), 0);
    SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data()),
                       reinterpret_cast<const Uint8*>(src.data()), AUDIO_S16LSB,
                       static_cast<Uint32>(src.size() * 2), volume);
    return out;
}

TEST(PcmStream, GivesTheFileAtTheLevelSdlMixerGivesItsOwnMusic) {
    qt::Headless h;
    const std::vector<std::int16_t> file = ramp(3000);
    auto s = qe::PcmStream::open(writeWav(h.dataDir() / "m.wav", file), kRate, nullptr);
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->seconds(), 3000.0 / kRate, 1e-9);
    for (int volume : {128, 64, 20, 1, 0}) {
        SCOPED_TRACE(volume);
        s->setVolume(volume);
        s->start(0, false);
        EXPECT_EQ(pull(*s, 3000), asSdlMixerPlays(file, volume));
    }
}

TEST(PcmStream, LoopsFromItsLastFrameIntoItsFirstAndStartsWhereItIsTold) {
    qt::Headless h;
    const std::vector<std::int16_t> file = ramp(1000);
    auto s =
        qe::PcmStream::open(writeWav(h.dataDir() / "m.wav", file, 2, kRate, true), kRate, countEnd);
    ASSERT_TRUE(s);
    g_ends = 0;
    s->start(900.0 / kRate, true);
    EXPECT_NEAR(s->position(), 900.0 / kRate, 1e-9);
    // Two and a half times round in one buffer, then on from there.
    std::vector<std::int16_t> want(file.begin() + 1800, file.end());
    for (int i = 0; i < 3; ++i) want.insert(want.end(), file.begin(), file.end());
    want.resize(2500 * 2);
    EXPECT_EQ(pull(*s, 2500), want);
    EXPECT_NEAR(s->position(), 400.0 / kRate, 1e-9);
    EXPECT_EQ(pull(*s, 10), std::vector<std::int16_t>(file.begin() + 800, file.begin() + 820));
    EXPECT_TRUE(s->playing());
    EXPECT_EQ(g_ends, 0) << "a loop never ends";

    s->start(1000.0 * 7 / kRate, true);  // past the end, a loop is as far in as that makes
    EXPECT_NEAR(s->position(), 0.0, 1e-9);
}

TEST(PcmStream, FadesInWhenToldAndOutAndBackWithoutLosingItsPlace) {
    qt::Headless h;
    constexpr int kFade = qe::PcmStream::kFadeFrames;
    constexpr std::int16_t kLevel = 20000;
    const std::vector<std::int16_t> file(static_cast<size_t>(kFade) * 8 * 2, kLevel);
    auto s = qe::PcmStream::open(writeWav(h.dataDir() / "m.wav", file), kRate, nullptr);
    ASSERT_TRUE(s);
    // Frame i of a fade is at (i + 1) / kFade of the level on the way in,
    // (kFade - 1 - i) / kFade on the way out, both channels alike.
    auto faded = [&](int i, bool in) {
        return static_cast<std::int16_t>(kLevel * (in ? i + 1 : kFade - 1 - i) / kFade);
    };
    auto expectFade = [&](const std::vector<std::int16_t>& got, int from, bool in) {
        for (int i = 0; i < kFade; ++i) {
            ASSERT_EQ(got[2 * (from + i)], faded(i, in)) << "frame " << from + i;
            ASSERT_EQ(got[2 * (from + i) + 1], faded(i, in)) << "frame " << from + i;
        }
    };

    s->start(0.5 * kFade / kRate, true, true);  // taken up in the middle
    std::vector<std::int16_t> got = pull(*s, kFade + 100);
    expectFade(got, 0, true);
    EXPECT_EQ(got.back(), kLevel) << "then at its level";

    s->fadeTo(false);  // out over the next buffer, which is longer than the fade
    got = pull(*s, kFade + 100);
    expectFade(got, 0, false);
    EXPECT_TRUE(std::all_of(got.begin() + 2 * kFade, got.end(), [](auto v) { return v == 0; }));
    EXPECT_EQ(pull(*s, 500), std::vector<std::int16_t>(1000, 0)) << "silent while faded out";
    EXPECT_NEAR(s->position(), (0.5 * kFade + 2 * (kFade + 100) + 500) / kRate, 1e-9)
        << "and still going on";

    s->fadeTo(true);  // back, spread over two buffers
    got = pull(*s, kFade / 2);
    std::vector<std::int16_t> rest = pull(*s, kFade / 2 + 10);
    got.insert(got.end(), rest.begin(), rest.end());
    expectFade(got, 0, true);
    EXPECT_EQ(got.back(), kLevel);
}

TEST(PcmStream, ALongFileGivesTheSameSamplesEveryTimeRound) {
    // Longer than the piece of it held at once: read again from the file a
    // piece at a time, and the next time round, with the mixer's buffers
    // falling on the pieces' edges or across them.
    qt::Headless h;
    const int frames = 300000;  // 1.2 MB, about seven seconds
    const std::vector<std::int16_t> file = ramp(frames);
    auto s = qe::PcmStream::open(writeWav(h.dataDir() / "long.wav", file), kRate, nullptr);
    ASSERT_TRUE(s);
    const std::vector<std::int16_t> once = asSdlMixerPlays(file, 20);
    for (const int buffer : {4096, 3001}) {
        SCOPED_TRACE(buffer);
        s->setVolume(20);
        s->start(0, true);
        std::vector<std::int16_t> got;
        while (got.size() < once.size() * 2 + 10000) {
            std::vector<std::int16_t> b = pull(*s, buffer);
            got.insert(got.end(), b.begin(), b.end());
        }
        for (size_t at = 0; at < got.size(); at += once.size()) {
            SCOPED_TRACE(at);
            const size_t n = std::min(once.size(), got.size() - at);
            EXPECT_TRUE(std::equal(got.begin() + static_cast<long>(at),
                                   got.begin() + static_cast<long>(at + n), once.begin()));
        }
    }
}

TEST(PcmStream, AFileCutShortWhileItPlaysEndsWhereItsSamplesDo) {
    qt::Headless h;
    const int frames = 200000;
    const std::vector<std::int16_t> file = ramp(frames);
    const std::string path = writeWav(h.dataDir() / "cut.wav", file);
    auto s = qe::PcmStream::open(path, kRate, countEnd);
    ASSERT_TRUE(s);
    g_ends = 0;
    s->start(0, true);
    pull(*s, 4096);
    // Cut in place to its header and 100000 frames, as a careless copy would.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 100000 * 4);
    std::vector<std::int16_t> got;
    while (s->playing() && got.size() < file.size() * 2) {
        std::vector<std::int16_t> b = pull(*s, 4096);
        got.insert(got.end(), b.begin(), b.end());
    }
    EXPECT_FALSE(s->playing());
    EXPECT_EQ(g_ends, 1);
    ASSERT_GE(got.size(), 100000u * 2 - 4096 * 2);
    EXPECT_TRUE(std::equal(file.begin() + 4096 * 2, file.begin() + 100000 * 2, got.begin()))
        << "what the file still holds plays";
    EXPECT_TRUE(std::all_of(got.begin() + (100000 - 4096) * 2, got.end(), [](std::int16_t v) {
        return v == 0;
    })) << "and then silence";
}

TEST(PcmStream, OnceThroughItEndsOnceAndTheRestIsSilence) {
    qt::Headless h;
    const std::vector<std::int16_t> file = ramp(1000);
    auto s = qe::PcmStream::open(writeWav(h.dataDir() / "m.wav", file), kRate, countEnd);
    ASSERT_TRUE(s);
    g_ends = 0;
    s->start(0, false);
    std::vector<std::int16_t> want = file;
    want.resize(1500 * 2, 0);
    EXPECT_EQ(pull(*s, 1500), want);
    EXPECT_FALSE(s->playing());
    EXPECT_EQ(g_ends, 1);
    EXPECT_EQ(pull(*s, 100), std::vector<std::int16_t>(200, 0)) << "nothing after the end";
    EXPECT_EQ(g_ends, 1);

    s->start(0, false);
    pull(*s, 10);
    s->stop();
    EXPECT_FALSE(s->playing());
    EXPECT_EQ(pull(*s, 10), std::vector<std::int16_t>(20, 0)) << "stopped is silent";
}

TEST(PcmStream, TakesOnlyFilesInTheDevicesFormat) {
    qt::Headless h;
    const std::vector<std::int16_t> frames = ramp(100);
    struct Case {
        const char* what;
        std::string path;
    };
    const Case refused[] = {
        {"mono", writeWav(h.dataDir() / "mono.wav", frames, 1)},
        {"another rate", writeWav(h.dataDir() / "rate.wav", frames, 2, 22050)},
        {"no samples", writeWav(h.dataDir() / "empty.wav", {})},
        {"not a WAV", QUORRIN_ENGINE_TEST_DATA "/quarter_second.ogg"},
        {"missing", (h.dataDir() / "missing.wav").string()},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(qe::PcmStream::open(c.path, kRate, nullptr));
    }
}

TEST(WavLayout, FindsTheSamplesPastOtherChunksWithoutReadingThem) {
    qt::Headless h;
    const std::vector<std::int16_t> frames = ramp(441);
    const std::string path = writeWav(h.dataDir() / "list.wav", frames, 2, kRate, true);
    std::optional<qe::WavLayout> w = qe::readWavLayout(path);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->formatTag, 1);
    EXPECT_EQ(w->channels, 2);
    EXPECT_EQ(w->bits, 16);
    EXPECT_EQ(w->frames(), 441u);
    EXPECT_EQ(w->dataOffset, std::filesystem::file_size(path) - 441 * 4);
    EXPECT_NEAR(qe::soundFileSeconds(path).value_or(0), 0.01, 1e-9);

    std::ofstream(h.dataDir() / "junk.wav") << "RIFF\x10\0\0\0WAVEjunk";
    EXPECT_FALSE(qe::readWavLayout((h.dataDir() / "junk.wav").string()));
}

}  // namespace
