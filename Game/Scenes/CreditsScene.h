#pragma once
// Who made the pictures, fonts and sounds the game is built with, and under which
// licence: the works of Content/Credits/credits.json on a panel under headings from the
// string tables, a row of the friends from the picture set, and a back button (or
// Escape) to the level list.
#include "Engine/Json/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace Hollowpine::Game {

inline constexpr const char* CreditsSceneName = "Credits";
inline constexpr const char* CreditsResource = "Credits/credits";
inline constexpr const char* CreditsTable = "Credits";

struct CreditEntry {
    std::string heading; // the key of the heading in the string table "Credits"
    std::vector<std::string> lines;
    std::string link;

    void ReadJson(const Engine::Json::Value& object);
    void WriteJson(Engine::Json::Value& object) const;
};

struct CreditsText {
    std::vector<CreditEntry> entries;

    void ReadJson(const Engine::Json::Value& object);
    void WriteJson(Engine::Json::Value& object) const;

    // The credits of the content folder; nothing (and an error in the log) when the
    // file is missing or is not a JSON object.
    [[nodiscard]] static std::optional<CreditsText> Load();
};

void RegisterCreditsScene();

} // namespace Hollowpine::Game
