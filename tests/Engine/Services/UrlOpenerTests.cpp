/*
 * Checks which addresses UrlOpener hands to the program xdg-open, and in what form, without
 * starting it. The fixture puts a recorder in place of the spawn function and counts log lines, so
 * each outcome can be read from started and logLines. One table runs IsAllowed and Open over the
 * same addresses, and the tests after it cover the building of mail addresses and a program that
 * fails to start. The recorder and the log listener are set on the classes, not on an object, so
 * every test must take them out again.
 */
#include "Engine/Services/UrlOpener.h"

#include "Engine/Core/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::UrlOpener;

struct Started {
    std::string program;
    std::vector<std::string> arguments;
};

class UrlOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Log::SetConsoleEnabled(false);
        // Returning true tells UrlOpener that the program has started, so Open can report success
        // while the call is merely stored.
        UrlOpener::SetSpawn([this](const std::string& program, const std::vector<std::string>& arguments) {
            started.push_back({program, arguments});
            return true;
        });
        listener = Engine::Log::AddListener([this](const Engine::LogLine&) { ++logLines; });
    }
    void TearDown() override {
        // Both lambdas hold a pointer to this fixture. Left in place, they would write to a
        // destroyed object as soon as a later test logged a line or opened an address.
        Engine::Log::RemoveListener(listener);
        UrlOpener::SetSpawn(nullptr);
    }
    std::vector<Started> started;
    int logLines = 0;
    Engine::Log::ListenerId listener{};
};

struct UrlCase {
    const char* name;
    std::string url;
    // The expected answer of IsAllowed and of Open alike: the two must agree on each address.
    bool allowed;
};

// GoogleTest calls this to show the parameter, so a failure prints the short name and not the raw
// bytes of the struct.
void PrintTo(const UrlCase& c, std::ostream* out) { *out << c.name; }

class UrlTableTest : public UrlOpenerTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(UrlTableTest, OpensOnlySafeHttpsAndMailtoAddressesAsOneArgument) {
    const UrlCase& c = GetParam();
    EXPECT_EQ(UrlOpener::IsAllowed(c.url), c.allowed);
    EXPECT_EQ(UrlOpener::Open(c.url), c.allowed);
    if (c.allowed) {
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].program, "xdg-open");
        // The address must arrive unchanged and as a single argument, with no options before it
        // and no splitting at special characters.
        EXPECT_EQ(started[0].arguments, std::vector<std::string>{c.url});
        EXPECT_EQ(logLines, 0);
    } else {
        EXPECT_TRUE(started.empty());
        // The count covers both calls above, so a refused address leaves one line in the log and
        // not one for each call.
        EXPECT_EQ(logLines, 1);
    }
}

