/*
 * Runs HTTP requests one at a time through libcurl on a worker thread owned by the client. Send
 * queues a job under the mutex and wakes Run, which takes the oldest job, calls Perform without
 * holding the lock and posts the callback with its response to the main thread. Perform also works
 * by itself on the calling thread and turns each failure it detects into an HttpError with a
 * message. The stopping_ flag links shutdown to the transfer: the wait in Run checks it, and
 * curl's progress callback polls it to abort a request under way.
 */
#include "Engine/Services/HttpClient.h"

#include "Engine/Async/CompletionSource.h"
#include "Engine/Core/PercentEncoding.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Services/CurlLibrary.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>

namespace Engine {
namespace {

// State shared between Perform and the curl callbacks through a raw pointer. It lives on Perform's
// stack, so it has to outlast easyPerform.
struct Transfer {
    std::string body;
    std::size_t limit = 0;
    bool tooLarge = false;
    // Borrowed, not owned; null means the transfer cannot be canceled.
    const std::atomic<bool>* cancel = nullptr;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Checked before appending, so body never grows past limit. With limit 10 and 8 bytes held, a
    // chunk of 4 gives 12 and is refused, while a chunk of 2 fills the limit exactly and is kept.
    if (transfer.body.size() + bytes > transfer.limit) {
        transfer.tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// A nonzero return makes curl abort with CURLE_ABORTED_BY_CALLBACK, which Classify maps to
// Canceled.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& transfer = *static_cast<Transfer*>(user);
    return transfer.cancel && transfer.cancel->load() ? 1 : 0;
}

bool IsHttpUrl(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

HttpError Classify(CURLcode code) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
    case CURLE_FILESIZE_EXCEEDED: return HttpError::TooLarge;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS: return HttpError::Tls;
    case CURLE_ABORTED_BY_CALLBACK: return HttpError::Canceled;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: return HttpError::InvalidUrl;
    default: return HttpError::Network;
    }
}

} // namespace

const char* ToString(HttpError error) {
    switch (error) {
    case HttpError::None: return "None";
    case HttpError::InvalidUrl: return "InvalidUrl";
    case HttpError::Timeout: return "Timeout";
    case HttpError::TooLarge: return "TooLarge";
    case HttpError::Tls: return "Tls";
    case HttpError::Network: return "Network";
    case HttpError::Canceled: return "Canceled";
    }
    // Reached for a value outside the enumerators; the switch has no default.
    return "Network";
}

// worker_ is the last member declared, so the mutex, queue and flag already exist when the thread
// enters Run. Declaring it earlier would let Run touch members not yet constructed.
HttpClient::HttpClient() : worker_([this] { Run(); }) {}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so the change cannot fall between the worker's check of its
        // condition and its going to sleep, which would lose the wake-up and hang the join.
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    // Waits until a transfer under way notices the flag in OnProgress or ends by itself.
    worker_.join();
}

void HttpClient::Send(HttpRequest request, std::function<void(HttpResponse)> onCompleted) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(request), std::move(onCompleted)});
    }
    wake_.notify_one();
}

Task<HttpResponse> HttpClient::SendAsync(HttpRequest request) {
    CompletionSource<HttpResponse> source;
    Send(std::move(request), [source](HttpResponse response) mutable { source.TrySetResult(std::move(response)); });
    co_return co_await source;
}

void HttpClient::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // The condition covers spurious wake-ups and a notify sent while the worker was busy
            // with an earlier job.
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // The lock is released by now, so Send does not block for the length of a transfer.
        auto response = Perform(job.request, &stopping_);
        // A response that arrives during shutdown is dropped, which keeps the promise that its
        // callback never runs.
        if (stopping_) return;
        // Without a callback the request is still performed and its response discarded. The posted
        // function owns the callback and the result and does not refer to the client, so it may
        // run after the client is gone.
        if (job.onCompleted)
            PlayerLoop::PostFromAnyThread(
                [callback = std::move(job.onCompleted), result = std::move(response)]() mutable {
                    callback(std::move(result));
                });
    }
}

HttpResponse HttpClient::Perform(const HttpRequest& request, const std::atomic<bool>* cancel) {
    HttpResponse response;
    if (!IsHttpUrl(request.url)) {
        response.error = HttpError::InvalidUrl;
        response.message = "only http and https addresses are fetched";
        return response;
    }
    std::string loadError;
    const CurlLibrary* lib = CurlLibrary::Get(&loadError);
    if (!lib) {
        response.error = HttpError::Network;
        response.message = loadError;
        return response;
    }
    // From here on there is no early return, so the handle and the header list are released at the
    // end on each path.
    CURL* curl = lib->easyInit();
    if (!curl) {
        response.error = HttpError::Network;
        response.message = "curl could not start";
        return response;
    }
    Transfer transfer;
    transfer.limit = request.maxBodyBytes;
    transfer.cancel = cancel;
    // Zeroed so that an empty first character later means curl gave no detail.
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers) headers = lib->slistAppend(headers, (name + ": " + value).c_str());

    lib->easySetopt(curl, CURLOPT_URL, request.url.c_str());
    lib->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // IsHttpUrl saw the first address only; this holds redirect targets to the same two schemes.
    lib->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib->easySetopt(curl, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    lib->easySetopt(curl, CURLOPT_MAXREDIRS, 3L);
    lib->easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    lib->easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    lib->easySetopt(curl, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds);
    lib->easySetopt(curl, CURLOPT_TIMEOUT, request.timeoutSeconds);
    lib->easySetopt(curl, CURLOPT_NOSIGNAL, 1L); // worker threads must not take signals
    // Lets curl refuse early when the server announces a larger size; OnBody enforces the limit
    // when no size is announced.
    lib->easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    lib->easySetopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
    lib->easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress callbacks are off by default in curl; without this OnProgress would not run and
    // cancel would go unnoticed.
    lib->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    lib->easySetopt(curl, CURLOPT_XFERINFODATA, &transfer);
    lib->easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);
    lib->easySetopt(curl, CURLOPT_USERAGENT, "hollowpine-tables");
    if (headers) lib->easySetopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.method == "POST") {
        lib->easySetopt(curl, CURLOPT_POST, 1L);
        // curl keeps this pointer without copying, so request.body must stay unchanged until
        // easyPerform returns. The explicit size below allows zero bytes within the body.
        lib->easySetopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        lib->easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else if (request.method != "GET") {
        lib->easySetopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }

    const CURLcode code = lib->easyPerform(curl);
    // Stays 0 when no response arrived. A status such as 404 is not a curl error: error remains
    // None and the body is kept, so callers need Succeeded to tell.
    lib->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    // Tested before the curl code, because stopping in OnBody surfaces as a write error, which
    // Classify would call Network.
    if (transfer.tooLarge) {
        response.error = HttpError::TooLarge;
        response.message = "the response is larger than " + std::to_string(request.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        response.error = Classify(code);
        response.message = errorText[0] ? errorText : lib->easyStrerror(code);
    } else {
        response.body = std::move(transfer.body);
    }
    // Freed after the transfer, since curl uses the list without copying it; a null list is
    // accepted.
    lib->slistFreeAll(headers);
    lib->easyCleanup(curl);
    return response;
}

std::string HttpClient::Escape(const std::string& text) { return PercentEncode(text); }

} // namespace Engine
