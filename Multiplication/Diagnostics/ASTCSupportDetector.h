#pragma once
// Asks the platform's graphics detector, once on its first frame, whether ASTC texture
// compression is supported, and reports the answer to the workflow log. A platform
// without such a detector (this desktop build has none) makes the check log its failure
// once and go no further.
#include "Engine/Core/Component.h"

#include <functional>
#include <memory>

namespace Hollowpine::Multiplication::Diagnostics {

class IGraphicApiDetector {
  public:
    virtual ~IGraphicApiDetector() = default;
    // Calls onDetectComplete with the answer, at once or later.
    virtual void DetectGraphicApi(std::function<void(bool supportsAEP)> onDetectComplete) = 0;
};

class ASTCSupportDetector : public Engine::Component {
  public:
    // The platform's detector; none on a desktop.
    static void UseDetector(std::shared_ptr<IGraphicApiDetector> detector);
    static void RequestASTCSupportDetection(std::function<void(bool)> callback);

  protected:
    void Start() override;
};

} // namespace Hollowpine::Multiplication::Diagnostics
