#pragma once
// The reward of a right answer, given at once and beside the task's own timing: the
// control that answered turns green for a moment (a green copy of it, label and all,
// lies over it, grows a little and fades, while the panel already moves on to the next
// task) and stars burst out of it.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine {
class Image;
class SceneObject;
class Text;
} // namespace Engine
namespace Hollowpine::Multiplication::UI {
class SparkleBurst;
}

namespace Hollowpine::Multiplication::App::TaskPanel {

class AnswerFeedback : public Engine::Component {
  public:
    // Editor fields: the green face with its label, and the stars. The face lies under
    // this object, whose rectangle fills the canvas.
    Engine::Ref<Engine::Image> highlight;
    Engine::Ref<Engine::Text> highlightLabel;
    Engine::Ref<UI::SparkleBurst> sparkles;
    // Unscaled seconds: fully shown, then fading out.
    float holdSeconds = 0.35f;
    float fadeSeconds = 0.35f;
    float growth = 0.12f;

    // Turns the control green and bursts the stars out of it.
    void Play(const Engine::SceneObject& control);
    [[nodiscard]] bool IsPlaying() const { return playing; }

  protected:
    void Update() override;

  private:
    void Apply(float elapsedSeconds);
    float elapsed = 0.0f;
    bool playing = false;
};

} // namespace Hollowpine::Multiplication::App::TaskPanel
