/*
 * Turns a resource name into a path under the content folder and returns that file's bytes as one
 * string. The folder is process-wide state that is looked up on each read, so SetContentFolder has
 * to run before the reads it should affect.
 */
#include "Multiplication/App/Problems/Configuration/TextResources.h"

#include "Engine/Core/ContentFolders.h"
#include "Engine/Core/Exceptions.h"

#include <fstream>
#include <sstream>

namespace Hollowpine::Multiplication::App::Problems::Configuration {
namespace {
// Set by tests that read a copy of the content; empty: the run's content folder.
std::string& ChosenFolder() {
    static std::string folder;
    return folder;
}

const std::string& Folder() { return ChosenFolder().empty() ? Engine::ContentFolders::Source() : ChosenFolder(); }
} // namespace

void TextResources::SetContentFolder(std::string folder) { ChosenFolder() = std::move(folder); }

const std::string& TextResources::ContentFolder() { return Folder(); }

std::string TextResources::Read(const std::string& resourceName) {
    const std::string path = Folder() + "/" + resourceName + ".json";
    // Binary mode hands the bytes over as stored, with no line-ending translation on platforms
    // that have one.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw Engine::Exception("The text resource '" + resourceName + "' was not found at " + path + ".");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace Hollowpine::Multiplication::App::Problems::Configuration
