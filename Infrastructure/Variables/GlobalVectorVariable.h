/*
 * Makes a shared three-component vector asset whose InitialValue defaults to Vector3{}.
 */
#pragma once
#include "Infrastructure/Variables/GlobalVariable.h"
#include "Engine/Core/Math.h"

namespace Hollowpine::Infrastructure::Variables {

class GlobalVectorVariable : public GlobalVariable<Engine::Vector3> {};

} // namespace Hollowpine::Infrastructure::Variables
