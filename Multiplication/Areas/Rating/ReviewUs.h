#pragma once
// The offer to review the game once the whole game is completed: shown (through its
// state) while the game is completed, not yet reviewed, and the build's store takes
// reviews (Google Play and Apple builds; never the desktop one). Saying yes asks the
// parental gate before the store page opens.
#include "Engine/Async/Task.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Infrastructure/ReactiveBaseComponent.h"
#include "Infrastructure/State.h"
#include "Infrastructure/Variables/GlobalBoolVariable.h"
#include "Multiplication/App/UI/Dialogs/ModalDialogManager.h"
#include "Multiplication/App/UI/Dialogs/ModalDialogResult.h"

#include <functional>
#include <memory>
#include <string>

namespace Hollowpine::Multiplication::Areas::Rating {

class ReviewUsStateSelector : public Infrastructure::ReactiveBaseComponent {
  public:
    Engine::Ref<Infrastructure::State> reviewRequiredState;
    Engine::Ref<Infrastructure::State> reviewNotRequiredState;
    std::shared_ptr<Infrastructure::Variables::GlobalBoolVariable> gameCompletedVariable;
    std::shared_ptr<Infrastructure::Variables::GlobalBoolVariable> appWasReviewedVariable;
    // Whether the build's store takes reviews.
    std::function<bool()> reviewsCanBeRequested;

    [[nodiscard]] Infrastructure::State* CurrentState() const { return current_.Get(); }

  protected:
    void OnActivate() override;

  private:
    void Select();
    Engine::Ref<Infrastructure::State> current_;
};

class ReviewUsDialog : public Engine::Component {
  public:
    App::UI::Dialogs::DialogTemplate dialog;
    std::shared_ptr<Infrastructure::Variables::GlobalBoolVariable> appWasReviewedVariable;
    // The question and the gate (tests answer both without a screen).
    std::function<Engine::Task<App::UI::Dialogs::ModalDialogResult>()> ask;
    std::function<Engine::Task<bool>(std::string context)> challengeUser;

    // For a button: starts the request without waiting.
    void RequestReview();
    Engine::Task<void> RequestReviewAsync();
};

} // namespace Hollowpine::Multiplication::Areas::Rating

namespace Engine {
class SceneObject;
}

namespace Hollowpine::Multiplication::Areas::Rating {

// The offer under `parent`: a button that asks for a review, shown only while it is due.
ReviewUsStateSelector& AddReviewOffer(Engine::SceneObject& parent, Engine::Vector2 position, Engine::Vector2 size);

} // namespace Hollowpine::Multiplication::Areas::Rating
