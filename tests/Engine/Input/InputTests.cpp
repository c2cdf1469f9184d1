/*
 * Feeds the input system and checks what its listeners receive. The fixture installs the input,
 * fixes the screen at 1280 by 720 and records each pointer event; a test then injects taps, drags
 * or keys, runs a frame and compares the record with what it expects. Injected input waits in a
 * queue, so nothing reaches a listener before app.RunFrame(). The window and key tests start one
 * step earlier, from hand-built SDL events that SdlInputSource::Translate turns into the engine's
 * own events.
 */
#include "Engine/Input/Input.h"

#include "Engine/Core/Application.h"
#include "Engine/Input/SdlInputSource.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the application exists before the
    // input is installed, and the events vector is ready before the listener that fills it.
    InputTest() {
        Input::Install();
        Input::SetScreenSize({1280, 720});
        subscription = Input::PointerEvents().Subscribe([this](const PointerEvent& e) { events.push_back(e); });
    }
    // Members die in reverse order, so events goes before subscription. Disposing here, while both
    // still live, keeps the listener from writing into a destroyed vector.
    ~InputTest() override { subscription.Dispose(); }

    std::vector<PointerEventType> Types() const {
        std::vector<PointerEventType> types;
        for (const auto& e : events) types.push_back(e.type);
        return types;
    }

    Application app;
    Disposable subscription;
    std::vector<PointerEvent> events;
};

TEST_F(InputTest, TapBecomesDownUpClickInTheNextFrame) {
    Input::InjectTap({640, 360});
    // Injecting only queues the tap; the whole Down, Up, Click sequence comes out of the single
    // frame that follows.
    EXPECT_TRUE(events.empty());
    app.RunFrame();
    using T = PointerEventType;
    EXPECT_EQ(Types(), (std::vector<T>{T::Down, T::Up, T::Click}));
    // The tap is at half of 1280 and half of 720, the middle of the screen, and the canvas has its
    // origin there, so both coordinates come out near zero.
    EXPECT_NEAR(events[0].canvasPosition.x, 0, 1e-3f);
    EXPECT_NEAR(events[0].canvasPosition.y, 0, 1e-3f);
}

TEST_F(InputTest, MoveBeyondThresholdIsADragWithoutClick) {
    Input::InjectDrag({100, 100}, {300, 100}, 4);
    app.RunFrame();
    using T = PointerEventType;
    const auto types = Types();
    // An assertion that ends the test, because types.size() - 2 below would wrap around on a
    // shorter list. Down, DragBegin, Up and DragEnd already make four.
    ASSERT_GE(types.size(), 4u);
    EXPECT_EQ(types.front(), T::Down);
    EXPECT_NE(std::find(types.begin(), types.end(), T::DragBegin), types.end());
    // The release is reported before the end of the drag, so a listener sees Up while DragEnd is
    // still to come.
    EXPECT_EQ(types[types.size() - 2], T::Up);
    EXPECT_EQ(types.back(), T::DragEnd);
    EXPECT_EQ(std::find(types.begin(), types.end(), T::Click), types.end());
    // The last event still carries the point where the press began, although the pointer has moved
    // 200 units to the right since.
    EXPECT_EQ(events.back().pressPosition, (Vector2{100, 100}));
}

TEST_F(InputTest, SmallJitterStaysAClick) {
    Input::InjectPointerDown({100, 100});
    // The pointer strays 4 across and 2 down, about 4.5 units in all, which stays under the drag
    // threshold.
    Input::InjectPointerMove({104, 102});
    Input::InjectPointerUp({104, 102});
    app.RunFrame();
    EXPECT_EQ(Types().back(), PointerEventType::Click);
}

TEST_F(InputTest, SecondFingerIsIgnoredWhileOneIsDown) {
    Input::InjectPointerDown({100, 100}, 1);
    // Pointer 2 goes down and up entirely within the press of pointer 1. None of it may show, and
    // its release must not end or cancel the first finger's click.
    Input::InjectPointerDown({500, 500}, 2);
    Input::InjectPointerUp({500, 500}, 2);
    Input::InjectPointerUp({100, 100}, 1);
    app.RunFrame();
    using T = PointerEventType;
    EXPECT_EQ(Types(), (std::vector<T>{T::Down, T::Up, T::Click}));
    EXPECT_EQ(events.front().pointerId, 1);
}

