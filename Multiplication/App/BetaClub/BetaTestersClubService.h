#pragma once
// Joining the testers' club: one JSON POST of the address a parent typed, with the
// installation id and the language, to the configured service. Nothing is sent while
// no service address is configured (the default), nor for a text that is no e-mail
// address. One attempt per request: a parent may try again, the game never loops.
#include "Engine/Async/Task.h"
#include "Engine/Services/HttpClient.h"

#include <memory>
#include <string>
#include <vector>

namespace Hollowpine::Multiplication::App::BetaClub {

enum class JoinOutcome {
    Joined,
    NotConfigured, // no service address: nothing was sent
    InvalidEmail,  // refused before sending
    Failed,        // no answer in time, no connection, or a status other than 200 or 201
};

class RestApiService {
  public:
    explicit RestApiService(std::shared_ptr<Engine::HttpClient> http);
    // Seconds for the whole exchange, and for the connection alone.
    long timeoutSeconds = 15;
    long connectTimeoutSeconds = 5;
    // What a failure report shows as the body (empty: the body itself).
    std::string reportedBody;

    // POSTs the JSON body with the headers (and the JSON content headers); true for a
    // 200 or 201 answer. Redirects are not followed: the address typed by a parent goes
    // to the configured service or nowhere. A failure is reported with the address.
    Engine::Task<bool> Post(std::string url, std::string body, std::vector<std::pair<std::string, std::string>> headers);

  private:
    std::shared_ptr<Engine::HttpClient> http_;
};

class BetaTestersClubService {
  public:
    // The body: {"InstallId":"...","Email":"...","Locale":"de","Application":""}.
    [[nodiscard]] static std::string JoinRequestJson(const std::string& installId, const std::string& email,
                                                     const std::string& locale);
    // The headers that name the application to the service.
    [[nodiscard]] static std::vector<std::pair<std::string, std::string>> ClientHeaders();

    // baseAddress: the service's base ("https://host/api"); the request goes to
    // baseAddress + "/joinrequests".
    static Engine::Task<JoinOutcome> CreateRequestToJoin(RestApiService& api, std::string baseAddress,
                                                        std::string email, std::string installId, std::string locale);
};

} // namespace Hollowpine::Multiplication::App::BetaClub
