#pragma once
// An empty marker: the tick of one entry in a list of sections, found by its type.
#include "Engine/Core/Component.h"

namespace Hollowpine::Multiplication::Scenes::PhotoAlbum {

class ItemsListCheckbox : public Engine::Component {};

} // namespace Hollowpine::Multiplication::Scenes::PhotoAlbum
