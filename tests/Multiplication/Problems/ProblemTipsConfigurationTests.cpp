#include "Engine/Core/Exceptions.h"
#include "Multiplication/App/Problems/MultiplicationProblemTypeHelper.h"
#include "Multiplication/Problems/Configuration/ProblemTipsConfiguration.h"

#include <gtest/gtest.h>

#include <map>

namespace Hollowpine::Tests {
namespace {

using namespace Multiplication::Problems::Configuration;
using Multiplication::App::Problems::MultiplicationProblemType;

TEST(ProblemTipsConfiguration, ReturnsEachTipsTextForItsKey) {
    const ProblemTipsConfiguration tips({{0, LocalizedText{"t0", "zero"}}, {1, LocalizedText{"t1", "one"}},
                                         {10, LocalizedText{"t10", "ten"}}, {11, LocalizedText{"t11", "eleven"}},
                                         {-1, LocalizedText{"td", "other"}}});
    const std::map<int, std::string> expected{{0, "zero"}, {1, "one"}, {10, "ten"}, {11, "eleven"}, {-1, "other"}};
    for (const auto& [key, text] : expected) EXPECT_EQ(tips.GetTipValue(key), text);
}

TEST(ProblemTipsConfiguration, AnEmptyConfigurationOnlyAnswersTheDefaultKey) {
    const ProblemTipsConfiguration tips;
    EXPECT_EQ(tips.GetTipValue(-1), "");
    for (const int key : {0, 1, 10, 11}) EXPECT_THROW((void)tips.GetTipValue(key), Engine::InvalidOperationException);
}

TEST(ProblemTipsConfiguration, AMissingOrDoubledKeyFails) {
    const ProblemTipsConfiguration tips({{0, LocalizedText{"a", "a"}}, {0, LocalizedText{"b", "b"}}, {1, std::nullopt}});
    EXPECT_THROW((void)tips.GetTipValue(0), Engine::InvalidOperationException);
    EXPECT_THROW((void)tips.GetTipValue(10), Engine::InvalidOperationException);
    EXPECT_EQ(tips.GetTipValue(1), "") << "a tip without text reads as empty";
}

TEST(ProblemTipsConfiguration, TheLocaleLookupWinsOverEnglish) {
    const ProblemTipsConfiguration tips({{11, LocalizedText{"ProblemTips.Eleven", "english"}}});
    const LocalizedTextLookup german = [](const std::string& entry) -> std::optional<std::string> {
        if (entry == "ProblemTips.Eleven") return "deutsch";
        return std::nullopt;
    };
    const LocalizedTextLookup empty = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
    EXPECT_EQ(tips.GetTipValue(11, german), "deutsch");
    EXPECT_EQ(tips.GetTipValue(11, empty), "english");
}

TEST(ProblemTipsConfiguration, TheGamesTipsCoverEveryKindOfFactOnce) {
    const auto tips = ProblemTipsConfiguration::CreateDefault();
    std::set<std::string> texts;
    for (const auto type : {MultiplicationProblemType::ZERO, MultiplicationProblemType::ONE, MultiplicationProblemType::TEN,
                            MultiplicationProblemType::ELEVEN, MultiplicationProblemType::DEFAULT}) {
        const auto text = tips.GetTipValue(ProblemTipsConfiguration::KeyFor(type));
        EXPECT_FALSE(text.empty());
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), 5u);
    EXPECT_EQ(ProblemTipsConfiguration::KeyFor(MultiplicationProblemType::TEN), 10);
    EXPECT_EQ(ProblemTipsConfiguration::KeyFor(MultiplicationProblemType::DEFAULT), -1);
}

} // namespace
} // namespace Hollowpine::Tests
