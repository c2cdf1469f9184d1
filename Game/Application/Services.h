#pragma once
// The outside services of one run of the game (analytics, crash reporting, remote
// configuration) and the player-data commands of the command line.
#include <memory>
#include <optional>
#include <string>

namespace Hollowpine::Game {

class GameServices {
public:
    // The preference that may hold the remote-configuration address (used when the
    // command line gives none).
    static constexpr const char* RemoteConfigUrlKey = "RemoteConfig.Url";

    // Call once Engine::Preferences holds the player's store and the Engine::Application
    // exists. Starts the analytics sink and the crash reporter in dataFolder, keeps the
    // recent log lines for reports, and fetches the remote configuration from
    // remoteConfigUrl (empty: the RemoteConfig.Url preference, then the address fixed
    // at build time; none at all: the cached values and defaults serve, no network).
    [[nodiscard]] static std::unique_ptr<GameServices> Start(const std::string& dataFolder,
                                                             const std::string& remoteConfigUrl);
    // Stops every service started here.
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

private:
    GameServices();
    struct State;
    std::unique_ptr<State> state_;
};

// --export-data FILE / --import-data FILE. Returns nothing when neither is given;
// otherwise does the one asked for on the store in dataFolder (empty: the default
// folder), prints what happened (errors on stderr) and returns the exit status.
[[nodiscard]] std::optional<int> RunDataCommand(const std::string& exportFile, const std::string& importFile,
                                                const std::string& dataFolder);

} // namespace Hollowpine::Game
