#pragma once
// A small HTTP server on 127.0.0.1 (a free port) for tests of code that fetches.
// It serves one body per path and stops when destroyed.
#include <atomic>
#include <chrono>
#include <httplib.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace Engine::Testing {

class LoopbackServer {
public:
    LoopbackServer() {
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Entry entry;
            {
                std::lock_guard lock(mutex_);
                ++requestCount_;
                lastQuery_ = request.params;
                const auto found = bodies_.find(request.path);
                if (found == bodies_.end()) {
                    response.status = 404;
                    return;
                }
                entry = found->second;
            }
            if (entry.delay.count() > 0) std::this_thread::sleep_for(entry.delay);
            response.status = entry.status;
            response.set_content(entry.body, "application/json");
        });
        server_.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            ++requestCount_;
            response.set_content("echo:" + request.body, "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Connections queue on the bound socket; wait until it is served so that
        // stop() in the destructor cannot come first.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
    }
    ~LoopbackServer() {
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // delay: how long the answer takes (for clients that must give up first).
    void Serve(const std::string& path, std::string body, int status = 200,
               std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
        std::lock_guard lock(mutex_);
        bodies_[path] = {std::move(body), status, delay};
    }
    [[nodiscard]] std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    [[nodiscard]] int Port() const { return port_; }
    [[nodiscard]] int RequestCount() {
        std::lock_guard lock(mutex_);
        return requestCount_;
    }
    [[nodiscard]] std::string LastQueryValue(const std::string& name) {
        std::lock_guard lock(mutex_);
        const auto found = lastQuery_.find(name);
        return found == lastQuery_.end() ? std::string{} : found->second;
    }

private:
    struct Entry {
        std::string body;
        int status = 200;
        std::chrono::milliseconds delay{0};
    };
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, Entry> bodies_;
    httplib::Params lastQuery_;
    int requestCount_ = 0;
};

} // namespace Engine::Testing
