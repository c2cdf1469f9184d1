/*
 * Brackets a run with its opening and closing events and forwards pause and focus changes in
 * between. Both entry points work on one shared state, whose flag makes a repeated start or a quit
 * without a start do nothing.
 */
#include "Multiplication/Analytics/ApplicationLifetimeTracker.h"

#include "Engine/Reactive/Disposable.h"
#include "Engine/UI/RightToLeftText.h"
#include "Infrastructure/Mobile/ApplicationLifecycle.h"
#include "Multiplication/Analytics/AppAnalytics.h"
#include "Multiplication/App/Player/GameState.h"

namespace Hollowpine::Multiplication::Analytics {
namespace {

struct Lifetime {
    Engine::CompositeDisposable subscriptions;
    bool opened = false;
};

Lifetime& State() {
    static Lifetime lifetime;
    return lifetime;
}

} // namespace

void ApplicationLifetimeTracker::InitializeOnLoad() {
    auto& state = State();
    if (state.opened) return;
    // Set before anything is sent, so a nested call during the steps below returns at once instead
    // of subscribing twice.
    state.opened = true;
    AppAnalytics::Workflow::AppOpened();
    using Infrastructure::Mobile::ApplicationLifecycle;
    state.subscriptions.Add(ApplicationLifecycle::PauseChanged().Subscribe(
        [](bool paused) { AppAnalytics::Workflow::ApplicationPaused(paused); }));
    state.subscriptions.Add(ApplicationLifecycle::FocusChanged().Subscribe(
        [](bool focused) { AppAnalytics::Workflow::ApplicationFocused(focused); }));
    // Read once here; this code does not follow later changes of the format.
    Engine::RightToLeftText::SetUseEastArabicNumbers(App::Player::GameState::NumbersFormat().Value() ==
                                                     App::Player::GameNumbersFormat::EastArabic);
}

void ApplicationLifetimeTracker::OnApplicationQuit() {
    auto& state = State();
    if (!state.opened) return;
    AppAnalytics::Workflow::AppClosed();
    state.subscriptions.Clear();
    // Lets a later InitializeOnLoad in the same process begin a new run.
    state.opened = false;
}

} // namespace Hollowpine::Multiplication::Analytics
