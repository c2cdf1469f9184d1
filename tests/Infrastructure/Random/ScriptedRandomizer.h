#pragma once
// A randomizer that answers from a script and records every call, installed as
// Randomizer::Current for the lifetime of the object.
#include "Infrastructure/Random/Randomizer.h"
#include "Infrastructure/Random/RandomizerContext.h"

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace Hollowpine::Tests {

struct RandomCall {
    bool oneArgument;
    int min;
    int maxExclusive;
    friend bool operator==(const RandomCall&, const RandomCall&) = default;
};

class ScriptedRandomizer final : public Infrastructure::IRandomizer {
public:
    // When the script runs out, draws answer with the lowest value of the range
    // (or fail, when strict).
    explicit ScriptedRandomizer(std::vector<int> script = {}, bool strict = true)
        : script(script.begin(), script.end()), strict(strict),
          context(Infrastructure::RandomizerContext::CreateFor(*this)) {
        Infrastructure::Randomizer::SetCurrent(*this);
    }

    int Range(int maxExclusive) override { return Next({true, 0, maxExclusive}); }
    int Range(int min, int maxExclusive) override { return Next({false, min, maxExclusive}); }

    void Push(int value) { script.push_back(value); }
    [[nodiscard]] const std::vector<RandomCall>& Calls() const { return calls; }
    [[nodiscard]] bool ScriptUsedUp() const { return script.empty(); }

private:
    int Next(RandomCall call) {
        calls.push_back(call);
        if (script.empty()) {
            if (strict) throw std::logic_error("the randomizer script ran out");
            return call.min;
        }
        const int value = script.front();
        script.pop_front();
        if (value < call.min || value >= call.maxExclusive)
            throw std::logic_error("scripted value " + std::to_string(value) + " is outside [" +
                                   std::to_string(call.min) + ", " + std::to_string(call.maxExclusive) + ")");
        return value;
    }

    std::deque<int> script;
    std::vector<RandomCall> calls;
    bool strict;
    Infrastructure::RandomizerContext context;
};

} // namespace Hollowpine::Tests
