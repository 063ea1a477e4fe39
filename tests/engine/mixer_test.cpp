// The SDL_mixer backend on SDL's dummy driver: effects held whole, music
// streamed from Ogg Vorbis, and the device closed while nothing is audible,
// with quiet sounds and the music going on on the clock meanwhile.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/sound/mixer_audio.h"
#include "tests/engine/silent_wav.h"
#include "tests/harness/headless.h"

namespace {

using qt::writeSilentWav;

constexpr const char* kThirtySeconds = QUORRIN_ENGINE_TEST_DATA "/thirty_seconds.ogg";

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mixer = qe::MixerAudio::open(clock);
        ASSERT_TRUE(mixer) << "the dummy driver always opens";
    }
    void advance(double s) {
        clock.set(clock.now() + qe::seconds(s));
        mixer->update();
    }
    // Lets the worker that closes the device, and opens it again if asked,
    // finish and hand over.
    void waitForDevice() {
        for (int i = 0; mixer->opening() && i < 10000; ++i) {
            SDL_Delay(1);
            mixer->update();
        }
        ASSERT_FALSE(mixer->opening());
    }
    // Lets the device close: nothing audible for the quiet spell.
    void settle() {
        mixer->update();
        advance(qe::toSeconds(qe::MixerAudio::kQuietBeforeClosing));
        waitForDevice();
    }

    qt::Headless h;  // a temporary folder for the files
    qe::VirtualClock clock;
    std::unique_ptr<qe::MixerAudio> mixer;
};

