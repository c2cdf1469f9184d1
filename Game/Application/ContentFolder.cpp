/*
 * Finds the folders the game loads its content from. ThisRunsContentSearch gathers the facts about
 * this process, ContentCandidates turns them into an ordered list, and FindContent returns the
 * first complete entry. If none is complete it throws, with the reason for each place it tried.
 */
#include "Game/Application/ContentFolder.h"

#include "Engine/Core/ContentFolders.h"
#include "Engine/Core/Exceptions.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Hollowpine::Game {
namespace {

namespace fs = std::filesystem;

// The error_code form answers false where the plain one would throw, for example when a parent
// folder can't be read.
bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// What a run cannot do without: the levels, the string tables and the pictures. Music and
// sounds are left out on purpose, the game plays silently without them.
std::string WhatIsMissing(const ContentLocation& location) {
    if (location.source.empty()) return "no folder";
    if (!IsFolder(location.source)) return "the folder does not exist";
    for (const char* folder : {"Configuration", "Strings", "Art"})
        if (!IsFolder(fs::path(location.source) / folder)) return std::string("it has no ") + folder + " folder";
    if (!IsFolder(fs::path(location.generated) / "Art"))
        return "the generated content " + location.generated + " has no Art folder";
    // Empty means complete; FindContent relies on this.
    return {};
}

// Compares path parts as text, without touching the disk: for the folder /b, /b/bin/game gives
// bin/game and is inside, while /b2/game gives ../b2/game and is not, though the strings begin
// alike.
bool IsInside(const fs::path& path, const fs::path& folder) {
    if (folder.empty()) return false;
    const auto relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

std::string Describe(const ContentLocation& location) {
    return location.source == location.generated ? location.source : location.source + " and " + location.generated;
}

} // namespace

std::vector<ContentLocation> ContentCandidates(const ContentSearch& search) {
    // A named folder serves as both source and generated content and is the only candidate, so a
    // wrong one is reported rather than passed over.
    if (!search.overrideDir.empty()) return {{search.overrideDir, search.overrideDir}};
    std::vector<ContentLocation> candidates;
    if (!search.executable.empty()) {
        // For example, /opt/g/bin/game with ../share gives /opt/g/share.
        const auto installed = (fs::path(search.executable).parent_path() / search.installedFromBin).lexically_normal();
        candidates.push_back({installed.string(), installed.string()});
    }
    // Only a program run from the build folder tries the build tree; an installed copy doesn't
    // pick it up.
    if (IsInside(search.executable, search.buildFolder)) candidates.push_back(search.buildTree);
    return candidates;
}

ContentLocation FindContent(const ContentSearch& search) {
    const auto candidates = ContentCandidates(search);
    std::string lookedIn;
    for (const auto& candidate : candidates) {
        const auto missing = WhatIsMissing(candidate);
        if (missing.empty()) return candidate;
        lookedIn += "\n  " + Describe(candidate) + ": " + missing;
    }
    if (candidates.empty()) lookedIn = "\n  nowhere: the program's own path is unknown";
    throw Engine::Exception("The game's content (levels, strings and pictures) was not found; looked in:" +
                            lookedIn + "\nReinstall the game, or name the content folder in " +
                            ContentFolderVariable + ".");
}

ContentSearch ThisRunsContentSearch() {
    ContentSearch search;
    std::error_code error;
    // If the link can't be read the path stays empty, and neither the installed folder nor the
    // build tree becomes a candidate.
    search.executable = fs::read_symlink("/proc/self/exe", error).string();
#ifdef HP_INSTALLED_CONTENT_FROM_BIN
    search.installedFromBin = HP_INSTALLED_CONTENT_FROM_BIN;
#endif
    // A variable that is set but empty counts as not set.
    if (const char* chosen = std::getenv(ContentFolderVariable); chosen && *chosen) search.overrideDir = chosen;
    search.buildTree = {Engine::ContentFolders::BuildTreeSource(), Engine::ContentFolders::BuildTreeGenerated()};
    // Derived from buildTree, so it has to follow the line above.
    search.buildFolder = fs::path(search.buildTree.generated).parent_path().string();
    return search;
}

} // namespace Hollowpine::Game
