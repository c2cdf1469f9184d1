#pragma once
// One side of the own choice: a toggle for each number from 0 to 12, with buttons that
// choose all of them or none.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Infrastructure/ReactiveBaseComponent.h"

#include <vector>

namespace Engine {
class Button;
class Toggle;
} // namespace Engine

namespace Hollowpine::Multiplication::App::UI::CustomMode {

class CustomModeOperandToggle : public Engine::Component {
  public:
    // Editor fields.
    Engine::Ref<Engine::Toggle> toggle;
    int value = 0;

    [[nodiscard]] bool IsOn() const;
    void SetIsOn(bool on);
    [[nodiscard]] int Value() const { return value; }
};

class CustomModeOperandSettings : public Infrastructure::ReactiveBaseComponent {
  public:
    // Editor fields.
    Engine::Ref<Engine::Button> selectAllButton;
    Engine::Ref<Engine::Button> clearAllButton;
    std::vector<Engine::Ref<CustomModeOperandToggle>> toggles;

    // The numbers switched on, in the toggles' order.
    [[nodiscard]] std::vector<int> SelectedOperands() const;
    // Switches on exactly the toggles of these numbers.
    void SetSelectedOperands(const std::vector<int>& operands);
    [[nodiscard]] bool AnyOperandSelected() const;
    void SetAll(bool on);

  protected:
    void OnActivate() override;
};

} // namespace Hollowpine::Multiplication::App::UI::CustomMode
