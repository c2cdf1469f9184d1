/*
 * Supplies the parts of Singleton that don't depend on its type: a short type name for the scene
 * object, and the end-of-run hook.
 */
#include "Infrastructure/Singleton.h"

#include "Engine/Core/Application.h"

#include <cstdlib>
#include <cxxabi.h>

namespace Hollowpine::Infrastructure::SingletonDetail {

std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates its result with malloc; name already holds a copy, and freeing null
    // is harmless.
    std::free(demangled);
    // Cut at the last "::" outside template arguments.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // Depth keeps "A::Box<B::C>" from being cut inside the brackets, so it gives "Box<B::C>".
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

void OnRunEnd(void (*forget)()) { Engine::Application::AddTeardownHook(forget); }

} // namespace Hollowpine::Infrastructure::SingletonDetail
