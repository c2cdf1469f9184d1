#pragma once
// Shows the new facts of a lesson: one layout for a single fact, another with a row per
// fact. An item shows its fact through the texts under "TextLayout" (the operands, the
// sign, "=" and the answer). A square such as 7 × 7 has its own title and takes one item.
// With Eastern Arabic digits the shown layout is mirrored, its texts kept readable.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Infrastructure/State.h"

#include <array>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Hollowpine::Multiplication::App::Statistics {

class NewProblems : public Engine::Component {
  public:
    // first operand, second operand, answer
    using Fact = std::array<int, 3>;

    // Editor fields.
    bool isActive = true;
    Engine::Ref<Infrastructure::State> rememberNewFactsTitle;
    Engine::Ref<Infrastructure::State> rememberNewFactTitle;
    std::vector<Fact> problems;
    Engine::Ref<Engine::SceneObject> newProblemsLayout;
    Engine::Ref<Engine::SceneObject> newOneProblemLayout;

    // Writes the fact on the item's texts.
    static void ShowFact(Engine::SceneObject& item, const Fact& fact);

  protected:
    void Start() override;

  private:
    void ShowOne(Engine::SceneObject& layout);
    void ShowSeveral(Engine::SceneObject& layout);
    static void MirrorForEastArabicNumbers(Engine::SceneObject& layout);
};

} // namespace Hollowpine::Multiplication::App::Statistics
