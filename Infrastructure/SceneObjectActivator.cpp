/*
 * Turns the referenced object on at activation; an empty reference is skipped.
 */
#include "Infrastructure/SceneObjectActivator.h"

namespace Hollowpine::Infrastructure {

void SceneObjectActivator::OnActivate() {
    if (auto* object = objectToActivate.Get()) object->SetActive(true);
}

} // namespace Hollowpine::Infrastructure
