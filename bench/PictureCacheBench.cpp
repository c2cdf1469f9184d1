// What the disk cache of drawn pictures costs: the time to read one screen's pictures
// back from it (a landscape at 1920 x 1080, the interface kit and the koala's parts, as
// the map shows them), the time to read one 4K background, and the bytes the cache holds
// after a tour of every landscape with the kit and the koala. The pictures are drawn once
// by the rasterizer program into a cache folder of the benchmark's own; the timed part
// reads them as a second start of the game does (the file's content, then its entry),
// once with the entries in the page cache (a start soon after the last) and once with
// them dropped from it first (a start after a reboot: read from the disk).
#include "Engine/Render/RasterCache.h"
#include "Engine/Render/RasterizerProcess.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Picture {
    std::string content;
    int width;
    int height;
};

std::filesystem::path ArtFolder() {
    for (std::filesystem::path at = std::filesystem::current_path(); !at.empty(); at = at.parent_path()) {
        if (std::filesystem::is_directory(at / "Content/Art/landscapes")) return at / "Content/Art";
        if (at == at.root_path()) break;
    }
    throw std::runtime_error("run from the source tree or its build folder: Content/Art is not found");
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::filesystem::path> Svgs(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".svg") found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

// The benchmark's cache, filled once: every picture of the tour drawn and stored.
struct Tour {
    std::filesystem::path folder;
    std::vector<Picture> screen;
    Picture background4k;
    std::uintmax_t bytes = 0;
    int entries = 0;

    Tour() {
        folder = std::filesystem::temp_directory_path() / ("hp-picture-cache-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        const std::filesystem::path art = ArtFolder();
        Engine::RasterCache cache(folder);
        Engine::RasterizerProcess drawer;
        const auto keep = [&](const std::filesystem::path& path, int width, int height) {
            std::string error;
            const auto argb = drawer.Rasterize(path.string(), width, height, &error);
            if (!argb) throw std::runtime_error(path.string() + ": " + error);
            Picture picture{Read(path), width, height};
            cache.StorePixels(picture.content, width, height, *argb);
            return picture;
        };
        const auto landscapes = Svgs(art / "landscapes");
        for (const auto& landscape : landscapes) {
            Picture drawn = keep(landscape, 1920, 1080);
            if (screen.empty()) screen.push_back(std::move(drawn));
        }
        for (const auto& part : Svgs(art / "interface")) screen.push_back(keep(part, 240, 96));
        for (const auto& part : Svgs(art / "koala")) screen.push_back(keep(part, 128, 128));
        background4k = keep(landscapes.front(), 3840, 2160);
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            bytes += entry.file_size();
            ++entries;
        }
    }
    ~Tour() { std::filesystem::remove_all(folder); }
};

Tour& TheTour() {
    static Tour tour;
    return tour;
}

// Asks the kernel to forget the cached pages of every entry.
void DropFromPageCache(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const int fd = open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        fdatasync(fd);
        posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        close(fd);
    }
}

void BM_ScreenFromCache(benchmark::State& state) {
    Tour& tour = TheTour();
    const Engine::RasterCache cache(tour.folder);
    const bool fromDisk = state.range(0) != 0;
    std::size_t words = 0;
    for (auto _ : state) {
        if (fromDisk) {
            state.PauseTiming();
            DropFromPageCache(tour.folder);
            state.ResumeTiming();
        }
        for (const Picture& picture : tour.screen) {
            auto argb = cache.LoadPixels(picture.content, picture.width, picture.height);
            if (!argb) {
                state.SkipWithError("a picture of the screen is not in the cache");
                return;
            }
            words += argb->size();
            benchmark::DoNotOptimize(argb->data());
        }
    }
    state.counters["pictures"] = static_cast<double>(tour.screen.size());
    state.counters["MB_read_per_s"] =
        benchmark::Counter(static_cast<double>(words) * 4 / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScreenFromCache)->ArgName("from_disk")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Background4kFromCache(benchmark::State& state) {
    Tour& tour = TheTour();
    const Engine::RasterCache cache(tour.folder);
    const bool fromDisk = state.range(0) != 0;
    for (auto _ : state) {
        if (fromDisk) {
            state.PauseTiming();
            DropFromPageCache(tour.folder);
            state.ResumeTiming();
        }
        auto argb = cache.LoadPixels(tour.background4k.content, 3840, 2160);
        if (!argb) {
            state.SkipWithError("the background is not in the cache");
            return;
        }
        benchmark::DoNotOptimize(argb->data());
    }
}
BENCHMARK(BM_Background4kFromCache)->ArgName("from_disk")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Not a timing: the size of the cache after the tour, as counters.
void BM_CacheSizeAfterTour(benchmark::State& state) {
    Tour& tour = TheTour();
    for (auto _ : state) benchmark::DoNotOptimize(tour.bytes);
    state.counters["entries"] = tour.entries;
    state.counters["cache_MB"] = static_cast<double>(tour.bytes) / 1e6;
}
BENCHMARK(BM_CacheSizeAfterTour)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
