#pragma once
// Empty markers by which the layouts of the new-facts view are found: a row of the
// layout for several facts, a column of the single-fact layout, and an item that
// shows one fact.
#include "Engine/Core/Component.h"

namespace Hollowpine::Multiplication::App::Statistics {

class NewProblemRow : public Engine::Component {};
class NewProblemColumn : public Engine::Component {};
class NewProblemItem : public Engine::Component {};

} // namespace Hollowpine::Multiplication::App::Statistics
