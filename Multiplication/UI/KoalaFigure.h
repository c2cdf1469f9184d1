#pragma once
// The koala put together from its parts (Content/Art/koala: the pictures and parts.json,
// which gives each part's size, its pivot and where that pivot sits on its parent), as
// pictures of the user interface. Parts that share a slot replace each other: the
// figure shows the open eyes and the resting mouth, blinks now and then, and any other
// shape of a slot can be shown instead.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Hollowpine::Multiplication::UI {

struct KoalaPart {
    std::string name;
    std::string picture;
    std::string slot;
    std::string parent;    // empty for the root (the body)
    Engine::Vector2 size;  // pixels of the picture
    Engine::Vector2 pivot; // from the picture's top left, y down
    Engine::Vector2 at;    // where the pivot sits on the parent's picture
};

class KoalaFigure : public Engine::Component {
  public:
    static constexpr const char* Resource = "Art/koala/parts";

    // The parts of the content folder, back to front; none (and one error naming the
    // file) when parts.json cannot be read.
    [[nodiscard]] static const std::vector<KoalaPart>& Parts();
    // Each part's top left corner in the pixels of the whole figure, whose top left
    // corner is (0, 0); and the figure's size.
    struct Layout {
        std::map<std::string, Engine::Vector2> topLeft;
        Engine::Vector2 size;
    };
    [[nodiscard]] static Layout LayOut(const std::vector<KoalaPart>& parts);

    // Builds the figure under `parent`: an object `name` centred at `position`, `height`
    // canvas units tall, with one picture per part.
    static KoalaFigure& Build(Engine::SceneObject& parent, const std::string& name, Engine::Vector2 position,
                              float height);

    // Editor fields: the blink, in unscaled seconds.
    bool blinks = true;
    float blinkEverySeconds = 3.7f;
    float blinkSeconds = 0.14f;

    // Shows that part of its slot and hides the others of the slot; false for an unknown part.
    bool Show(std::string_view partName);
    // The part shown in a slot now ("eyes", "mouth"); empty when none is.
    [[nodiscard]] std::string Shown(std::string_view slot) const;
    [[nodiscard]] Engine::SceneObject* Part(std::string_view name) const;

  protected:
    void Update() override;

  private:
    struct Built {
        std::string slot;
        Engine::Ref<Engine::SceneObject> object;
    };
    std::map<std::string, Built, std::less<>> parts;
    float blinkClock = 0.0f;
};

} // namespace Hollowpine::Multiplication::UI
