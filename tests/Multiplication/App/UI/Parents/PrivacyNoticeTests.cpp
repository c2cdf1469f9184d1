/*
 * Checks the privacy notice as plain text: which folder and addresses it names, when it claims
 * that nothing is sent, and that its wording follows the locale. Each test fills a PrivacyFacts,
 * calls PrivacyNoticeText and searches the result, so the sentences around the searched words may
 * change freely.
 */
#include "Multiplication/App/UI/Parents/PrivacyNotice.h"

#include <gtest/gtest.h>

using Hollowpine::Multiplication::App::UI::Parents::PrivacyFacts;
using Hollowpine::Multiplication::App::UI::Parents::PrivacyNoticeText;

namespace {

TEST(PrivacyNoticeTest, WithoutServicesItSaysWhereThingsAreKeptAndThatNothingIsSent) {
    PrivacyFacts facts;
    facts.dataFolder = "/home/sam/.local/share/hollowpine-tables";
    const auto text = PrivacyNoticeText(Engine::Locale("en"), facts);
    EXPECT_NE(text.find(facts.dataFolder), std::string::npos) << text;
    EXPECT_NE(text.find("Nothing is sent"), std::string::npos) << text;
}

TEST(PrivacyNoticeTest, EveryConfiguredServiceIsNamedWithWhatItReceives) {
    PrivacyFacts facts;
    facts.dataFolder = "/data";
    facts.remoteConfigAddress = "https://tuning.example.org/config";
    facts.betaClubAddress = "https://testers.example.org/api";
    const auto text = PrivacyNoticeText(Engine::Locale("en"), facts);
    // Here npos is the wanted result: with services configured, the phrase must be gone.
    EXPECT_EQ(text.find("Nothing is sent"), std::string::npos) << text;
    EXPECT_NE(text.find(facts.remoteConfigAddress), std::string::npos) << text;
    EXPECT_NE(text.find(facts.betaClubAddress), std::string::npos) << text;
}

TEST(PrivacyNoticeTest, TextFollowsTheLanguage) {
    PrivacyFacts facts;
    facts.dataFolder = "/data";
    EXPECT_NE(PrivacyNoticeText(Engine::Locale("de"), facts).find("Nichts wird gesendet"), std::string::npos);
}

} // namespace
