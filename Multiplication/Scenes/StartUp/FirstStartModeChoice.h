#pragma once
// Whether the game mode has been chosen since the game was installed: the mode question
// comes once, at the first start, and again at later starts only while it has not been
// answered. A missing value reads as chosen (a game that was already played before this
// flag existed asks nothing).
namespace Hollowpine::Multiplication::Scenes::StartUp {

class FirstStartModeChoice {
  public:
    static constexpr const char* WasShownAtAppStartupKey = "Workflow.ModeSelection.WasShownAtAppStartup";

    [[nodiscard]] static bool WasShownAtAppStartup();
    static void SetWasShownAtAppStartup(bool value);
};

} // namespace Hollowpine::Multiplication::Scenes::StartUp
