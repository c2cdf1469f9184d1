#pragma once
// Finds the game's content at run time: an installed game reads it from
// <prefix>/share/hollowpine-tables beside its <prefix>/bin, a game run from its build
// folder reads the source and the build's content folders, and
// HOLLOWPINE_TABLES_CONTENT_DIR names another folder (tests, a moved install).
#include <string>
#include <vector>

namespace Hollowpine::Game {

inline constexpr const char* ContentFolderVariable = "HOLLOWPINE_TABLES_CONTENT_DIR";

struct ContentLocation {
    std::string source;    // configuration, strings, our own pictures
    std::string generated; // pictures from the vector set, rendered music and sounds
};

struct ContentSearch {
    std::string executable;   // the running program (/proc/self/exe)
    // The installed content relative to the program's folder (the install rules' choice).
    std::string installedFromBin = "../share/hollowpine-tables";
    std::string overrideDir;  // the environment's choice; empty when unset
    std::string buildFolder;  // the build folder this program was made in
    ContentLocation buildTree; // the source and generated content of that build
};

// The folders to look in, in order: the override alone when it is set (a folder named on
// purpose is never swapped for another), else the install folder relative to the program,
// then the build tree when the program lives in its build folder.
[[nodiscard]] std::vector<ContentLocation> ContentCandidates(const ContentSearch& search);

// The first candidate that holds the content, or throws an Engine::Exception naming
// every folder looked in.
[[nodiscard]] ContentLocation FindContent(const ContentSearch& search);

// The search of this run: /proc/self/exe, the environment and the build's folders.
[[nodiscard]] ContentSearch ThisRunsContentSearch();

} // namespace Hollowpine::Game
