// Feeds arbitrary text to the two short-text parsers of the level configuration: the
// fixed task ("7x8!") and the level id ("2.3"). Either parses or fails with a format
// error; a parsed value must print back as a text that parses to the same value.
#include "Engine/Core/Exceptions.h"
#include "Multiplication/App/Problems/Configuration/LevelDescriptor.h"
#include "Multiplication/App/Problems/PredefinedProblem.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using Hollowpine::Multiplication::App::Problems::PredefinedProblem;
using Hollowpine::Multiplication::App::Problems::Configuration::LevelDescriptor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto problem = PredefinedProblem::Parse(text, size % 2 == 0);
        if (problem.Multiplier1() < 0 || problem.Multiplier2() < 0) std::abort();
        const auto again = PredefinedProblem::Parse(problem.ToString(), problem.Required());
        if (again.Multiplier1() != problem.Multiplier1() || again.Multiplier2() != problem.Multiplier2()) std::abort();
    } catch (const Engine::FormatException&) {
    }
    try {
        const auto level = LevelDescriptor::Parse(text);
        if (level.SectionId() < 0 || level.LevelId() < 0) std::abort();
        if (!(LevelDescriptor::Parse(level.ToString()) == level)) std::abort();
    } catch (const Engine::FormatException&) {
    }
    return 0;
}
