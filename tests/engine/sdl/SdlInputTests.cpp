/*
 * Feeds hand-made events through SDL's own queue and checks what the engine's input state, quit
 * flag and run loop make of them. The fixture's builders fill in an event, Push queues it, and
 * NextFrame pumps the queue and ticks the world before the test reads the InputSystem. Presses and
 * releases are checked in the very frame that delivers them, so the order of pushes and frames
 * matters. The key mapping is also called directly, without events.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "SdlTestScene.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/sdl/SdlInputPump.h"
#include "engine/sdl/SdlRunLoop.h"

namespace engine::testing {
namespace {

class SdlInputTest : public SdlTestScene {
protected:
    // SDL_PushEvent returns 1 only when the event was queued: 0 means it was filtered out, a
    // negative value an error. A failed ASSERT leaves just this helper, so the calling test still
    // runs on.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // Sets the keycode but leaves the scancode zero, so a key can be recognised only by its
    // meaning, not by its place on the keyboard.
    static SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.repeat = repeat;
        return event;
    }
    // SDL_Event is a union whose motion and button members are laid out differently, so the
    // coordinates must go into the one that matches the type.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = 0) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.x = x;
            event.button.y = y;
            event.button.button = button;
        }
        return event;
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not as
    // pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    // The events reach the input system in the frame after the pump.
    InputSystem& NextFrame() {
        backend->PumpEvents();
        context.Tick();
        return World::Current().GetOrAddSystem<InputSystem>();
    }
};

TEST_F(SdlInputTest, KeysArriveByTheirMeaningAndRepeatsAreIgnored) {
    Push(Key(SDL_KEYDOWN, SDLK_a));
    Push(Key(SDL_KEYDOWN, SDLK_LEFT));
    InputSystem& input = NextFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::A));
    EXPECT_TRUE(input.GetKey(KeyCode::LeftArrow));
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1.0f);

    // The key is still held, so a repeat must leave GetKey true without counting as a new press.
    Push(Key(SDL_KEYDOWN, SDLK_a, 1));
    NextFrame();
    EXPECT_TRUE(input.GetKey(KeyCode::A));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::A));

    Push(Key(SDL_KEYUP, SDLK_a));
    NextFrame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::A));
    EXPECT_FALSE(input.GetKey(KeyCode::A));
}

TEST(SdlInputPumpKeys, SdlKeysMapToTheEngineKeys) {
    const struct {
        SDL_Keycode sdl;
        KeyCode engine;
    } cases[] = {{SDLK_z, KeyCode::Z},
                 {SDLK_7, KeyCode::Alpha7},
                 {SDLK_SPACE, KeyCode::Space},
                 {SDLK_RETURN, KeyCode::Return},
                 {SDLK_ESCAPE, KeyCode::Escape},
                 {SDLK_BACKQUOTE, KeyCode::BackQuote},
                 {SDLK_KP_0, KeyCode::Keypad0},
                 {SDLK_KP_9, KeyCode::Keypad9},
                 {SDLK_KP_ENTER, KeyCode::KeypadEnter},
                 {SDLK_F1, KeyCode::F1},
                 {SDLK_F12, KeyCode::F12},
                 {SDLK_F15, KeyCode::F15},
                 {SDLK_UP, KeyCode::UpArrow},
                 {SDLK_PAGEDOWN, KeyCode::PageDown},
                 {SDLK_LCTRL, KeyCode::LeftControl},
                 {SDLK_RSHIFT, KeyCode::RightShift},
                 {SDLK_LGUI, KeyCode::LeftCommand},
                 {SDLK_DELETE, KeyCode::Delete},
                 {SDLK_CAPSLOCK, KeyCode::CapsLock},
                 {SDLK_VOLUMEUP, KeyCode::None},
                 {SDLK_EXCLAIM, KeyCode::None}};
    // Keys without an engine counterpart, such as the last two cases, must give None.
    for (const auto& c : cases) EXPECT_EQ(SdlInputPump::KeyFor(c.sdl), c.engine) << c.sdl;
}

TEST_F(SdlInputTest, MousePositionCountsRowsFromTheBottom) {
    Push(Mouse(SDL_MOUSEMOTION, 10, 20));
    InputSystem& input = NextFrame();
    // SDL counts rows from the top: with 240 rows, row 20 becomes 240 - 1 - 20 = 219.
    EXPECT_EQ(input.mousePosition(), Vector3(10.0f, static_cast<float>(kHeight - 1 - 20), 0.0f));

    // A press without a motion before it still lands where it happened.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 0, SDL_BUTTON_RIGHT));
    NextFrame();
    // SDL numbers left, middle and right 1, 2 and 3, while the engine uses 0, 2 and 1, so
    // subtracting one would swap middle and right.
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_EQ(input.mousePosition(), Vector3(100.0f, static_cast<float>(kHeight - 1), 0.0f));

    Push(Mouse(SDL_MOUSEBUTTONUP, 100, 0, SDL_BUTTON_RIGHT));
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_MIDDLE));
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT));
    NextFrame();
    EXPECT_TRUE(input.GetMouseButtonUp(1));
    EXPECT_TRUE(input.GetMouseButton(2));
    EXPECT_TRUE(input.GetMouseButton(0));
}

TEST_F(SdlInputTest, FingersTakeTheLowestFreeIdAndPixelPositions) {
    Push(Finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f));
    Push(Finger(SDL_FINGERDOWN, 777, 0.75f, 0.0f));
    InputSystem& input = NextFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    // In a 320 by 240 window, x is 0.25 x 320 = 80 and y is (1 - 0.5) x 240 = 120.
    EXPECT_EQ(input.GetTouch(0).position, Vector2(80.0f, 120.0f));
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    // The top edge gives the full height, not height - 1 as for the mouse, because a fraction is
    // scaled rather than a row counted.
    EXPECT_EQ(input.GetTouch(1).position, Vector2(240.0f, static_cast<float>(kHeight)));

    Push(Finger(SDL_FINGERUP, 501, 0.25f, 0.5f));
    NextFrame();
    // One frame delivers the lift and another passes without events, so id 0 is free before the
    // next finger lands.
    NextFrame();
    Push(Finger(SDL_FINGERDOWN, 999, 0.5f, 0.5f));
    NextFrame();
    ASSERT_EQ(input.touchCount(), 2);
    // Looks the touch up by id, since its place in the list is not fixed; it stays false if no
    // touch has id 0.
    bool reused = false;
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.GetTouch(i).fingerId == 0) reused = input.GetTouch(i).position == Vector2(160.0f, 120.0f);
    EXPECT_TRUE(reused);

    // Motion of a finger SDL never reported down is dropped.
    Push(Finger(SDL_FINGERMOTION, 12345, 0.1f, 0.1f));
    NextFrame();
    EXPECT_EQ(input.touchCount(), 2);
}

TEST_F(SdlInputTest, ClosingTheWindowQuitsTheApplication) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(close);
    EXPECT_FALSE(Application::isQuitting());
    // Pumps without a tick: the quit flag must be set by the pump itself.
    backend->PumpEvents();
    EXPECT_TRUE(Application::isQuitting());
}

TEST_F(SdlInputTest, QuitEventEndsTheRunLoopAfterItsFrameAndTheBackendLetsSdlGo) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    SdlRunSettings settings;
    // An upper bound, so a missed quit shows up as a wrong frame count instead of a test that
    // never ends.
    settings.frames = 100;
    settings.frameTime = 0.01f;
    settings.pace = false;
    settings.tick = [this](float frameTime) { context.TickFrame(frameTime); };
    SdlRunResult result;
    ASSERT_TRUE(SdlRunLoop::Run(context.world(), *backend, settings, result)) << result.error;
    EXPECT_EQ(result.frames, 1);
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_EQ(context.world().time().frameCount, 1);

    backend.reset();
    // SDL counts the users of each subsystem, so this is zero only once the last of them has let
    // video go.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    // The world carries on without drawing once its backend has gone.
    context.Tick();
}

}  // namespace
}  // namespace engine::testing
