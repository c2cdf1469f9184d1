#pragma once
// Says a line when the object it sits on is shown (a page of the story, a stage of a
// level, a panel a timeline brings up) and stops it when the object goes away before the
// line is over, moving the speaker's mouth if it is given one.
#include "Engine/Core/Component.h"
#include "Infrastructure/Characters/LipSync/Mouth.h"

#include <functional>
#include <memory>
#include <string>

namespace Hollowpine::Infrastructure::Audio {

class SpeakOnEnable : public Engine::Component {
  public:
    // Editor fields: the line (its context, "Shell.IntroPage1") and who says it.
    std::string line;
    std::weak_ptr<Characters::LipSync::IMouth> mouth;
    // When set, the line is said only while it answers true (the read-aloud switch).
    std::function<bool()> when;

    static SpeakOnEnable& Add(Engine::SceneObject& object, std::string line,
                              std::weak_ptr<Characters::LipSync::IMouth> mouth = {});

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool started_ = false;
};

} // namespace Hollowpine::Infrastructure::Audio
