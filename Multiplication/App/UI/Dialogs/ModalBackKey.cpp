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
};

// The claims belong to one run: a dialog whose run ended without closing it (its
// scene torn down with it) leaves nothing behind for the next run.
Claims& State() {
    static Claims claims = [] {
        Engine::Application::AddTeardownHook([] {
            State().stack.clear();
            State().releasedInFrame = -1;
        });
        return Claims{};
    }();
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
    return Engine::Disposable([claimant, listening]() mutable {
        listening.Dispose();
        auto& stack = State().stack;
        const auto found = std::find(stack.begin(), stack.end(), claimant);
        // Already gone with the run that made it: nothing of this run is released.
        if (found == stack.end()) return;
        stack.erase(found);
        State().releasedInFrame = Engine::Time::FrameCount();
    });
}

bool ModalBackKey::IsTaken() {
    return !State().stack.empty() || State().releasedInFrame == Engine::Time::FrameCount();
}

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
