/*
 * Tests the request to join the beta testers against a real HTTP server on the local machine. Join
 * starts the request and keeps running frames until the worker thread's answer has reached the
 * task, then returns the outcome. Each test sets up the server's answer first, joins, and
 * afterwards compares the outcome with what the server recorded. Other tests look at the log and
 * the analytics events to see that the parent's address doesn't appear there.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Json/Json.h"
#include "Engine/Services/HttpClient.h"
#include "Multiplication/App/BetaClub/BetaTestersClubService.h"
#include "tests/Multiplication/Scenes/SceneTestWorld.h"

#include <httplib.h>

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace BetaClub = Hollowpine::Multiplication::App::BetaClub;
using BetaClub::JoinOutcome;

namespace {

// A testers' service on 127.0.0.1: answers POST /api/joinrequests with the status it is
// given, after an optional delay, or redirects elsewhere; keeps what it received.
class TestersServer {
  public:
    TestersServer() {
        // Accepts a POST to any path, so a wrong path is recorded and can be compared instead of
        // ending in a 404. The handler runs on a server thread.
        server_.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            {
                // The lock covers only the recording and is released before the delay, so a test
                // can read the counters while an answer is held back.
                std::lock_guard lock(mutex_);
                ++requests_;
                path_ = request.path;
                body_ = request.body;
                headers_ = request.headers;
            }
            if (delay.count() > 0) std::this_thread::sleep_for(delay);
            if (!redirectTo.empty()) {
                // Status 307 keeps the method and the body, so a client that followed it would
                // send the address on to the second server.
                response.set_redirect(redirectTo, 307);
                return;
            }
            response.status = status;
            response.set_content(answer, "application/json");
        });
        // The system picks a free port, so several servers can run at once, as the redirect test
        // needs.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // Listening blocks, hence the thread. The constructor waits until the server is running,
        // so Base() can be used at once and stop() never comes before the start.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~TestersServer() {
        // Stopping makes the listening call return. Only then can the thread be joined, and
        // destroying it unjoined would end the process.
        server_.stop();
        thread_.join();
    }
    [[nodiscard]] std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/api"; }
    [[nodiscard]] int Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    [[nodiscard]] std::string Body() const {
        std::lock_guard lock(mutex_);
        return body_;
    }
    [[nodiscard]] std::string Path() const {
        std::lock_guard lock(mutex_);
        return path_;
    }
    [[nodiscard]] std::string Header(const std::string& name) const {
        std::lock_guard lock(mutex_);
        // The header map ignores case, so a test may spell a name differently from the client.
        const auto found = headers_.find(name);
        return found == headers_.end() ? "(missing)" : found->second;
    }

    std::atomic<int> status{200};
    // This text, the delay and the redirect are read by the handler without a lock, so set them
    // before the first request.
    std::string answer = "{}";
    std::chrono::milliseconds delay{0};
    std::string redirectTo;

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    int requests_ = 0;
    std::string path_, body_;
    httplib::Headers headers_;
};

class BetaTestersClubServiceTest : public Hollowpine::Tests::SceneTestWorld {
  protected:
    // Sends one request with a fixed install id "6f0c" and locale "de", which the body test
    // expects to find again.
    JoinOutcome Join(const std::string& base, const std::string& email) {
        auto task = BetaClub::BetaTestersClubService::CreateRequestToJoin(api, base, email, "6f0c", "de");
        // The answer comes from the worker thread in real time; the frames are counted.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Frames are needed for the task to complete, and the short sleep gives the worker real
        // time. The deadline turns a hang into a failed test.
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
            app.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(task.IsCompleted());
        // Asks for the result only when there is one, since the check above records a failure but
        // doesn't stop the function.
        return task.IsCompleted() ? task.Result() : JoinOutcome::Failed;
    }
    // Declared before the api member, which is built from it. Members are initialized in this
    // order.
    std::shared_ptr<Engine::HttpClient> http = std::make_shared<Engine::HttpClient>();
    BetaClub::RestApiService api{http};
};

struct StatusCase {
    int status;
    JoinOutcome expected;
};

class JoinAnswerTest : public BetaTestersClubServiceTest, public ::testing::WithParamInterface<StatusCase> {};

// 204 is a success in HTTP terms but still counts as a failure here.
TEST_P(JoinAnswerTest, OnlyTwoHundredAndTwoHundredOneJoin) {
    TestersServer server;
    server.status = GetParam().status;
    EXPECT_EQ(Join(server.Base(), "parent@example.org"), GetParam().expected);
    EXPECT_EQ(server.Requests(), 1) << "one attempt, no retry";
    std::vector<std::string> submitted;
    // Collects the sources rather than counting events, so the comparison with one empty text
    // checks both that a single event was sent and that it holds no address.
    for (const auto& event : analytics->Named("Action"))
        if (*event.parameters.Find("action") == "JoinRequestSubmitted") submitted.push_back(*event.parameters.Find("source"));
    // A join is reported, without the address.
    EXPECT_EQ(submitted, GetParam().expected == JoinOutcome::Joined ? std::vector<std::string>{""} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Answers, JoinAnswerTest,
                         ::testing::Values(StatusCase{200, JoinOutcome::Joined}, StatusCase{201, JoinOutcome::Joined},
                                           StatusCase{204, JoinOutcome::Failed}, StatusCase{400, JoinOutcome::Failed},
                                           StatusCase{500, JoinOutcome::Failed}),
                         [](const auto& info) { return std::to_string(info.param.status); });

TEST_F(BetaTestersClubServiceTest, RequestCarriesTheBodyAndTheApplicationHeaders) {
    TestersServer server;
    ASSERT_EQ(Join(server.Base(), "parent@example.org"), JoinOutcome::Joined);
    EXPECT_EQ(server.Path(), "/api/joinrequests");
    // The Application field in the body is expected to be empty. The application is named in the
    // headers instead.
    EXPECT_EQ(server.Body(), R"({"InstallId":"6f0c","Email":"parent@example.org","Locale":"de","Application":""})");
    EXPECT_EQ(server.Header("Content-Type"), "application/json");
    EXPECT_EQ(server.Header("cache-control"), "no-cache");
    EXPECT_EQ(server.Header("clientapp-application"), "tables");
    EXPECT_EQ(server.Header("clientapp-store"), "Desktop");
    EXPECT_EQ(server.Header("clientapp-packageid"), "com.hollowpine.tables");
    EXPECT_EQ(server.Header("clientapp-versioncode"), "2010109");
}

TEST_F(BetaTestersClubServiceTest, SlowServerIsAFailureAfterTheTimeout) {
    TestersServer server;
    // The server answers after 2.5 seconds and the client gives up after 1. Finishing in under 2.4
    // seconds shows that the timeout ended the wait, not the late answer.
    server.delay = std::chrono::milliseconds(2500);
    api.timeoutSeconds = 1;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Join(server.Base(), "parent@example.org"), JoinOutcome::Failed);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2400));
}

TEST_F(BetaTestersClubServiceTest, RedirectIsNotFollowedSoTheAddressGoesNowhereElse) {
    TestersServer elsewhere;
    TestersServer server;
    server.redirectTo = elsewhere.Base() + "/joinrequests";
    EXPECT_EQ(Join(server.Base(), "parent@example.org"), JoinOutcome::Failed);
    // A failed outcome alone wouldn't prove this: the second server must not have been contacted
    // at all.
    EXPECT_EQ(elsewhere.Requests(), 0);
}

TEST_F(BetaTestersClubServiceTest, FailureReportHidesTheParentsAddress) {
    TestersServer server;
    server.status = 500;
    std::vector<std::string> lines;
    const auto listener = Engine::Log::AddListener([&lines](const Engine::LogLine& line) { lines.push_back(line.message); });
    EXPECT_EQ(Join(server.Base(), "parent@example.org"), JoinOutcome::Failed);
    // Removed before the lines are read, and before the local vector that the listener refers to
    // goes away.
    Engine::Log::RemoveListener(listener);
    // Without this flag the test would pass when no report was logged at all.
    bool reported = false;
    for (const auto& line : lines) {
        if (line.find("Report exception") == std::string::npos) continue;
        reported = true;
        EXPECT_EQ(line.find("parent@example.org"), std::string::npos) << line;
        EXPECT_NE(line.find("(hidden)"), std::string::npos) << line;
    }
    EXPECT_TRUE(reported);
}

// When configured is false, the test passes an empty base address instead of the server's.
struct RefusedCase {
    const char* name;
    std::string email;
    bool configured;
    JoinOutcome expected;
};

class RefusedBeforeSendingTest : public BetaTestersClubServiceTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedBeforeSendingTest, SendsNothing) {
    // The server runs even for the unconfigured case, so that the request count of zero can be
    // checked in each row.
    TestersServer server;
    EXPECT_EQ(Join(GetParam().configured ? server.Base() : std::string(), GetParam().email), GetParam().expected);
    EXPECT_EQ(server.Requests(), 0);
}

// The rows with a bad address have a configured service, and NoService has a good address, so each
// row has a single reason to be refused.
INSTANTIATE_TEST_SUITE_P(Requests, RefusedBeforeSendingTest,
                         ::testing::Values(RefusedCase{"NoAtSign", "parent.example.org", true, JoinOutcome::InvalidEmail},
                                           RefusedCase{"Empty", "", true, JoinOutcome::InvalidEmail},
                                           RefusedCase{"NoDomain", "parent@", true, JoinOutcome::InvalidEmail},
                                           RefusedCase{"NoService", "parent@example.org", false,
                                                       JoinOutcome::NotConfigured}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
