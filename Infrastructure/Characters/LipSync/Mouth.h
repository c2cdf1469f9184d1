#pragma once
// What a speaking line moves: a character's mouth, told which of the nine shapes to show.
// The koala figure of the user interface has one (Multiplication/UI/KoalaMouth); a skeleton
// would set its mouth slot's attachment instead.
#include "Infrastructure/Characters/LipSync/MouthShape.h"

namespace Hollowpine::Infrastructure::Characters::LipSync {

class IMouth {
  public:
    virtual ~IMouth() = default;
    virtual void SetMouthShape(MouthShape shape) = 0;
};

} // namespace Hollowpine::Infrastructure::Characters::LipSync
