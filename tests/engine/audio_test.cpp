// Sound: the silent backend's lengths and is-playing on the game's clock,
// restarting, looping, levels, and sound nodes from templates.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/audio_channel.h"
#include "engine/scene/template.h"
#include "engine/sound/mixer_audio.h"
#include "engine/sound/silent_audio.h"
#include "engine/sound/sound_length.h"
#include "tests/engine/silent_wav.h"
#include "tests/harness/headless.h"

namespace {

using qt::writeSilentWav;

// Covers sound from the file up: lengths read from disk, channel nodes on the silent backend, and
// the real mixer when no device opens. The silent tests mostly write a WAV of known length, play
// it and step the headless clock, so the end of a sound can be checked to the hundredth of a
// second without waiting. The mixer test differs: it waits in real time and changes the
// SDL_AUDIODRIVER variable for the whole process.
TEST(SoundLength, ReadFromTheFile) {
    qt::Headless h;
    struct Case {
        const char* what;
        std::string path;
        double seconds;
    };
    // Length is frames over rate: 11025 / 22050 = 0.5 s. The stereo file has 88200 frames at
    // 44100, so 2 s; counting each channel's samples separately would give 4.
    const Case cases[] = {
        {"mono WAV", writeSilentWav(h.dataDir() / "a.wav", 22050, 11025), 0.5},
        {"stereo WAV", writeSilentWav(h.dataDir() / "b.wav", 44100, 44100 * 2, 2), 2.0},
        {"Ogg Vorbis", QUORRIN_ENGINE_TEST_DATA "/quarter_second.ogg", 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto len = qe::soundFileSeconds(c.path);
        ASSERT_TRUE(len.has_value());
        EXPECT_NEAR(*len, c.seconds, 1e-3);
    }
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read. Bad content and a missing file both give an empty result, not a length of zero.
    std::ofstream(h.dataDir() / "junk.wav") << "not a sound";
    EXPECT_FALSE(qe::soundFileSeconds((h.dataDir() / "junk.wav").string()));
    EXPECT_FALSE(qe::soundFileSeconds((h.dataDir() / "missing.ogg").string()));
}

TEST(SilentAudio, IsPlayingFollowsTheVirtualClock) {
    qt::Headless h;
    std::string wav = writeSilentWav(h.dataDir() / "blip.wav", 22050, 11025);  // 0.5 s
    auto* ch = h.root().make<qe::AudioChannel>("Blip");
    ch->setStream(wav);
    EXPECT_DOUBLE_EQ(ch->length(), 0.5);
    EXPECT_FALSE(ch->isPlaying());
    ch->play();
    EXPECT_TRUE(ch->isPlaying());
    h.advance(0.3);
    EXPECT_TRUE(ch->isPlaying());
    ch->play();  // restarts: another 0.5 s from now
    EXPECT_EQ(h.audio().starts(ch->channel()), 2);
    // The restart at 0.3 s moves the end from 0.5 to 0.8 s. At 0.79 the sound still plays, and on
    // reaching 0.8 it counts as over.
    h.advance(0.49);
    EXPECT_TRUE(ch->isPlaying());
    h.advance(0.01);
    EXPECT_FALSE(ch->isPlaying());
    ch->play();
    ch->stop();
    EXPECT_FALSE(ch->isPlaying());
}

TEST(SilentAudio, LoopsPlayOnUntilStopped) {
    qt::Headless h;
    auto* music = h.root().make<qe::AudioChannel>("Music");
    music->setStream(QUORRIN_ENGINE_TEST_DATA "/quarter_second.ogg");
    music->setLoop(true);
    music->play();
    h.advance(60.0);
    EXPECT_TRUE(music->isPlaying());
    // A minute holds 240 rounds of this quarter-second sound, yet going round is not a new start.
    EXPECT_EQ(h.audio().starts(music->channel()), 1);
    music->stop();
    EXPECT_FALSE(music->isPlaying());
}

TEST(SilentAudio, AMissingSoundIsQuietAndHarmless) {
    qt::Headless h;
    auto* ch = h.root().make<qe::AudioChannel>("Gone");
    ch->setStream("sounds/does-not-exist.wav");
    ch->play();
    EXPECT_FALSE(ch->isPlaying());
    EXPECT_EQ(ch->length(), 0.0);
}

TEST(SilentAudio, EachChannelKeepsItsLevel) {
    qt::Headless h;
    auto* a = h.root().make<qe::AudioChannel>("A");
    auto* b = h.root().make<qe::AudioChannel>("B");
    a->setVolumeDb(-80);
    b->setVolumeDb(5);
    EXPECT_NE(a->channel(), b->channel());
    // Both levels read back unchanged, even the one above 0 dB.
    EXPECT_EQ(h.audio().volumeDb(a->channel()), -80.f);
    EXPECT_EQ(h.audio().volumeDb(b->channel()), 5.f);
}

TEST(Levels, DecibelsToGain) {
    // Gain is 10^(dB / 20), so -20 gives 0.1.
    const struct {
        float db, gain;
    } cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {6.0206f, 2}, {-80, 0}, {-120, 0}};
    for (auto c : cases) {
        SCOPED_TRACE(c.db);
        EXPECT_NEAR(qe::dbToGain(c.db), c.gain, 1e-4f);
    }
    // The gain here is only about 0.0001, but silence must not begin before -80.
    EXPECT_GT(qe::dbToGain(-79.9f), 0.f);
}

TEST(SilentAudio, SoundNodesFromATemplate) {
    qt::Headless h;
    std::string wav = writeSilentWav(h.dataDir() / "tick.wav", 8000, 800);  // 0.1 s
    // The path is spliced into the JSON text as it stands, so it must hold no quotes or
    // backslashes.
    auto t = qe::Template::fromJson(
        nlohmann::json::parse(R"({"name": "S", "children": [
            {"type": "Audio", "name": "Tick", "stream": ")" +
                              wav + R"(", "volume_db": -12, "autoplay": true},
            {"type": "Audio", "name": "Loop", "stream": ")" +
                              wav + R"(", "loop": true}]})"),
        "inline");
    auto* s = h.root().addChild(t->instantiate());
    auto* tick = s->find<qe::AudioChannel>("Tick");
    auto* loop = s->find<qe::AudioChannel>("Loop");
    ASSERT_TRUE(tick && loop);
    EXPECT_TRUE(tick->isPlaying()) << "autoplay starts when the screen is shown";
    // Without autoplay, joining the tree leaves a sound quiet.
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_EQ(h.audio().volumeDb(tick->channel()), -12.f);
    EXPECT_TRUE(loop->loop());
    h.advance(0.1);
    EXPECT_FALSE(tick->isPlaying());
}

}  // namespace

