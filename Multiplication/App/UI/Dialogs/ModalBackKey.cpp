/*
 * Keeps a stack of claims on the back key and lets a press through to the newest one alone. Claim
 * pushes an entry and subscribes to the key; disposing its handle undoes both and notes the frame,
 * which IsTaken still counts as taken.
 */
#include "Multiplication/App/UI/Dialogs/ModalBackKey.h"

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
    // -1 until the first release, so IsTaken then rests on the stack alone.
    std::int64_t releasedInFrame = -1;
};

Claims& State() {
    static Claims claims;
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
        // Each open claim hears the press; those not on top ignore it.
        if (!self || stack.empty() || stack.back() != self) return;
        // Copied: the handler may close the dialog and release this very claim.
        auto onBack = self->onBack;
        if (onBack) onBack();
    });
    // Removal goes by identity, not by position, so claims may be released in any order.
    return Engine::Disposable([claimant, listening]() mutable {
        listening.Dispose();
        auto& stack = State().stack;
        stack.erase(std::remove(stack.begin(), stack.end(), claimant), stack.end());
        State().releasedInFrame = Engine::Time::FrameCount();
    });
}

bool ModalBackKey::IsTaken() {
    return !State().stack.empty() || State().releasedInFrame == Engine::Time::FrameCount();
}

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