TEST_F(MixerTest, SoundsLastAsLongAsTheirFilesWhateverTheirFormat) {
    struct Case {
        const char* what;
        std::string path;
        double seconds;
    };
    const Case cases[] = {
        {"stereo 44.1 kHz WAV", writeSilentWav(h.dataDir() / "a.wav", 44100, 22050, 2), 0.5},
        {"mono 22.05 kHz WAV", writeSilentWav(h.dataDir() / "b.wav", 22050, 5512, 1), 0.25},
        {"Ogg Vorbis, streamed", QUORRIN_ENGINE_TEST_DATA "/quarter_second.ogg", 0.25},
        {"a longer Ogg Vorbis", kThirtySeconds, 30.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int sound = mixer->load(c.path);
        ASSERT_GE(sound, 0);
        EXPECT_NEAR(mixer->length(sound), c.seconds, 1e-3);
    }
    EXPECT_EQ(mixer->load((h.dataDir() / "missing.wav").string()), -1);
}

TEST_F(MixerTest, TheDeviceClosesWhenNothingIsAudibleAndOpensForASound) {
    int blip = mixer->load(writeSilentWav(h.dataDir() / "blip.wav", 44100, 44100, 2));  // 1 s
    int ch = mixer->newChannel();
    mixer->setVolumeDb(ch, 0);
    settle();
    EXPECT_FALSE(mixer->deviceOpen());
    EXPECT_EQ(mixer->nextCheck(), qe::kNever) << "a closed device needs no looking after";

    mixer->play(ch, blip, false);
    EXPECT_TRUE(mixer->deviceOpen());
    EXPECT_TRUE(mixer->isPlaying(ch));
    mixer->stop(ch);
    EXPECT_FALSE(mixer->isPlaying(ch));
    mixer->update();
    EXPECT_EQ(mixer->nextCheck(), clock.now() + qe::MixerAudio::kQuietBeforeClosing);
    advance(1.0);
    EXPECT_TRUE(mixer->deviceOpen()) << "a short pause keeps it open";
    advance(1.0);
    EXPECT_FALSE(mixer->deviceOpen());
}

TEST_F(MixerTest, AMutedSoundPlaysOnTheClockWithoutOpeningTheDevice) {
    int blip = mixer->load(writeSilentWav(h.dataDir() / "blip.wav", 44100, 22050, 2));  // 0.5 s
    int ch = mixer->newChannel();
    mixer->setVolumeDb(ch, -80);
    settle();
    mixer->play(ch, blip, false);
    EXPECT_FALSE(mixer->deviceOpen());
    EXPECT_TRUE(mixer->isPlaying(ch));
    advance(0.49);
    EXPECT_TRUE(mixer->isPlaying(ch));
    advance(0.01);
    EXPECT_FALSE(mixer->isPlaying(ch));
    mixer->play(ch, blip, false);
    mixer->stop(ch);
    EXPECT_FALSE(mixer->isPlaying(ch));
}

TEST_F(MixerTest, MutedMusicGoesOnWithTheDeviceClosedAndComesBackWhereItIs) {
    int music = mixer->load(kThirtySeconds);
    int ch = mixer->newChannel();
    mixer->setVolumeDb(ch, -10);
    mixer->play(ch, music, true);
    EXPECT_TRUE(mixer->deviceOpen());
    EXPECT_TRUE(mixer->isPlaying(ch));
    advance(10);
    EXPECT_TRUE(mixer->deviceOpen()) << "audible music keeps the device open";
    EXPECT_EQ(mixer->nextCheck(), qe::kNever);

    mixer->setVolumeDb(ch, -80);
    settle();
    EXPECT_FALSE(mixer->deviceOpen()) << "muted music keeps nothing awake";
    const double closedAt = mixer->musicSeconds();
    advance(40);
    EXPECT_TRUE(mixer->isPlaying(ch)) << "a loop plays on while muted";
    EXPECT_NEAR(mixer->musicSeconds(), std::fmod(closedAt + 40, 30.0), 1e-6) << "round the loop";

    // An effect opens the device; the muted music is taken up with it, and
    // heard from where it is once it is audible again.
    int blip = mixer->load(writeSilentWav(h.dataDir() / "blip.wav", 44100, 4410, 2));
    int fx = mixer->newChannel();
    mixer->play(fx, blip, false);
    EXPECT_TRUE(mixer->deviceOpen());
    const double expected = std::fmod(closedAt + 40, 30.0);
    EXPECT_NEAR(mixer->musicSeconds(), expected, 0.5);
    mixer->setVolumeDb(ch, -10);
    EXPECT_TRUE(mixer->isPlaying(ch));
    EXPECT_TRUE(mixer->isPlaying(fx));

    // Muted, closed, and unmuted again: the music opens the device itself.
    mixer->stop(fx);
    mixer->setVolumeDb(ch, -80);
    settle();
    ASSERT_FALSE(mixer->deviceOpen());
    const double before = mixer->musicSeconds();
    advance(5);
    mixer->setVolumeDb(ch, -10);
    EXPECT_TRUE(mixer->deviceOpen());
    EXPECT_TRUE(mixer->isPlaying(ch));
    EXPECT_NEAR(mixer->musicSeconds(), std::fmod(before + 5, 30.0), 0.5);
    mixer->stop(ch);
    EXPECT_FALSE(mixer->isPlaying(ch));
    mixer->play(ch, music, true);
    EXPECT_TRUE(mixer->isPlaying(ch)) << "and starts again";
    EXPECT_NEAR(mixer->musicSeconds(), 0, 0.5) << "from its beginning";
}

// Music that does not loop ends on the clock as it would in the mixer.
TEST_F(MixerTest, MusicPlayedOnceEndsWhileTheDeviceIsClosed) {
    int music = mixer->load(kThirtySeconds);
    int ch = mixer->newChannel();
    mixer->setVolumeDb(ch, -80);
    settle();
    mixer->play(ch, music, false);
    EXPECT_FALSE(mixer->deviceOpen());
    advance(29);
    EXPECT_TRUE(mixer->isPlaying(ch));
    advance(2);
    EXPECT_FALSE(mixer->isPlaying(ch));
    mixer->setVolumeDb(ch, -10);
    EXPECT_FALSE(mixer->deviceOpen()) << "nothing left to hear";
}

TEST_F(MixerTest, MusicStartedAudibleOpensTheDevice) {
    int music = mixer->load(QUORRIN_ENGINE_TEST_DATA "/quarter_second.ogg");
    int ch = mixer->newChannel();
    mixer->setVolumeDb(ch, -80);
    settle();
    mixer->setVolumeDb(ch, -10);
    EXPECT_FALSE(mixer->deviceOpen()) << "a level alone plays nothing";
    mixer->play(ch, music, true);
    EXPECT_TRUE(mixer->deviceOpen());
    EXPECT_TRUE(mixer->isPlaying(ch));
}

// Closing the device waits for SDL's mixing thread to play out, on a worker:
// an effect started meanwhile opens it again and is heard from where it is
// by then, unless that is too late to be worth hearing.
TEST_F(MixerTest, AnEffectStartedWhileTheDeviceClosesIsTakenUpWhenItOpens) {
    using qe::MixerAudio;
    int music = mixer->load(kThirtySeconds);
    int blip = mixer->load(writeSilentWav(h.dataDir() / "blip.wav", 44100, 44100 * 10, 2));
    int ch = mixer->newChannel();
    int fx = mixer->newChannel();
    const struct {
        double lateBy;
        bool heard;
        bool closed;  // the worker has closed the device before the effect starts
    } cases[] = {{0.1, true, false}, {0.3, false, false}, {0.0, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lateBy << (c.closed ? " closed" : " closing"));
        mixer->setVolumeDb(ch, -10);
        mixer->play(ch, music, true);
        waitForDevice();
        ASSERT_TRUE(mixer->deviceOpen());
        mixer->setVolumeDb(ch, -80);
        mixer->update();
        advance(qe::toSeconds(MixerAudio::kQuietBeforeClosing));
        ASSERT_TRUE(mixer->opening()) << "closing";
        for (int i = 0; c.closed && !mixer->openingDone() && i < 10000; ++i) SDL_Delay(1);
        mixer->play(fx, blip, false);
        // Closed already, the device opens at once; still closing, the
        // frame loop does not wait and the effect is on the clock meanwhile.
        EXPECT_EQ(mixer->deviceOpen(), c.closed);
        EXPECT_TRUE(mixer->isPlaying(fx));
        clock.set(clock.now() + qe::seconds(c.lateBy));
        waitForDevice();
        EXPECT_TRUE(mixer->deviceOpen());
        EXPECT_TRUE(mixer->isPlaying(fx));
        mixer->update();
        // Heard, it keeps the device awake; left on the clock, it does not.
        EXPECT_EQ(mixer->nextCheck() == qe::kNever, c.heard);
        mixer->stop(fx);
        mixer->stop(ch);
        settle();
    }
}

// Opened on a worker, the device is taken over by the frame loop's update();
// until then the music plays on the clock, and however long the device took,
// the music then starts from its beginning.
TEST(MixerOpening, TheMusicStartsFromItsBeginningOnceTheDeviceIsThere) {
    qt::Headless h;
    qe::VirtualClock clock;
    auto mixer = qe::MixerAudio::start(clock);
    ASSERT_TRUE(mixer);
    EXPECT_TRUE(mixer->opening());
    int music = mixer->load(QUORRIN_ENGINE_TEST_DATA "/quarter_second.ogg");
    int ch = mixer->newChannel();
    mixer->setVolumeDb(ch, -10);
    mixer->play(ch, music, false);
    EXPECT_FALSE(mixer->deviceOpen()) << "nothing waits for the device";
    EXPECT_TRUE(mixer->isPlaying(ch));
    // Longer than the music lasts: on the clock alone it would be over.
    clock.set(clock.now() + qe::seconds(0.3));
    for (int i = 0; mixer->opening() && i < 10000; ++i) {
        SDL_Delay(1);
        mixer->update();
    }
    ASSERT_FALSE(mixer->opening());
    EXPECT_TRUE(mixer->deviceOpen());
    EXPECT_TRUE(mixer->isPlaying(ch)) << "the music starts when the device comes";
}

// Closed while the device is still being opened, nothing is left behind.
TEST(MixerOpening, EndsCleanlyBeforeTheDeviceIsThere) {
    qt::Headless h;
    qe::VirtualClock clock;
    for (int i = 0; i < 3; ++i) {
        auto mixer = qe::MixerAudio::start(clock);
        ASSERT_TRUE(mixer);
        int blip = mixer->load(writeSilentWav(h.dataDir() / "blip.wav", 44100, 4410, 2));
        int ch = mixer->newChannel();
        mixer->play(ch, blip, false);
    }
    auto mixer = qe::MixerAudio::open(clock);
    ASSERT_TRUE(mixer) << "the device opens again afterwards";
    EXPECT_TRUE(mixer->deviceOpen());
}

}  // namespace
