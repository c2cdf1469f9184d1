#pragma once
// Texts that belong together (the labels of one row of buttons) end at one size: every
// frame, the smallest size any of them was fitted to becomes the largest size of all.
// A change of language gives every field its own largest size back first, so that
// short English labels do not stay at the size long German ones needed.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/Text.h"

#include <vector>

namespace Hollowpine::Multiplication::Localization {

class MinFontSizeContraint : public Engine::Component {
  public:
    std::vector<Engine::Ref<Engine::Text>> textFields;

  protected:
    // Fails with an invalid-operation error without a text field.
    void Start() override;
    void LateUpdate() override;

  private:
    std::vector<float> authoredMaxima;
};

} // namespace Hollowpine::Multiplication::Localization
