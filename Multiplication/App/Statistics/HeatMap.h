#pragma once
// The heat map of the 13 × 13 facts and the short list of facts to practise, filled from
// the current answer history on every activation (see FactsOverview).
#include "Engine/Core/Object.h"
#include "Infrastructure/BaseComponent.h"
#include "Multiplication/App/Statistics/FactsOverview.h"

#include <string>
#include <vector>

namespace Engine {
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace Hollowpine::Multiplication::App::Statistics {

class HeatMap : public Infrastructure::BaseComponent {
  public:
    // Editor fields: cell m1 × 13 + m2 and its label; the practice rows, weakest first;
    // what is shown while there is nothing to practise.
    std::vector<Engine::Ref<Engine::Image>> cells;
    std::vector<Engine::Ref<Engine::Text>> labels;
    std::vector<Engine::Ref<Engine::Text>> practiseRows;
    Engine::Ref<Engine::SceneObject> nothingToPractise;
    Engine::Color emptyCellColour = Engine::Color::White();

    // "7 × 8 = 56".
    [[nodiscard]] static std::string FactText(int multiplier1, int multiplier2);
    void Show(const FactsOverview& overview);

  protected:
    void OnActivate() override;
    void OnDeactivate() override {}
};

} // namespace Hollowpine::Multiplication::App::Statistics
