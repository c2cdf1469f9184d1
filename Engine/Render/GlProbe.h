#pragma once
// Finds out whether the GL renderer SDL would get on this display draws in software
// (Mesa's llvmpipe, softpipe or swrast): a window drawn through it costs far more than
// the engine's own software drawing. Where the machine has no GPU device at all the
// answer is known without GL; otherwise GL is asked in a separate process (the game
// started again under the probe's name), so that a software GL driver and the memory
// it takes never load into the game itself.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class GlProbe {
public:
    // The program name the probe runs under.
    static constexpr const char* ProgramName = "hollowpine-gl-probe";

    // Whether this process was started as the probe. Checked first thing in main; only
    // a program that checks can be asked (AskRenderer starts the running program again).
    [[nodiscard]] static bool IsProbeRun(int argc, const char* const* argv);
    // The probe's body: prints the GL renderer's name on stdout; 0 when it had one.
    static int Run();

    // Whether a GPU device node exists under devices (/dev): a DRM card or render
    // node, or an NVIDIA device. Without one, GL can only draw in software.
    [[nodiscard]] static bool HasGpuDevice(const std::filesystem::path& devices = "/dev");
    // Whether a GL renderer name is one of Mesa's software rasterizers.
    [[nodiscard]] static bool IsSoftwareRenderer(std::string_view name);
    // The GL renderer's name from a probe process; nullopt when it could not tell (no
    // GL, no answer within the timeout, or a program that does not check for the probe).
    [[nodiscard]] static std::optional<std::string> AskRenderer(std::chrono::milliseconds timeout = std::chrono::seconds(5));
};

} // namespace Engine
