/*
 * Numbers objects from one atomic counter starting at 1, so objects made on different threads get
 * different ids.
 */
#include "Engine/Core/Object.h"

#include <atomic>

namespace Engine {
namespace {
std::atomic<std::uint64_t> nextInstanceId{1};
}

Object::Object() : instanceId_(nextInstanceId++) {}
Object::Object(std::string name) : name_(std::move(name)), instanceId_(nextInstanceId++) {}
Object::~Object() = default;

} // namespace Engine