TEST_F(InputTest, EscapeIsTheBackKeyAndF11AsksForFullscreen) {
    int back = 0, fullscreen = 0;
    auto a = Input::BackPressed().Subscribe([&back](Unit) { ++back; });
    auto b = Input::FullscreenToggleRequested().Subscribe([&fullscreen](Unit) { ++fullscreen; });
    Input::InjectKey(Key::Escape);
    app.RunFrame();
    EXPECT_EQ(back, 1);
    // The flag outlives the frame that set it, so code running after RunFrame can still read it;
    // the next frame clears it.
    EXPECT_TRUE(Input::BackPressedThisFrame());
    app.RunFrame();
    EXPECT_FALSE(Input::BackPressedThisFrame());
    Input::InjectKey(Key::F11);
    app.RunFrame();
    EXPECT_EQ(fullscreen, 1);
    // Still one from the Escape above: F11 must not count as a back key.
    EXPECT_EQ(back, 1);
    // Both listeners hold references to the local counters, so they are disposed before those go
    // out of scope.
    a.Dispose();
    b.Dispose();
}

// The window's focus and minimizing, as SDL reports them, reach the game's listeners.
struct WindowEventCase {
    const char* name;
    SDL_WindowEventID event;
    bool focus; // a focus change, else a pause change
    // The value the listener must receive: true for focus gained or for paused, false for focus
    // lost or for resumed.
    bool on;
};

class WindowEventTest : public InputTest, public ::testing::WithParamInterface<WindowEventCase> {};

TEST_P(WindowEventTest, BecomesAFocusOrPauseChange) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    // SDL stores the window event's id in a single byte, hence the cast from the enum.
    event.window.event = static_cast<Uint8>(GetParam().event);
    InputEvent translated;
    ASSERT_TRUE(SdlInputSource::Translate(event, {1280, 720}, translated));
    std::vector<bool> focus, pause;
    auto a = Input::FocusChanged().Subscribe([&focus](bool on) { focus.push_back(on); });
    auto b = Input::PauseChanged().Subscribe([&pause](bool on) { pause.push_back(on); });
    Input::Enqueue(translated);
    app.RunFrame();
    // One value on the expected channel and an empty list on the other, so an event that reached
    // both, or arrived twice, fails.
    EXPECT_EQ(focus, GetParam().focus ? std::vector<bool>{GetParam().on} : std::vector<bool>{});
    EXPECT_EQ(pause, GetParam().focus ? std::vector<bool>{} : std::vector<bool>{GetParam().on});
    a.Dispose();
    b.Dispose();
}

// Minimized gives pause true and Restored gives pause false, while the two focus events leave the
// pause listeners alone.
INSTANTIATE_TEST_SUITE_P(Window, WindowEventTest,
                         ::testing::Values(WindowEventCase{"FocusGained", SDL_WINDOWEVENT_FOCUS_GAINED, true, true},
                                           WindowEventCase{"FocusLost", SDL_WINDOWEVENT_FOCUS_LOST, true, false},
                                           WindowEventCase{"Minimized", SDL_WINDOWEVENT_MINIMIZED, false, true},
                                           WindowEventCase{"Restored", SDL_WINDOWEVENT_RESTORED, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pause key and the letter P both pause the game; other letters are no key of the game.
struct KeyCase {
    const char* name;
    SDL_Keycode code;
    Key key;
};

class KeyTranslationTest : public InputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTranslationTest, BecomesTheGamesKey) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    // Besides the event type, the key code is the only field set; the rest of the event is zero.
    event.key.keysym.sym = GetParam().code;
    InputEvent translated;
    // Holds for the letter O too: a key the game has no use for is still translated, as
    // Key::Other, and not turned away.
    ASSERT_TRUE(SdlInputSource::Translate(event, {1280, 720}, translated));
    EXPECT_EQ(translated.kind, InputEventKind::KeyDown);
    EXPECT_EQ(translated.key, GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyTranslationTest,
                         ::testing::Values(KeyCase{"PauseKey", SDLK_PAUSE, Key::Pause},
                                           KeyCase{"LetterP", SDLK_p, Key::Pause},
                                           KeyCase{"LetterO", SDLK_o, Key::Other},
                                           KeyCase{"Space", SDLK_SPACE, Key::Space}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, OtherWindowEventsAreNotInput) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_EXPOSED;
    InputEvent translated;
    // Translate answers false for an event that carries no input, so the caller has nothing to
    // enqueue.
    EXPECT_FALSE(SdlInputSource::Translate(event, {1280, 720}, translated));
}

} // namespace
} // namespace Engine
