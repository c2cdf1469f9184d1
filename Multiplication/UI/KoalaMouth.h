#pragma once
// The koala figure's mouth as a speaking line moves it: each mouth shape shows the figure's
// picture of that shape (mouth_A .. mouth_H, mouth_X at rest). Added beside the figure; a
// skeleton koala would set its mouth slot instead, behind the same interface.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Infrastructure/Characters/LipSync/Mouth.h"

#include <memory>

namespace Hollowpine::Multiplication::UI {

class KoalaFigure;

class KoalaMouth final : public Engine::Component, public Infrastructure::Characters::LipSync::IMouth {
  public:
    // The mouth of a figure, added to its object once.
    [[nodiscard]] static std::shared_ptr<KoalaMouth> Of(KoalaFigure& figure);

    void SetMouthShape(Infrastructure::Characters::LipSync::MouthShape shape) override;

  private:
    Engine::Ref<KoalaFigure> figure_;
};

} // namespace Hollowpine::Multiplication::UI
