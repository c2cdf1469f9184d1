#pragma once
// The parents' button that prints the report: each click writes the report of today to
// the Documents folder (see DefaultReportPath) and says where it went, or that it could
// not be written. The printing runs beside the frame loop; the button waits meanwhile.
#include "Engine/Async/Task.h"
#include "Engine/Core/Object.h"
#include "Infrastructure/ReactiveBaseComponent.h"

#include <filesystem>
#include <functional>

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace Hollowpine::Multiplication::App::Statistics {

class PrintReportButton : public Infrastructure::ReactiveBaseComponent {
  public:
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Text> note;
    // Where a click saves (tests give a folder of their own).
    std::function<std::filesystem::path()> target;

    // Prints once; the note tells the outcome.
    Engine::Task<void> PrintAsync();

  protected:
    void OnActivate() override;
};

} // namespace Hollowpine::Multiplication::App::Statistics
