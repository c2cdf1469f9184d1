#include "Multiplication/UI/ScreenTexts.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Json/Json.h"
#include "Multiplication/App/Problems/Configuration/TextResources.h"

#include <memory>

namespace Hollowpine::Multiplication::UI {

const ScreenTexts& ScreenTexts::Game() {
    using App::Problems::Configuration::TextResources;
    static std::map<std::string, std::unique_ptr<ScreenTexts>> loaded;
    auto& texts = loaded[TextResources::ContentFolder()];
    if (!texts) {
        const std::string source = TextResources::ContentFolder() + "/" + Resource + ".json";
        std::string text;
        try {
            text = TextResources::Read(Resource);
        } catch (const Engine::Exception& error) {
            Engine::Log::Error(std::string("[ScreenTexts]: ") + error.what());
        }
        texts = std::make_unique<ScreenTexts>(FromText(text, source));
    }
    return *texts;
}

ScreenTexts ScreenTexts::FromText(std::string_view text, const std::string& source) {
    ScreenTexts texts;
    texts.source_ = source;
    const auto document = text.empty() ? std::nullopt : Engine::Json::ParseObject(text);
    if (!document) {
        if (!text.empty()) Engine::Log::Error("[ScreenTexts]: " + source + " is not a JSON object");
        return texts;
    }
    std::map<std::string, std::string> read;
    Engine::Json::Read(*document, "texts", read);
    texts.texts_.insert(read.begin(), read.end());
    return texts;
}

std::string ScreenTexts::Get(std::string_view key) const {
    if (const auto found = texts_.find(key); found != texts_.end()) return found->second;
    if (reported_.insert(std::string(key)).second)
        Engine::Log::Warning("[ScreenTexts]: " + source_ + " has no text '" + std::string(key) + "'");
    return std::string(key);
}

std::string ScreenTexts::Format(std::string_view key, std::initializer_list<std::string> arguments) const {
    std::string text = Get(key);
    std::size_t index = 0;
    for (const auto& argument : arguments) {
        const std::string placeholder = "{" + std::to_string(index++) + "}";
        for (auto at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + argument.size()))
            text.replace(at, placeholder.size(), argument);
    }
    return text;
}

} // namespace Hollowpine::Multiplication::UI
