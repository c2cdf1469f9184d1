#pragma once
// On a build for the Huawei store in Chinese, the privacy policy must be accepted before
// the game can be used: a refusal ends the game, an acceptance is kept for good. Every
// other build, and every other language, never shows it.
#include "Engine/Async/Task.h"
#include "Infrastructure/BaseComponent.h"
#include "Multiplication/App/UI/Dialogs/ModalDialogManager.h"
#include "Multiplication/App/UI/Dialogs/ModalDialogResult.h"

#include <functional>

namespace Hollowpine::Multiplication::App::UI::Parents {

class HuaweiPrivacyPolicyDialogManager : public Infrastructure::BaseComponent {
  public:
    static constexpr const char* AcceptedKey = "Huawei.Privacy.Policy.Accepted";

    Dialogs::DialogTemplate dialogTemplate;
    // Whether this build and language call for the policy (the Huawei store and a Chinese
    // language unless a test says otherwise).
    std::function<bool()> policyApplies;
    // Shows the policy and waits (tests answer without a screen).
    std::function<Engine::Task<Dialogs::ModalDialogResult>()> ask;

    [[nodiscard]] static bool PrivacyPolicyWasAccepted();
    Engine::Task<void> AskAsync();

  protected:
    void OnActivate() override;
    void OnDeactivate() override {}

  private:
    bool asked_ = false;
};

// The policy: the privacy notice of the game, with OK to accept and Cancel to leave.
[[nodiscard]] Dialogs::DialogTemplate PrivacyPolicyDialog();

} // namespace Hollowpine::Multiplication::App::UI::Parents
