/*
 * Takes remote configuration from text parsing through HTTP fetching to the cache file and its
 * backups, using a real local server and a temporary folder. The parsing tests call
 * RemoteConfiguration::Parse directly. The service tests give a RemoteConfigService a cache path
 * and usually a LoopbackServer address, then run the Application's frames until FetchCompleted
 * fires. The service reads its cache while it is constructed, so a cache file must be planted
 * before that, and a second service on the same path plays the next run. The last tests drive
 * HttpClient without the service.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Json/Json.h"
#include "Engine/Services/HttpClient.h"
#include "Engine/Services/RemoteConfigService.h"
#include "tests/Engine/Services/LoopbackServer.h"
#include "tests/Engine/Services/TempFolder.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <sys/stat.h>

namespace Engine {
namespace {

// Flag is false and Count is 7 because the tests pass true and 0 (or 1) as defaults, so a stored
// value can be told from a fallback.
constexpr const char* Document =
    R"({"assignmentId":"a-1","environmentId":"env-r","configs":{"Flag":false,"Count":7,"Name":"x","Table":{"k":[1]}}})";

// A document whose one value nests arrays this deep.
std::string DeepDocument(std::size_t depth) {
    // Each level is one opening and one closing bracket, so depth 2 gives "Deep":[[]] and depth
    // 100'000 gives about 200 KB. Count sits outside the nesting, which lets a test see whether a
    // refused document was applied in part.
    return R"({"assignmentId":"a-deep","configs":{"Count":9,"Deep":)" + std::string(depth, '[') +
           std::string(depth, ']') + "}}";
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // The empty braces are the end-of-stream iterator. A file that cannot be opened reads as an
    // empty string instead of throwing.
    return {std::istreambuf_iterator<char>(file), {}};
}

// Counts warning lines while alive.
class WarningCounter {
public:
    // The listener captures this, so the destructor must take it out of the log before the object
    // goes. id_ is declared after count and last, so both are initialised before a line can reach
    // them. Where a counter is built decides what it sees: before a service it also counts the
    // warnings of the cache read, after it just those of the fetch.
    WarningCounter()
        : id_(Log::AddListener([this](const LogLine& line) {
              if (line.level != LogLevel::Warning) return;
              ++count;
              last = line.message;
          })) {}
    ~WarningCounter() { Log::RemoveListener(id_); }
    int count = 0;
    std::string last;

private:
    Log::ListenerId id_;
};

TEST(RemoteConfiguration, ParsesTheDocumentAndReadsTypedValues) {
    std::string error;
    const auto config = RemoteConfiguration::Parse(Document, &error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->AssignmentId(), "a-1");
    EXPECT_EQ(config->EnvironmentId(), "env-r");
    EXPECT_FALSE(config->GetBool("Flag", true));
    EXPECT_EQ(config->GetInt("Count", 0), 7);
    EXPECT_EQ(config->GetString("Name", ""), "x");
    // An object asked for as a string comes back as its compact JSON text, without added spaces.
    EXPECT_EQ(config->GetString("Table", ""), R"({"k":[1]})");
    // Absent keys and values of another type read as the default.
    EXPECT_TRUE(config->GetBool("Missing", true));
    EXPECT_TRUE(config->GetBool("Count", true));
    EXPECT_EQ(config->GetInt("Name", 5), 5);
    EXPECT_EQ(config->GetString("Missing", "d"), "d");
    // The text form reads back the same.
    const auto again = RemoteConfiguration::Parse(config->ToText());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetInt("Count", 0), 7);
    EXPECT_EQ(again->AssignmentId(), "a-1");
}

TEST(RemoteConfiguration, IntegersOutOfRangeOrWithFractionsReadAsTheDefault) {
    const auto config = RemoteConfiguration::Parse(R"({"configs":{"big":3000000000,"neg":-5,"half":1.5}})");
    ASSERT_TRUE(config);
    // 3000000000 is above 2147483647, the largest 32-bit int. A plain cast would wrap it to
    // -1294967296, where the default 1 is expected.
    EXPECT_EQ(config->GetInt("big", 1), 1);
    EXPECT_EQ(config->GetInt("neg", 1), -5);
    EXPECT_EQ(config->GetInt("half", 1), 1);
}

// A number no double holds costs only its own value: it reads as the default, and
// numbers that merely look alike (tiny ones, ones inside strings) are kept as they are.
TEST(RemoteConfiguration, ANumberBeyondADoubleReadsAsTheDefaultAndTheRestApply) {
    std::string error;
    // A double ends near 1.8e308. The 400 nines come to about 1e400, and the 400 ones with e-10
    // still to about 1e389, so neither the lack of an exponent nor a negative one shows that a
    // number fits.
    const auto config = RemoteConfiguration::Parse(
        R"({"assignmentId":"a-2","configs":{"huge":1e400,"negativeHuge":-2.5E+999,"longDigits":)" +
            std::string(400, '9') + R"(,"manyZeros":)" + std::string(400, '1') + R"(e-10,)"
            R"("tiny":1e-400,"text":"1e400","Count":7,"Flag":true,"list":[1e999,2]}})",
        &error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->AssignmentId(), "a-2");
    EXPECT_EQ(config->GetInt("huge", 3), 3);
    EXPECT_EQ(config->GetString("huge", "d"), "d");
    EXPECT_EQ(config->GetString("negativeHuge", "d"), "d");
    EXPECT_EQ(config->GetString("longDigits", "d"), "d");
    EXPECT_EQ(config->GetString("manyZeros", "d"), "d");
    // 1e-400 is too small for a double and rounds to zero. Zero is a finite number, so the value
    // is kept and not replaced by the default.
    EXPECT_EQ(config->GetString("tiny", "d"), "0.0");
    EXPECT_EQ(config->GetString("text", "d"), "1e400");
    EXPECT_EQ(config->GetInt("Count", 0), 7);
    EXPECT_TRUE(config->GetBool("Flag", false));
    // Inside an array the number turns into null and is not dropped, so the 2 after it keeps its
    // position.
    EXPECT_EQ(config->GetString("list", "d"), "[null,2]");
    // The cached text form reads back.
    EXPECT_TRUE(RemoteConfiguration::Parse(config->ToText()));
    // A document broken otherwise is still refused whole.
    EXPECT_FALSE(RemoteConfiguration::Parse(R"({"configs":{"huge":1e400,"bad":}})"));
}

TEST(RemoteConfiguration, ADocumentNestedTooDeepIsRefusedAndOneAtTheLimitRead) {
    std::string error;
    EXPECT_FALSE(RemoteConfiguration::Parse(DeepDocument(100'000), &error));
    // The error has to name the depth, because the service test further down looks for the same
    // word in the logged warning.
    EXPECT_NE(error.find("deep"), std::string::npos) << error;
    // The document and "configs" take two levels of the limit.
    const auto atLimit = RemoteConfiguration::Parse(DeepDocument(Json::MaxNestingDepth - 2), &error);
    ASSERT_TRUE(atLimit) << error;
    EXPECT_EQ(atLimit->GetInt("Count", 0), 9);
    // Its text form, the cache's, reads back.
    EXPECT_TRUE(RemoteConfiguration::Parse(atLimit->ToText()));
    // One array more gives MaxNestingDepth + 1 levels in all, which must fail. Together with the
    // document above, this pins the limit from both sides.
    EXPECT_FALSE(RemoteConfiguration::Parse(DeepDocument(Json::MaxNestingDepth - 1)));
}

TEST(RemoteConfiguration, TextsThatAreNoDocumentAreRefused) {
    // Valid JSON is not enough: "{}" lacks "configs", and a list or a string in its place is
    // refused too, so "configs" has to be an object. The last text is cut off in the middle.
    for (const char* text :
         {"", "not json", "[1,2]", "{}", R"({"configs":[]})", R"({"configs":"x"})", "{\"configs\":{"}) {
        // A fresh string for each text keeps the message of an earlier one from satisfying the
        // check below.
        std::string error;
        EXPECT_FALSE(RemoteConfiguration::Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

class RemoteConfigServiceTest : public ::testing::Test {
protected:
    // Fetches and runs frames until the notification arrives (bounded in real time).
    ConfigResponse FetchAndWait(RemoteConfigService& service) {
        std::optional<ConfigResponse> response;
        // Subscribing comes before the fetch so that the notification cannot be missed. The
        // handler writes to the local response, hence the Dispose before the function returns.
        auto subscription = service.FetchCompleted().Subscribe([&](const ConfigResponse& r) { response = r; });
        service.FetchConfigs({}, EventProperties{{"levelId", "3"}, {"build_type", "Huawai"}});
        // ASSERT_TRUE would not compile in a function that returns a value. After 20 seconds
        // without a notification the test is marked as failed, and the caller gets a default
        // ConfigResponse.
        EXPECT_TRUE(app.RunUntil([&] { return response.has_value(); }, 20.0));
        subscription.Dispose();
        return response.value_or(ConfigResponse{});
    }
    std::filesystem::path CachePath() const { return folder.Path() / RemoteConfigService::CacheFileName; }

    // Members are destroyed in reverse order, so http and app are gone before the folder and the
    // cache in it are removed.
    Testing::TempFolder folder;
    Application app{std::make_unique<RealClock>()};
    std::shared_ptr<HttpClient> http = std::make_shared<HttpClient>();
};

TEST_F(RemoteConfigServiceTest, WithoutAddressOrCacheTheDefaultsServe) {
    RemoteConfigService service(CachePath(), http);
    EXPECT_EQ(service.Origin(), ConfigOrigin::Default);
    // A fetch without an address must still send its notification, or this call would run into the
    // time limit.
    const auto response = FetchAndWait(service);
    EXPECT_EQ(response.requestOrigin, ConfigOrigin::Default);
    EXPECT_FALSE(response.fetched);
    EXPECT_TRUE(service.Config().GetBool("Flag", true));
}

TEST_F(RemoteConfigServiceTest, AFetchedDocumentIsAppliedCachedAndServedFromTheCacheNextRun) {
    Testing::LoopbackServer server;
    server.Serve("/config", Document);
    {
        RemoteConfigService service(CachePath(), http);
        // Address, user and environment are set before the fetch because they shape its request:
        // the last two are expected in the query.
        service.SetUrl(server.Url("/config"));
        service.SetCustomUserId("user-1");
        service.SetEnvironmentId("env-r");
        const auto response = FetchAndWait(service);
        EXPECT_EQ(response.requestOrigin, ConfigOrigin::Remote);
        EXPECT_TRUE(response.fetched);
        EXPECT_EQ(service.Origin(), ConfigOrigin::Remote);
        EXPECT_FALSE(service.Config().GetBool("Flag", true));
        EXPECT_EQ(server.LastQueryValue("userId"), "user-1");
        EXPECT_EQ(server.LastQueryValue("environmentId"), "env-r");
        // The attributes passed by FetchAndWait travel in the query with "app." before their
        // names, which keeps them apart from the service's own, such as userId.
        EXPECT_EQ(server.LastQueryValue("app.build_type"), "Huawai");
    }
    ASSERT_TRUE(std::filesystem::exists(CachePath()));
    RemoteConfigService nextRun(CachePath(), http); // no address: the cache serves
    // The origin is Cached before a fetch is made, which shows that the constructor alone loads
    // the file.
    EXPECT_EQ(nextRun.Origin(), ConfigOrigin::Cached);
    EXPECT_EQ(nextRun.Config().GetInt("Count", 0), 7);
    EXPECT_EQ(FetchAndWait(nextRun).requestOrigin, ConfigOrigin::Cached);
}

struct BadResponse {
    // This becomes the last part of the test's name, where GoogleTest accepts just letters, digits
    // and underscores.
    const char* name;
    std::string body;
    int status;
};

class RemoteConfigServiceBadResponseTest : public RemoteConfigServiceTest,
                                           public ::testing::WithParamInterface<BadResponse> {};

TEST_P(RemoteConfigServiceBadResponseTest, KeepsTheCachedValuesAndWarnsOnce) {
    {
        // The inner scope closes the stream, so the text is on disk before the service is
        // constructed and reads it.
        std::ofstream cache(CachePath());
        cache << R"({"configs":{"Count":3}})";
    }
    Testing::LoopbackServer server;
    server.Serve("/config", GetParam().body, GetParam().status);
    RemoteConfigService service(CachePath(), http);
    service.SetUrl(server.Url("/config"));
    WarningCounter warnings;
    const auto response = FetchAndWait(service);
    EXPECT_EQ(warnings.count, 1);
    EXPECT_FALSE(response.fetched);
    EXPECT_EQ(response.requestOrigin, ConfigOrigin::Cached);
    // The cache says 3, while the ServerError body is a sound document with Count 7 and the nested
    // one has 9. A 3 here proves that nothing of the answer was applied, and that a bad status is
    // enough to refuse a good body.
    EXPECT_EQ(service.Config().GetInt("Count", 0), 3);
    std::ifstream cache(CachePath());
    // The file must hold the same bytes as before: a failed fetch neither rewrites a good cache
    // nor moves it aside.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(cache), {}), R"({"configs":{"Count":3}})");
}

// TooLarge has MaxDocumentBytes of padding alone, so the JSON around it takes the body over the
// limit. It is well formed otherwise, which leaves its size as the reason for the refusal.
INSTANTIATE_TEST_SUITE_P(
    Responses, RemoteConfigServiceBadResponseTest,
    ::testing::Values(
        BadResponse{"NotJson", "<html>sorry</html>", 200}, BadResponse{"NotADocument", "[1,2,3]", 200},
        BadResponse{"TooLarge",
                    R"({"configs":{"Pad":")" + std::string(RemoteConfigService::MaxDocumentBytes, 'x') + R"("}})", 200},
        BadResponse{"ServerError", Document, 500},
        // About 200 KB, well under the size limit, that once overflowed the stack when copied.
        BadResponse{"NestedTooDeep", DeepDocument(100'000), 200}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigServiceTest, ADocumentNestedTooDeepIsNeitherAppliedNorCached) {
    Testing::LoopbackServer server;
    server.Serve("/config", DeepDocument(100'000));
    {
        RemoteConfigService service(CachePath(), http);
        service.SetUrl(server.Url("/config"));
        WarningCounter warnings;
        const auto response = FetchAndWait(service);
        EXPECT_EQ(warnings.count, 1);
        EXPECT_NE(warnings.last.find("deep"), std::string::npos) << warnings.last;
        EXPECT_FALSE(response.fetched);
        EXPECT_EQ(response.requestOrigin, ConfigOrigin::Default);
        // The document holds Count 9, so getting the default 1 shows that not even its readable
        // part was taken.
        EXPECT_EQ(service.Config().GetInt("Count", 1), 1);
    }
    EXPECT_FALSE(std::filesystem::exists(CachePath()));
    // The next run starts clean and a sound document is taken as usual.
    server.Serve("/config", Document);
    // Built before the service on purpose: a warning from reading the cache would count here as
    // well.
    WarningCounter warnings;
    RemoteConfigService nextRun(CachePath(), http);
    nextRun.SetUrl(server.Url("/config"));
    EXPECT_EQ(FetchAndWait(nextRun).requestOrigin, ConfigOrigin::Remote);
    EXPECT_EQ(warnings.count, 0);
    EXPECT_EQ(nextRun.Config().GetInt("Count", 0), 7);
}

// The backups beside the cache file, by name.
std::vector<std::string> Backups(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(std::string(RemoteConfigService::CacheFileName) + ".broken-"))
            names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted to give the same result
    // each time.
    std::sort(names.begin(), names.end());
    return names;
}

struct BrokenCache {
    const char* name;
    // Puts the broken cache at the path; returns its bytes when it is a file.
    std::function<std::optional<std::string>(const std::filesystem::path&)> plant;
    // GoogleTest finds this function through the argument's type and prints the name. Without it,
    // a failure would show the raw bytes of the struct.
    friend void PrintTo(const BrokenCache& cache, std::ostream* out) { *out << cache.name; }
};

std::optional<std::string> WriteCache(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // function returns.
    std::ofstream(path, std::ios::binary) << text;
    return text;
}

class RemoteConfigServiceBrokenCacheTest : public RemoteConfigServiceTest,
                                           public ::testing::WithParamInterface<BrokenCache> {};

TEST_P(RemoteConfigServiceBrokenCacheTest, IsMovedAsideWithAWarningAndTheDefaultsServe) {
    const auto bytes = GetParam().plant(CachePath());
    {
        // The move happens in the service's constructor, so the counter has to be listening before
        // it.
        WarningCounter warnings;
        RemoteConfigService service(CachePath(), http);
        EXPECT_EQ(service.Origin(), ConfigOrigin::Default);
        EXPECT_EQ(service.Config().GetInt("Count", 1), 1);
        EXPECT_EQ(warnings.count, 1);
        EXPECT_NE(warnings.last.find(CachePath().string()), std::string::npos) << warnings.last;
        EXPECT_NE(warnings.last.find("moved it to"), std::string::npos) << warnings.last;
        // Without an address the fetch answers from the defaults.
        EXPECT_EQ(FetchAndWait(service).requestOrigin, ConfigOrigin::Default);
    }
    // symlink_status looks at the link itself. A plain exists() follows it and would report false
    // for ALinkToNothing even if the link were still in place.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(CachePath())));
    const auto backups = Backups(folder.Path());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_TRUE(std::regex_match(backups[0], std::regex(R"(remote-config\.json\.broken-\d{8}-\d{6})"))) << backups[0];
    // The folder, the pipe and the dangling link return no bytes and are checked by name alone.
    // Opening the pipe here would block the test.
    if (bytes) {
        EXPECT_EQ(ReadAll(folder.Path() / backups[0]), *bytes);
    }

    // The next fetch caches again, and the run after that reads it without a word.
    Testing::LoopbackServer server;
    // The old entry has left the cache path, so a fetched document can be written there. This
    // would fail if a folder or link still held the name.
    server.Serve("/config", Document);
    {
        RemoteConfigService service(CachePath(), http);
        service.SetUrl(server.Url("/config"));
        EXPECT_EQ(FetchAndWait(service).requestOrigin, ConfigOrigin::Remote);
    }
    WarningCounter warnings;
    RemoteConfigService nextRun(CachePath(), http);
    EXPECT_EQ(nextRun.Origin(), ConfigOrigin::Cached);
    EXPECT_EQ(nextRun.Config().GetInt("Count", 0), 7);
    EXPECT_EQ(warnings.count, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Caches, RemoteConfigServiceBrokenCacheTest,
    ::testing::Values(
        BrokenCache{"NestedTooDeep", [](const auto& path) { return WriteCache(path, DeepDocument(100'000)); }},
        BrokenCache{"NotJson", [](const auto& path) { return WriteCache(path, "{\"configs\":{\"Count\":"); }},
        BrokenCache{"NotADocument", [](const auto& path) { return WriteCache(path, "[1,2,3]"); }},
        BrokenCache{"Empty", [](const auto& path) { return WriteCache(path, ""); }},
        BrokenCache{"LargerThanAFetch",
                    [](const auto& path) {
                        // The size limit of a fetch holds for the cache as well: this is
                        // well-formed JSON, yet it is moved aside for its length.
                        return WriteCache(path, R"({"configs":{"Pad":")" +
                                                    std::string(RemoteConfigService::MaxDocumentBytes, 'x') + R"("}})");
                    }},
        BrokenCache{"AFolder",
                    [](const auto& path) -> std::optional<std::string> {
                        // The extra level leaves the folder non-empty, so the move has to cope
                        // with contents.
                        std::filesystem::create_directories(path / "inside");
                        return std::nullopt;
                    }},
        // Reading a pipe would wait for a writer that never comes.
        BrokenCache{"APipe",
                    [](const auto& path) -> std::optional<std::string> {
                        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
                        return std::nullopt;
                    }},
        BrokenCache{"ALinkToNothing",
                    [](const auto& path) -> std::optional<std::string> {
                        // The target is never created, so the link points nowhere while its name
                        // still occupies the cache path.
                        std::filesystem::create_symlink(path.parent_path() / "gone.json", path);
                        return std::nullopt;
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigServiceTest, BrokenCachesOfTwoStartsAreBothKept) {
    WriteCache(CachePath(), "first");
    { RemoteConfigService first(CachePath(), http); }
    // The second start follows at once, so the two backup names must differ even then. A shared
    // name would leave one file where two are expected below.
    WriteCache(CachePath(), "second");
    { RemoteConfigService second(CachePath(), http); }
    const auto backups = Backups(folder.Path());
    ASSERT_EQ(backups.size(), 2u);
    std::vector<std::string> contents;
    for (const auto& name : backups)
        contents.push_back(ReadAll(folder.Path() / name));
    // The order of the names need not be the order of the starts, so the contents are sorted
    // before they are compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(RemoteConfigServiceTest, TlsToAPlainServerFailsAndTheDefaultsStay) {
    Testing::LoopbackServer server;
    server.Serve("/config", Document);
    RemoteConfigService service(CachePath(), http);
    // Url() builds http addresses, so this one is put together from the port. The server speaks
    // plain HTTP, the TLS handshake cannot succeed, and the service must not fall back to an
    // unencrypted request.
    service.SetUrl("https://127.0.0.1:" + std::to_string(server.Port()) + "/config");
    WarningCounter warnings;
    const auto response = FetchAndWait(service);
    EXPECT_EQ(warnings.count, 1);
    EXPECT_EQ(response.requestOrigin, ConfigOrigin::Default);
    EXPECT_TRUE(service.Config().GetBool("Flag", true));
}

TEST_F(RemoteConfigServiceTest, AnAnswerSlowerThanTheTimeoutIsGivenUpAndTheDefaultsStay) {
    Testing::LoopbackServer server;
    // The answer takes 2.5 s against a timeout of 1 s. The gap of 1.5 s keeps a slow machine from
    // turning this into a success.
    server.Serve("/config", Document, 200, std::chrono::milliseconds(2500));
    RemoteConfigService service(CachePath(), http);
    service.SetUrl(server.Url("/config"));
    service.SetTimeoutSeconds(1);
    WarningCounter warnings;
    const auto response = FetchAndWait(service);
    EXPECT_EQ(warnings.count, 1);
    EXPECT_FALSE(response.fetched);
    EXPECT_EQ(response.requestOrigin, ConfigOrigin::Default);
    EXPECT_TRUE(service.Config().GetBool("Flag", true));
    EXPECT_FALSE(std::filesystem::exists(CachePath()));
}

// Fills in the address alone and leaves the other fields at their defaults. Callers then change
// what they need, even the method.
HttpRequest Get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

TEST(HttpClient, ResultsArriveOnTheFrameLoopAndBodiesOverTheLimitAreRefused) {
    Testing::LoopbackServer server;
    server.Serve("/small", "12345");
    Application app{std::make_unique<RealClock>()};
    HttpClient http;
    std::vector<HttpResponse> responses;
    auto small = Get(server.Url("/small"));
    auto limited = Get(server.Url("/small"));
    // The body "12345" has five bytes, one more than this limit.
    limited.maxBodyBytes = 4;
    // No body is registered for this path, and none is needed: the server answers a POST to any
    // path with "echo:" and the text it received.
    auto post = Get(server.Url("/echo"));
    post.method = "POST";
    post.body = R"({"a":1})";
    auto ftp = Get("ftp://127.0.0.1/x");
    for (auto* request : {&small, &limited, &post, &ftp})
        http.Send(*request, [&responses](HttpResponse response) { responses.push_back(std::move(response)); });
    EXPECT_TRUE(responses.empty()); // never delivered inside Send
    // The checks below index the responses in the order of sending, so all four must have arrived.
    // ASSERT stops the test here before an index could run past the end.
    ASSERT_TRUE(app.RunUntil([&] { return responses.size() == 4; }, 20.0));
    EXPECT_TRUE(responses[0].Succeeded());
    EXPECT_EQ(responses[0].body, "12345");
    EXPECT_EQ(responses[1].error, HttpError::TooLarge);
    // A body over the limit is dropped entirely, not cut to the first four bytes.
    EXPECT_TRUE(responses[1].body.empty());
    EXPECT_EQ(responses[2].body, R"(echo:{"a":1})");
    EXPECT_EQ(responses[3].error, HttpError::InvalidUrl);
}

TEST(HttpClient, ARefusedConnectionIsANetworkError) {
    int port = 0;
    {
        Testing::LoopbackServer closed; // take a free port, then close it
        port = closed.Port();
    }
    // Perform returns the response to its caller directly, so this test needs no Application and
    // no frames.
    const auto response = HttpClient::Perform(Get("http://127.0.0.1:" + std::to_string(port) + "/"));
    EXPECT_EQ(response.error, HttpError::Network);
    EXPECT_FALSE(response.Succeeded());
}

// A space becomes %20 and not a plus sign. The é is two bytes in UTF-8, C3 and A9, and each is
// escaped by itself, while ~ may stand in a URL as it is.
TEST(HttpClient, EscapesQueryText) { EXPECT_EQ(HttpClient::Escape("a b&c=d/é~"), "a%20b%26c%3Dd%2F%C3%A9~"); }

} // namespace
} // namespace Engine
