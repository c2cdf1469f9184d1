// Feeds arbitrary text to the level configuration loader as the resource of every
// game mode, then draws the tasks of every action it describes. A configuration may
// be refused with a format error; anything else that escapes is a finding, and so is
// an answer to a task outside the tables that reaches the answer history.
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Multiplication/App/Problems/Configuration/SectionConfigurationLoader.h"
#include "Multiplication/App/Problems/ICustomModeChoice.h"
#include "Multiplication/App/Problems/ProblemSource.h"
#include "Multiplication/Player/PlayerStatistics.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Hollowpine::Multiplication;
using namespace Hollowpine::Multiplication::App::Problems;
using namespace Hollowpine::Multiplication::App::Problems::Configuration;

class Choice final : public ICustomModeChoice {
public:
    [[nodiscard]] const std::vector<int>& Operand1Values() const override { return first; }
    [[nodiscard]] const std::vector<int>& Operand2Values() const override { return second; }
    [[nodiscard]] bool SwipeOperands() const override { return true; }
    std::vector<int> first{2, 3, 7};
    std::vector<int> second{0, 9, 12};
};

// Enough to reach every generator without letting a huge configuration stall the run.
constexpr int MaximumActionsDrawn = 64;

void DrawEverything(const ISectionConfiguration& configuration) {
    auto statistics = std::make_shared<Player::PlayerStatistics>(
        std::make_unique<Player::StatisticsData>(Player::StatisticsData::New()));
    int drawn = 0;
    for (int s = 0; s < configuration.NumberOfSections(); ++s) {
        // A section, level or action the configuration leaves out is refused by name
        // when asked for; the others still work.
        int levels = 0;
        try {
            levels = configuration.NumberOfLevelsFor(s);
        } catch (const Engine::Exception&) {
            continue;
        }
        for (int l = 0; l < levels; ++l) {
            int actions = 0;
            try {
                actions = configuration.NumberOfActionsFor(s, l);
            } catch (const Engine::Exception&) {
                continue;
            }
            for (int a = 0; a < actions; ++a) {
                if (++drawn > MaximumActionsDrawn) return;
                try {
                    const auto source = configuration.GetProblemsForAction(s, l, a, statistics);
                    // The configuration reader lets operands beyond the tables through
                    // (a "0x55" task); recording one must be refused, never written.
                    for (const auto& problem : source->Problems()) {
                        const bool inTables = problem.Multiplier1() >= 0 && problem.Multiplier1() <= 12 &&
                                              problem.Multiplier2() >= 0 && problem.Multiplier2() <= 12;
                        try {
                            statistics->MarkHistoryItemAsAnswered(problem.Multiplier1(), problem.Multiplier2());
                            if (!inTables) std::abort();
                        } catch (const Engine::ArgumentOutOfRangeException&) {
                            if (inTables) std::abort();
                        }
                    }
                } catch (const Engine::Exception&) {
                }
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetConsoleEnabled(false);
    Engine::Preferences::SetCurrent(std::make_shared<Engine::MemoryPreferenceStore>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Engine::Random::InitState(size);
    const auto choice = std::make_shared<Choice>();
    for (const auto mode : {GameMode::x10, GameMode::x12, GameMode::Custom}) {
        std::shared_ptr<ISectionConfiguration> configuration;
        try {
            configuration =
                SectionConfigurationLoader::LoadFor(mode, choice, [&text](const std::string&) { return text; });
        } catch (const Engine::Exception&) {
            continue;
        }
        DrawEverything(*configuration);
    }
    return 0;
}
