/*
 * Sends a request to join the testers' club as a JSON POST and turns the answer into an outcome.
 * CreateRequestToJoin checks the service address and the e-mail, builds the body and headers, and
 * hands them to Post, which reduces the response to true or false and reports a refused one. Both
 * use the same api object: reportedBody must be set before Post runs, since a failure report shows
 * that text in place of the real body.
 */
#include "Multiplication/App/BetaClub/BetaTestersClubService.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Json/Json.h"
#include "Infrastructure/Extensions/StringExtensions.h"
#include "Infrastructure/Settings/AppBuildSettings.h"
#include "Multiplication/Analytics/AppAnalytics.h"
#include "Multiplication/Diagnostics/Exceptions.h"

#include <stdexcept>

#ifndef HP_BETA_APPLICATION_CODE
#define HP_BETA_APPLICATION_CODE "tables"
#endif

namespace Hollowpine::Multiplication::App::BetaClub {

RestApiService::RestApiService(std::shared_ptr<Engine::HttpClient> http) : http_(std::move(http)) {}

Engine::Task<bool> RestApiService::Post(std::string url, std::string body,
                                        std::vector<std::pair<std::string, std::string>> headers) {
    Engine::HttpRequest request;
    request.method = "POST";
    // The url and body are copied, not moved, because the failure report below still reads them
    // after the request has been moved into SendAsync.
    request.url = url;
    request.body = body;
    request.headers = std::move(headers);
    request.headers.emplace_back("Content-Type", "application/json");
    request.headers.emplace_back("cache-control", "no-cache");
    request.timeoutSeconds = timeoutSeconds;
    request.connectTimeoutSeconds = connectTimeoutSeconds;
    request.followRedirects = false;
    request.maxBodyBytes = 64 * 1024;
    // Without a client the result is false, with no report.
    if (!http_) co_return false;
    const auto response = co_await http_->SendAsync(std::move(request));
    // Since redirects are not followed, a 302 arrives here as the answer and counts as a failure,
    // as does a 204.
    const bool accepted = response.error == Engine::HttpError::None && (response.status == 200 || response.status == 201);
    if (!accepted) {
        const bool networkError = response.error != Engine::HttpError::None;
        // The text ends with the response's message, or with the status when that is empty: a 404
        // without a message ends in "not accepted: 404".
        Diagnostics::Exceptions::Report(
            std::make_exception_ptr(std::runtime_error("[RestApiService]: the request was not accepted: " +
                                                       (response.message.empty() ? std::to_string(response.status)
                                                                                 : response.message))),
            Engine::EventProperties{{"Url", url},
                                    {"Conten", reportedBody.empty() ? body : reportedBody},
                                    {"response.isNetworkError", networkError ? "True" : "False"},
                                    {"response.isHttpError", !networkError ? "True" : "False"},
                                    {"response.responseCode", std::to_string(response.status)},
                                    {"response.error", response.message}});
    }
    co_return accepted;
}

std::string BetaTestersClubService::JoinRequestJson(const std::string& installId, const std::string& email,
                                                    const std::string& locale) {
    // The ordered type writes the keys as inserted; the default nlohmann type would sort them by
    // name and put Application first.
    nlohmann::ordered_json body;
    body["InstallId"] = installId;
    body["Email"] = email;
    body["Locale"] = locale;
    body["Application"] = "";
    return body.dump();
}

std::vector<std::pair<std::string, std::string>> BetaTestersClubService::ClientHeaders() {
    using Infrastructure::Settings::AppBuildSettings;
    return {{"clientapp-application", HP_BETA_APPLICATION_CODE},
            {"clientapp-versioncode", std::to_string(AppBuildSettings::Version().VersionCode())},
            {"clientapp-store", std::string(Infrastructure::Settings::ToString(AppBuildSettings::Store()))},
            {"clientapp-packageid", AppBuildSettings::ApplicationIdentifier()}};
}

Engine::Task<JoinOutcome> BetaTestersClubService::CreateRequestToJoin(RestApiService& api, std::string baseAddress,
                                                                     std::string email, std::string installId,
                                                                     std::string locale) {
    // The service address is checked first, so a bad e-mail with no address configured gives
    // NotConfigured, not InvalidEmail.
    if (baseAddress.empty()) co_return JoinOutcome::NotConfigured;
    if (!Infrastructure::StringExtensions::IsValidEmail(email)) co_return JoinOutcome::InvalidEmail;
    // A failure report keeps the request's shape without the parent's address.
    api.reportedBody = JoinRequestJson(installId, "(hidden)", locale);
    // The path is appended as is, so the base address must not end in a slash. The api is held by
    // reference and must live until this await ends.
    const bool joined =
        co_await api.Post(baseAddress + "/joinrequests", JoinRequestJson(installId, email, locale), ClientHeaders());
    if (!joined) co_return JoinOutcome::Failed;
    // The event says that a parent joined, not who: the address stays with the service.
    Analytics::AppAnalytics::BetaTesters::JoinRequestSubmitted(std::string());
    co_return JoinOutcome::Joined;
}

} // namespace Hollowpine::Multiplication::App::BetaClub
