#pragma once
// The value of a stream that only says "it happened" (clicks, resets, frames).

namespace Engine {

struct Unit {
    friend constexpr bool operator==(Unit, Unit) { return true; }
};

} // namespace Engine
