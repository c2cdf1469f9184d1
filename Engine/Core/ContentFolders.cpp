/*
 * Holds the two content folder paths for the whole process, starting from the paths set at build
 * time until Use replaces them.
 */
#include "Engine/Core/ContentFolders.h"

#include <utility>

#ifndef HP_CONTENT_DIR
// Without a build setting the path is relative, so it depends on the working directory.
#define HP_CONTENT_DIR "Content"
#endif
#ifndef HP_GENERATED_CONTENT_DIR
#define HP_GENERATED_CONTENT_DIR "Content"
#endif

namespace Engine {
namespace {

struct Folders {
    std::string source = ContentFolders::BuildTreeSource();
    std::string generated = ContentFolders::BuildTreeGenerated();
};

Folders& State() {
    static Folders folders;
    return folders;
}

} // namespace

const std::string& ContentFolders::Source() { return State().source; }

const std::string& ContentFolders::Generated() { return State().generated; }

void ContentFolders::Use(std::string source, std::string generated) {
    auto& folders = State();
    folders.source = std::move(source);
    folders.generated = std::move(generated);
}

// A new Folders runs its member initialisers again, which brings back the build-time paths.
void ContentFolders::Reset() { State() = Folders{}; }

std::string ContentFolders::BuildTreeSource() { return HP_CONTENT_DIR; }

std::string ContentFolders::BuildTreeGenerated() { return HP_GENERATED_CONTENT_DIR; }

} // namespace Engine
