#include "Multiplication/App/Problems/Configuration/TextResources.h"

#include "Engine/Core/Exceptions.h"

#include <fstream>
#include <sstream>

namespace Hollowpine::Multiplication::App::Problems::Configuration {
namespace {
std::string& Folder() {
    static std::string folder = HP_CONTENT_DIR;
    return folder;
}
} // namespace

void TextResources::SetContentFolder(std::string folder) { Folder() = std::move(folder); }

const std::string& TextResources::ContentFolder() { return Folder(); }

std::string TextResources::Read(const std::string& resourceName) {
    const std::string path = Folder() + "/" + resourceName + ".json";
    std::ifstream file(path, std::ios::binary);
    if (!file) throw Engine::Exception("The text resource '" + resourceName + "' was not found at " + path + ".");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace Hollowpine::Multiplication::App::Problems::Configuration
