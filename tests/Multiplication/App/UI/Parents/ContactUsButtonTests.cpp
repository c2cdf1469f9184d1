/*
 * Checks which mailto address the contact button hands to the system and which recipients it
 * refuses. The fixture replaces the opener's launch callback with one that records its arguments,
 * so the tests compare the finished link and start no mail program.
 */
#include "Engine/Services/UrlOpener.h"
#include "Multiplication/App/UI/Parents/ContactUsButton.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Hollowpine::Multiplication::App::UI::Parents {
namespace {

class ContactUsMailTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The callback captures this and is handed to a static setter, so TearDown has to clear it
        // before the fixture is destroyed.
        Engine::UrlOpener::SetSpawn([this](const std::string&, const std::vector<std::string>& arguments) {
            // The arguments of every launch go into one list, so comparing it with a one-element
            // vector also proves that nothing else was passed.
            opened.insert(opened.end(), arguments.begin(), arguments.end());
            return true;
        });
    }
    void TearDown() override { Engine::UrlOpener::SetSpawn(nullptr); }
    std::vector<std::string> opened;
};

TEST_F(ContactUsMailTest, TheSubjectIsEscapedWithSpacesAsPercent20AndTheEmptyBodyLeftOut) {
    EXPECT_EQ(ContactUsButton::EscapeUrl("Tables + more [1b2c]"), "Tables%20%2B%20more%20%5B1b2c%5D");
    ASSERT_TRUE(ContactUsButton::SendEmail("help@hollowpine.example",
                                           "Hollowpine Tables [0f8fad5b-d9cb-469f-a165-70867728950e]", ""));
    EXPECT_EQ(opened, std::vector<std::string>{"mailto:help@hollowpine.example?subject=Hollowpine%20Tables%20%5B"
                                               "0f8fad5b-d9cb-469f-a165-70867728950e%5D"});
}

TEST_F(ContactUsMailTest, AnAddressThatIsNoMailAddressOpensNothing) {
    EXPECT_FALSE(ContactUsButton::SendEmail("", "Subject", ""));
    EXPECT_FALSE(ContactUsButton::SendEmail("a@b.example;rm", "Subject", ""));
    EXPECT_FALSE(ContactUsButton::SendEmail("help@hollowpine.example?attach=/etc/passwd", "Subject", ""));
    EXPECT_FALSE(ContactUsButton::SendEmail("help@hollowpine.example?cc=other@evil.example", "Subject", ""));
    EXPECT_TRUE(opened.empty());
}

} // namespace
} // namespace Hollowpine::Multiplication::App::UI::Parents
