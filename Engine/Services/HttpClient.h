#pragma once
// HTTP requests over libcurl on a worker thread; the result comes back on the main
// thread at the start of the next Update (PlayerLoop::PostFromAnyThread).
// Timeouts and TLS certificate and host verification are always on, only http and
// https are spoken, and a body larger than the request's limit is refused.
#include "Engine/Async/Task.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Engine {

enum class HttpError {
    None,
    InvalidUrl,  // not an http or https address
    Timeout,
    TooLarge,    // the body passed maxBodyBytes
    Tls,         // certificate, host name or handshake
    Network,     // resolving, connecting, sending or receiving
    Canceled,    // the client was shut down first
};

[[nodiscard]] const char* ToString(HttpError error);

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    long connectTimeoutSeconds = 10;
    long timeoutSeconds = 20;
    std::size_t maxBodyBytes = 1u << 20;
    // Off for a request whose body must reach the given address and no other.
    bool followRedirects = true;
};

struct HttpResponse {
    long status = 0;
    std::string body;
    HttpError error = HttpError::None;
    // What went wrong, for the log.
    std::string message;
    // A complete exchange with a 2xx status.
    [[nodiscard]] bool Succeeded() const { return error == HttpError::None && status >= 200 && status < 300; }
};

class HttpClient {
public:
    HttpClient();
    // Stops the worker: a request under way is aborted and its callback never runs.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues the request; onCompleted runs on the main thread.
    void Send(HttpRequest request, std::function<void(HttpResponse)> onCompleted);
    // The same as a task that completes on the main thread.
    [[nodiscard]] Task<HttpResponse> SendAsync(HttpRequest request);

    // Performs a request on the calling thread (the worker uses this). The exchange
    // is aborted when cancel becomes true.
    [[nodiscard]] static HttpResponse Perform(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr);
    // Percent-encodes text for a query string.
    [[nodiscard]] static std::string Escape(const std::string& text);

private:
    struct Job {
        HttpRequest request;
        std::function<void(HttpResponse)> onCompleted;
    };
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::atomic<bool> stopping_ = false;
    std::thread worker_;
};

} // namespace Engine
