#pragma once
// The two ways of writing numbers in Arabic, as two options of one group: Eastern
// Arabic digits or Western ones. OK stores the one that is on.
#include "Engine/Core/Object.h"
#include "Infrastructure/ReactiveBaseComponent.h"
#include "Multiplication/App/Player/GameNumbersFormat.h"

namespace Engine {
class Button;
class Toggle;
} // namespace Engine

namespace Hollowpine::Multiplication::App::UI::NumbersFormat {

class NumbersFormatSelectionDialog : public Infrastructure::ReactiveBaseComponent {
  public:
    // Editor fields.
    Engine::Ref<Engine::Button> okButton;
    Engine::Ref<Engine::Toggle> eastArabicNumbersOption;
    Engine::Ref<Engine::Toggle> normalNumbersOption;

    [[nodiscard]] Player::GameNumbersFormat SelectedOption() const;
    void OkButtonClicked();

  protected:
    void OnActivate() override;
};

} // namespace Hollowpine::Multiplication::App::UI::NumbersFormat
