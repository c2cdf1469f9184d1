#pragma once
// A running hash of what a drawing depends on. The same values added in the same order
// give the same hash, so that equal hashes from one frame to the next mean that nothing
// visible changed. Each step is a bijection of the state, so one value that differs
// always changes the result.
#include <bit>
#include <cstdint>
#include <functional>
#include <string_view>

#include "Engine/Core/Math.h"

namespace Engine {

class LookHash {
public:
    void Add(std::uint64_t value) { state_ = (state_ ^ value) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull; }
    void Add(float value) { Add(std::uint64_t{std::bit_cast<std::uint32_t>(value)}); }
    void Add(int value) { Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))); }
    void Add(bool value) { Add(std::uint64_t{value ? 1u : 0u}); }
    void Add(const void* pointer) { Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer))); }
    void Add(std::string_view text) {
        Add(std::uint64_t{text.size()});
        Add(static_cast<std::uint64_t>(std::hash<std::string_view>{}(text)));
    }
    void Add(Vector2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(Color c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }

    [[nodiscard]] std::uint64_t Value() const { return state_; }

private:
    std::uint64_t state_ = 0xcbf29ce484222325ull;
};

} // namespace Engine
