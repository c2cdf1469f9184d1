/*
 * Builds picture paths by joining a content folder, "/Art/" and the given name as plain text,
 * without checking that the picture exists.
 */
#include "Multiplication/UI/Pictures.h"

#include "Engine/Core/ContentFolders.h"
#include "Multiplication/App/Problems/Configuration/TextResources.h"

namespace Hollowpine::Multiplication::UI::Pictures {

std::string Ours(std::string_view name) {
    return App::Problems::Configuration::TextResources::ContentFolder() + "/Art/" + std::string(name);
}

std::string FromSet(std::string_view name) {
    return Engine::ContentFolders::Generated() + "/Art/" + std::string(name);
}

} // namespace Hollowpine::Multiplication::UI::Pictures
