// A gamepad: the d-pad and the left stick move the focus as the arrows do
// (the stick past its dead zone, both repeating on the game's clock), A
// presses as Enter does, B backs out as Escape does, and Start opens the menu
// from the board. Pads come and go while the game runs. Every event goes
// through SDL's queue, as a real pad's would.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "tests/shell/game_harness.h"

namespace {

constexpr SDL_JoystickID kPad = 7;

void button(qt::GameHarness& h, SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = kPad;
    e.cbutton.button = static_cast<Uint8>(b);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
    h.pump();
}

void tap(qt::GameHarness& h, SDL_GameControllerButton b) {
    button(h, b, true);
    button(h, b, false);
}

void axis(qt::GameHarness& h, SDL_GameControllerAxis a, float share) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = kPad;
    e.caxis.axis = static_cast<Uint8>(a);
    e.caxis.value = static_cast<Sint16>(share * 32767);
    SDL_PushEvent(&e);
    h.pump();
}

const qe::Button* focused(qt::GameHarness& h) {
    return h.tree().focused();
}

TEST(Gamepad, APressesStartOpensTheMenuFromTheBoardBBacksOut) {
    qt::GameHarness h;
    h.toMenu();
    tap(h, SDL_CONTROLLER_BUTTON_A);  // the menu's Start has the focus
    h.frame();
    ASSERT_FALSE(h.menu());
    ASSERT_TRUE(h.gm().is_Game_Running);

    tap(h, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    auto* card = dynamic_cast<const quorrin::Card*>(focused(h));
    ASSERT_TRUE(card) << "the d-pad shows the ring on a card";
    tap(h, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(h.gm().card1, card) << "A turns the card as a click does";

    tap(h, SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(h.menu()) << "Start is the menu button";
    EXPECT_TRUE(h.tree().paused());
    tap(h, SDL_CONTROLLER_BUTTON_START);
    h.frame();
    EXPECT_TRUE(h.menu()) << "only the board's: over the menu it does nothing";
    tap(h, SDL_CONTROLLER_BUTTON_B);
    h.frame();
    EXPECT_FALSE(h.menu()) << "B is Escape: the menu resumes";
    EXPECT_FALSE(h.tree().paused());
}

TEST(Gamepad, AHeldDirectionRepeatsOnTheGamesClock) {
    struct Case {
        const char* what;
        std::function<void(qt::GameHarness&, bool)> hold;
    };
    const Case cases[] = {
        {"d-pad",
         [](qt::GameHarness& h, bool on) { button(h, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, on); }},
        {"left stick",
         [](qt::GameHarness& h, bool on) { axis(h, SDL_CONTROLLER_AXIS_LEFTX, on ? 0.9f : 0.f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qt::GameHarness h(qt::Record{{"difficulty", 1}});
        h.startGame();
        h.key(qe::Key::Tab);
        auto cell = [&] {
            auto* card = dynamic_cast<const quorrin::Card*>(focused(h));
            return card ? h.gm().grid()->cellOf(*card) : -1;
        };
        ASSERT_EQ(cell(), 0);
        c.hold(h, true);
        EXPECT_EQ(cell(), 1) << "a move at once";
        h.advance(qe::SceneTree::kHoldDelay - 0.01);
        EXPECT_EQ(cell(), 1) << "then a wait";
        h.advance(0.02 + 3 * qe::SceneTree::kHoldInterval);
        EXPECT_EQ(cell(), 5) << "then a move at every interval";
        c.hold(h, false);
        h.advance(2.0);
        EXPECT_EQ(cell(), 5) << "let go, it stops";
    }
}

TEST(Gamepad, TheStickDoesNothingInsideItsDeadZone) {
    qt::GameHarness h;
    h.toMenu();
    h.key(qe::Key::Tab);  // the ring shown, so that the stick's first push moves it
    const qe::Button* start = focused(h);
    axis(h, SDL_CONTROLLER_AXIS_LEFTY, 0.3f);
    axis(h, SDL_CONTROLLER_AXIS_LEFTX, -0.4f);
    h.advance(2.0);
    EXPECT_EQ(focused(h), start);
    axis(h, SDL_CONTROLLER_AXIS_LEFTY, 0.8f);  // down, the stronger axis
    const qe::Button* next = focused(h);
    EXPECT_NE(next, start);
    axis(h, SDL_CONTROLLER_AXIS_LEFTY, 0.45f);  // eased back, still held
    axis(h, SDL_CONTROLLER_AXIS_LEFTY, 0.f);
    axis(h, SDL_CONTROLLER_AXIS_LEFTX, 0.f);
    h.advance(2.0);
    EXPECT_EQ(focused(h), next) << "no repeat once the stick is back";
}

TEST(Gamepad, PadsArePluggedInAndOutWhileTheGameRuns) {
    qt::GameHarness h;
    h.toMenu();
    ASSERT_EQ(h.gamepads().connected(), 0u);
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    h.pump();
    ASSERT_EQ(h.gamepads().connected(), 1u) << "plugged in, it is opened";
    // The pad's own A, as SDL reads it from the device.
    SDL_Joystick* joy = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_TRUE(joy);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    h.pump();
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    h.pump();
    h.frame();
    EXPECT_FALSE(h.menu());
    EXPECT_TRUE(h.gm().is_Game_Running);
    SDL_JoystickDetachVirtual(device);
    h.pump();
    EXPECT_EQ(h.gamepads().connected(), 0u) << "pulled out, it is let go";
    // And in again.
    const int again = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    h.pump();
    EXPECT_EQ(h.gamepads().connected(), 1u);
    SDL_JoystickDetachVirtual(again);
    h.pump();
}

}  // namespace
