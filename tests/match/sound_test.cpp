// The levels of the eight channels of the main scene.
#include "tests/match/match_fixture.h"

namespace quorrin::testing {
namespace {

using SoundTest = MatchFixture;

// Each effect with its level in decibels while sound is on. With sound off they are all expected
// at -80.
const std::vector<std::pair<const char*, float>> kEffects = {
    {"CardSound2", 5.f},    {"CardSound3", 0.f}, {"CardSound4", 0.f}, {"CardMatch", -11.f},
    {"ButtonSound", -16.f}, {"WinSound", -8.f},  {"WinSound2", -8.f}};

TEST_F(SoundTest, EffectsFollowTheSoundSetting) {
    // Going off, on and off again checks the change in both directions. The setting is written
    // before toggleSound is called, and the levels must then agree with it, so the call applies
    // the stored value and does not flip it.
    for (bool on : {false, true, false}) {
        save->g_data["soundEnabled"] = on;
        gm->toggleSound();
        for (const auto& [name, db] : kEffects) {
            ASSERT_TRUE(channel(name)) << name;
            EXPECT_EQ(channel(name)->volumeDb(), on ? db : -80.f) << name;
            // The level is read again from the audio side, so a level that is set on the channel
            // but not passed on would be caught.
            EXPECT_EQ(h.audio().volumeDb(channel(name)->channel()), on ? db : -80.f) << name;
        }
        EXPECT_EQ(channel("SmoothJazz")->volumeDb(), -10.f) << "music is the other setting";
    }
}

TEST_F(SoundTest, MusicPlaysFromTheStartAndOnlyItsLevelFollowsTheSetting) {
    qe::AudioChannel* music = channel("SmoothJazz");
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop());
    // The count is taken before the music is muted. Muting must only lower the level to -80, so
    // after three silent seconds and the switch back on the count has to be the same.
    const int starts = h.audio().starts(music->channel());
    save->g_data["musicEnabled"] = false;
    gm->toggleMusic();
    EXPECT_EQ(music->volumeDb(), -80.f);
    h.advance(3);
    save->g_data["musicEnabled"] = true;
    gm->toggleMusic();
    EXPECT_EQ(music->volumeDb(), -10.f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(h.audio().starts(music->channel()), starts) << "it goes on, it does not restart";
    // The effects keep their own level through both music switches.
    EXPECT_EQ(channel("CardSound2")->volumeDb(), 5.f);
}

TEST_F(SoundTest, EveryChannelHasItsSound) {
    const std::map<std::string, std::string> streams = {
        {"CardSound2", "sounds/fly_off.wav"},   {"CardSound3", "sounds/card_down.wav"},
        {"CardSound4", "sounds/card_up.wav"},   {"CardMatch", "sounds/match.wav"},
        {"ButtonSound", "sounds/purchase.wav"}, {"WinSound", "sounds/win.wav"},
        {"WinSound2", "sounds/tally.wav"},      {"SmoothJazz", "music/smooth_jazz.ogg"}};
    for (const auto& [name, stream] : streams) {
        ASSERT_TRUE(channel(name.c_str())) << name;
        EXPECT_EQ(channel(name.c_str())->stream(), stream);
        // A length above zero shows that there is sound behind the stream's name.
        EXPECT_GT(channel(name.c_str())->length(), 0.0) << name;
    }
}

}  // namespace
}  // namespace quorrin::testing
