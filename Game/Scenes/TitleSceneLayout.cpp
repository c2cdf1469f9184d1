/*
 * Reads the title's and the story pages' placement from a JSON text resource. Load parses the
 * document and passes each stage object to ReadStage, which lays the values found over the
 * defaults of ScreenStage.
 */
#include "Game/Scenes/TitleSceneLayout.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Json/Json.h"
#include "Multiplication/App/Problems/Configuration/TextResources.h"

namespace Hollowpine::Game {
namespace {

ScreenStage ReadStage(const Engine::Json::Value& object) {
    ScreenStage stage;
    Engine::Json::Read(object, "section", stage.section);
    Engine::Json::Read(object, "friend", stage.withFriend);
    Engine::Json::Read(object, "text", stage.text);
    if (object.contains("koala")) {
        const auto& koala = object["koala"];
        std::vector<float> at;
        // Read into a list first, so a position without exactly two numbers is ignored: [10, 20,
        // 30] leaves koalaAt at its default.
        if (Engine::Json::Read(koala, "at", at) && at.size() == 2) stage.koalaAt = {at[0], at[1]};
        Engine::Json::Read(koala, "height", stage.koalaHeight);
        Engine::Json::Read(koala, "animation", stage.koalaAnimation);
    }
    return stage;
}

} // namespace

TitleLayout TitleLayout::Load() {
    using Multiplication::App::Problems::Configuration::TextResources;
    TitleLayout layout;
    try {
        const auto document = Engine::Json::ParseObject(TextResources::Read(Resource));
        if (!document) {
            Engine::Log::Error(std::string("[Title]: ") + Resource + ".json is not a JSON object");
            return layout;
        }
        if (document->contains("title")) layout.title = ReadStage((*document)["title"]);
        // Entries that aren't objects are skipped, so three entries with a number in the middle
        // give two pages.
        if (document->contains("intro") && (*document)["intro"].is_array())
            for (const auto& page : (*document)["intro"])
                if (page.is_object()) layout.intro.push_back(ReadStage(page));
    } catch (const Engine::Exception& error) {
        // The layout lives outside the try block, so whatever was read before the exception is
        // still returned.
        Engine::Log::Error(std::string("[Title]: ") + error.what());
    }
    return layout;
}

} // namespace Hollowpine::Game
