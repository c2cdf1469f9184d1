/*
 * Marks the object persistent already in Awake(), without waiting for Start().
 */
#include "Infrastructure/KeepAlive.h"

namespace Hollowpine::Infrastructure {

void KeepAlive::Awake() { GetSceneObject().MarkPersistent(); }

} // namespace Hollowpine::Infrastructure
