/*
 * Marks the object persistent in Start(), not yet in Awake().
 */
#include "Infrastructure/PersistentAcrossScenesComponent.h"

namespace Hollowpine::Infrastructure {

void PersistentAcrossScenesComponent::Start() { GetSceneObject().MarkPersistent(); }

} // namespace Hollowpine::Infrastructure
