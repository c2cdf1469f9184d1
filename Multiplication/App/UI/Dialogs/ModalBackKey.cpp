#include "Multiplication/App/UI/Dialogs/ModalBackKey.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace Hollowpine::Multiplication::App::UI::Dialogs {
namespace {

struct Claimant {
    std::function<void()> onBack;
};

struct Claims {
    std::vector<std::shared_ptr<Claimant>> stack;
    std::int64_t releasedInFrame = -1;
    // Counts the runs: a claim left over from a run that has ended (a dialog whose wait
    // was never resumed) says nothing about the next one.
    std::uint64_t run = 0;
};

Claims& State() {
    static Claims claims;
    static const bool once = [] {
        Engine::Application::AddTeardownHook([] {
            auto& state = State();
            state.stack.clear();
            state.releasedInFrame = -1;
            ++state.run;
        });
        return true;
    }();
    (void)once;
    return claims;
}

} // namespace

Engine::Disposable ModalBackKey::Claim(std::function<void()> onBack) {
    auto claimant = std::make_shared<Claimant>(Claimant{std::move(onBack)});
    State().stack.push_back(claimant);
    std::weak_ptr<Claimant> weak = claimant;
    Engine::Disposable listening = Engine::Input::BackPressed().Subscribe([weak](const Engine::Unit&) {
        auto self = weak.lock();
        auto& stack = State().stack;
        if (!self || stack.empty() || stack.back() != self) return;
        // Copied: the handler may close the dialog and release this very claim.
        auto onBack = self->onBack;
        if (onBack) onBack();
    });
    return Engine::Disposable([claimant, listening, run = State().run]() mutable {
        listening.Dispose();
        auto& state = State();
        if (state.run != run) return;
        state.stack.erase(std::remove(state.stack.begin(), state.stack.end(), claimant), state.stack.end());
        state.releasedInFrame = Engine::Time::FrameCount();
    });
}

bool ModalBackKey::IsTaken() {
    return !State().stack.empty() || State().releasedInFrame == Engine::Time::FrameCount();
}

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