namespace {

// Whatever driver the environment names, a device that will not open is told
// in one line and the game plays on silently on the real mixer, whether the
// device was opened at once or beside the frame loop.
TEST(MixerAudio, NoSoundDeviceIsToldInOneLine) {
    for (bool beside : {false, true}) {
        SCOPED_TRACE(beside ? "opened on a worker" : "opened at once");
        qt::Headless h;
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        // Capture begins before the mixer exists, because opening may already print the message,
        // and ends after the wait so that a worker's failure is included.
        testing::internal::CaptureStderr();
        auto mixer = beside ? qe::MixerAudio::start(h.clock()) : qe::MixerAudio::open(h.clock());
        // Waits at most 10000 steps of 1 ms, so an opening that never ends fails a check below
        // instead of hanging. A null mixer skips the loop and is reported by the ASSERT.
        for (int i = 0; mixer && mixer->opening() && i < 10000; ++i) {
            SDL_Delay(1);
            mixer->update();
        }
        const std::string said = testing::internal::GetCapturedStderr();
        // Restored before the checks, because a failing ASSERT leaves the test at once and later
        // tests would inherit the bad driver name.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        ASSERT_TRUE(mixer);
        EXPECT_FALSE(mixer->opening());
        EXPECT_TRUE(mixer->silent());
        EXPECT_TRUE(mixer->deviceOpen()) << "the dummy driver stands in";
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("no sound device"), std::string::npos) << said;
    }
}

}  // namespace
