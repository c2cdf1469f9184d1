#pragma once
// Paths and small readers shared by the tests of the game's pictures.
#include "Engine/Render/Image.h"

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace ArtTests {

inline const std::string OwnArt = std::string(HP_CONTENT_DIR) + "/Art/";
inline const std::string SetArt = std::string(HP_GENERATED_CONTENT_DIR) + "/Art/";

// The JSON document of a file; null when it cannot be read (the test then fails on it).
inline nlohmann::json ReadJson(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    return nlohmann::json::parse(file, nullptr, /*allow_exceptions=*/false);
}

// How many pixels anything was drawn on.
inline int CoveredPixels(const Engine::RgbaImage& image) {
    int covered = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y).a > 0) ++covered;
    return covered;
}

// A test name from a picture path: "friends/river.svg" -> "friends_river".
inline std::string TestName(std::string path) {
    if (const auto dot = path.rfind(".svg"); dot != std::string::npos) path.erase(dot);
    for (char& c : path)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return path;
}

} // namespace ArtTests
