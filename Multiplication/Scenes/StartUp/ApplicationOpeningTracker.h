#pragma once
// How many times the application has been started: a plain int preference that grows
// by one at every start (a level stage sets it back to 0).
namespace Hollowpine::Multiplication::Scenes::StartUp {

class ApplicationOpeningTracker {
  public:
    static constexpr const char* NumberOfOpeningsSettingKeyName = "App.NumberOfOpenings";

    [[nodiscard]] static int NumberOfOpenings();
    static void SetNumberOfOpenings(int value);
    // Once per run, right after the first scene has loaded: counts this start.
    static void InitializeOnLoad();
};

} // namespace Hollowpine::Multiplication::Scenes::StartUp
