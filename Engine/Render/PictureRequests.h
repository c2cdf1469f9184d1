#pragma once
// Pictures asked of the rasterizer program away from the frame loop: a thread of its own
// sends the requests one at a time (drawing, then keeping the pixels in the disk cache)
// and holds each answer for the frame that wants it. A frame waits for an answer only
// as long as it chooses; a request nobody holds any more by the time its turn comes is
// dropped unasked.
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/Math.h"

namespace Engine {

class PictureRequests {
public:
    // One request and, once Done(), its answer.
    struct Job {
        std::string path;
        int width = 0;
        int height = 0;
        bool sizeOnly = false;
        // Set by the thread before done; read once done.
        std::optional<std::vector<std::uint32_t>> argb;
        std::optional<Vector2> size;  // 0 x 0: the picture declares none
        std::string error;
        std::atomic<bool> done{false};
        [[nodiscard]] bool Done() const { return done.load(std::memory_order_acquire); }
    };
    using Clock = std::chrono::steady_clock;

    static PictureRequests& Shared();
    PictureRequests();
    ~PictureRequests();
    PictureRequests(const PictureRequests&) = delete;
    PictureRequests& operator=(const PictureRequests&) = delete;

    // The SVG at width x height, drawn and kept in the disk cache.
    [[nodiscard]] std::shared_ptr<Job> AskPixels(const std::string& path, int width, int height);
    // The size the SVG declares.
    [[nodiscard]] std::shared_ptr<Job> AskSize(const std::string& path);
    // Waits for the job until the deadline; whether it is done.
    bool Wait(const Job& job, Clock::time_point deadline);

private:
    std::shared_ptr<Job> Ask(std::shared_ptr<Job> job);
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable answered_;
    std::deque<std::shared_ptr<Job>> queue_;
    std::unique_ptr<std::thread> worker_;
    pid_t owner_ = -1;
    bool stopping_ = false;
};

} // namespace Engine