// Many rows differ from an accepted one in a single point, which shows what decides.
// "?lang=de#top" passes, while "?lang=de&x=1#top" fails for its ampersand. An upper-case scheme
// passes, so case does not matter there. "%G1" and "%4" fail because an escape needs two hex
// digits. TooLong has 20 characters before the 2100 letters, 2120 in all.
INSTANTIATE_TEST_SUITE_P(
    Urls, UrlTableTest,
    ::testing::Values(
        UrlCase{"HttpsPage", "https://hollowpine.example/tables/privacy", true},
        UrlCase{"HttpsQueryAndFragment", "https://example.org/a/b?lang=de&x=1#top", false},
        UrlCase{"HttpsQueryWithoutAmpersand", "https://example.org/a/b?lang=de#top", true},
        UrlCase{"HttpsPortAndEscape", "https://example.org:8443/caf%C3%A9", true},
        UrlCase{"UpperCaseScheme", "HTTPS://example.org/", true},
        UrlCase{"MailWithSubject", "mailto:help@hollowpine.example?subject=Tables%20%5Babc%5D", true},
        UrlCase{"PlainMail", "mailto:first.last+tables@mail.example.org", true},
        UrlCase{"HttpRefused", "http://example.org/", false},
        UrlCase{"FileRefused", "file:///etc/passwd", false},
        UrlCase{"JavascriptRefused", "javascript:alert(1)", false},
        UrlCase{"NoScheme", "example.org", false},
        UrlCase{"Empty", "", false},
        UrlCase{"Space", "https://example.org/a b", false},
        UrlCase{"Newline", "https://example.org/\nrm", false},
        UrlCase{"Tab", "https://example.org/\tx", false},
        UrlCase{"Semicolon", "https://example.org/;reboot", false},
        UrlCase{"Pipe", "https://example.org/|sh", false},
        UrlCase{"Brackets", "https://example.org/(x)", false},
        UrlCase{"Glob", "https://example.org/*", false},
        UrlCase{"Dollar", "https://example.org/$(id)", false},
        UrlCase{"Backtick", "https://example.org/`id`", false},
        UrlCase{"Angles", "https://example.org/<x>", false},
        UrlCase{"DoubleQuote", "https://example.org/\"x", false},
        UrlCase{"SingleQuote", "https://example.org/'x", false},
        UrlCase{"Backslash", "https://example.org\\@evil.example", false},
        UrlCase{"NonAscii", "https://ex\xC3\xA4mple.org/", false},
        UrlCase{"UserBeforeHost", "https://user@example.org/", false},
        UrlCase{"NoHost", "https:///path", false},
        UrlCase{"NoSlashes", "https:example.org", false},
        UrlCase{"BadHostLabel", "https://-example.org/", false},
        UrlCase{"EmptyLabel", "https://example..org/", false},
        UrlCase{"BadPort", "https://example.org:80a/", false},
        UrlCase{"BrokenEscape", "https://example.org/%G1", false},
        UrlCase{"CutEscape", "https://example.org/%4", false},
        UrlCase{"MailWithoutAt", "mailto:nobody", false},
        UrlCase{"MailTwoAddresses", "mailto:a@b.example@c.example", false},
        UrlCase{"MailWithoutDomainDot", "mailto:a@localhost", false},
        UrlCase{"MailAmpersandBody", "mailto:a@b.example?subject=x&body=y", false},
        UrlCase{"MailAttachment", "mailto:a@b.example?attach=/etc/passwd", false},
        UrlCase{"MailAttachmentBeforeSubject", "mailto:a@b.example?attach=/etc/passwd?subject=Hi", false},
        UrlCase{"MailSubjectWithAnotherQuery", "mailto:a@b.example?subject=Hi?attach=/etc/passwd", false},
        UrlCase{"MailCarbonCopy", "mailto:a@b.example?cc=c@d.example", false},
        UrlCase{"TooLong", "https://example.org/" + std::string(2100, 'a'), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UrlOpenerTest, AMailAddressIsCheckedAloneAndGetsOnlyTheSubjectTheGameWrites) {
    // The subject is escaped before it is added: the space becomes %20, & becomes %26 and ?
    // becomes %3F, so none of them can begin another field.
    EXPECT_EQ(UrlOpener::MailtoUrl("help@hollowpine.example", "Tables & more?"),
              "mailto:help@hollowpine.example?subject=Tables%20%26%20more%3F");
    // With no subject the "?subject=" part is left out too.
    EXPECT_EQ(UrlOpener::MailtoUrl("help@hollowpine.example", ""), "mailto:help@hollowpine.example");
    // An address is judged more strictly than a full mailto URL, where a subject may follow. Here
    // even "?subject=x" is refused, since the subject has its own parameter. A comma would add a
    // second recipient.
    for (const char* address : {"help@hollowpine.example?attach=/etc/passwd", "help@hollowpine.example?subject=x",
                                "a@b.example,c@d.example", "help@hollowpine.example#x", "", "@b.example"}) {
        EXPECT_FALSE(UrlOpener::IsMailAddress(address)) << address;
        EXPECT_EQ(UrlOpener::MailtoUrl(address, "Hi"), "") << address;
        EXPECT_FALSE(UrlOpener::OpenMail(address, "Hi")) << address;
    }
    // Checked before the accepted call, so that the single entry expected below can come from that
    // call alone.
    EXPECT_TRUE(started.empty());
    ASSERT_TRUE(UrlOpener::OpenMail("help@hollowpine.example", "Hi"));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].arguments, std::vector<std::string>{"mailto:help@hollowpine.example?subject=Hi"});
}

TEST_F(UrlOpenerTest, AProgramThatCannotStartIsReportedAsNotOpened) {
    // Replaces the fixture's recorder for this test. The address has an accepted form, so the
    // false from Open stems from the failed start and not from a refusal.
    UrlOpener::SetSpawn([](const std::string&, const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(UrlOpener::Open("https://example.org/"));
}

} // namespace
