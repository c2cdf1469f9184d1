/*
 * Reads a language's voice index and cue files into one modifier, caches it, and puts its
 * animations into skeleton data through the Carry callback that Install registers. One shared
 * state holds the cache, the carried language and the names made so far. Speaking and Forget
 * change that state first and then have the renderer reapply its modifiers, so that Carry runs
 * again and swaps the lines.
 */
#include "Infrastructure/Characters/LipSync/SpokenLineAnimations.h"

#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/Skeleton/Animation.h"
#include "Engine/Skeleton/SkeletonData.h"
#include "Engine/Skeleton/SkeletonRenderer.h"
#include "Infrastructure/Audio/RenderedAudio.h"
#include "Infrastructure/Characters/LipSync/LipSyncAnimationsGenerator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

namespace Hollowpine::Infrastructure::Characters::LipSync {
namespace {

constexpr std::string_view CueSuffix = ".cues.json";

struct Carrying {
    bool installed = false;
    std::string language;
    // Modifiers by language, empty ones included, so a language without voices is looked up on
    // disk once.
    std::map<std::string, std::shared_ptr<const LipSyncSkeletonDataModifier>, std::less<>> read;
    // Every name a line's animation was made under, in any language: what another
    // language lacks must leave with it.
    std::set<std::string, std::less<>> made;
};

Carrying& State() {
    static Carrying state;
    return state;
}

void Carry(Engine::Skeletal::SkeletonData& data) {
    // Only a character with a resting mouth pose moves its mouth to a line.
    if (!data.FindAnimation(LipSyncAnimationsGenerator::PoseName(MouthShape::X))) return;
    auto& state = State();
    if (state.language.empty()) state.language = Engine::LocalizationSettings::SelectedLocale().Code();
    // Never null: a language without voices gives an empty modifier, so `now` stays empty and the
    // erase below strips each line made earlier.
    const auto lines = SpokenLineAnimations::ModifierFor(state.language);
    std::set<std::string, std::less<>> now;
    for (const auto& line : lines->lipSyncAnimations)
        now.insert(line->AnimationName());
    // If de made A and B and en has only A, the switch to en erases B here and leaves A to Apply.
    // Names absent from `made` stay untouched.
    std::erase_if(data.animations, [&](const auto& animation) {
        return animation && state.made.contains(animation->Name()) && !now.contains(animation->Name());
    });
    lines->Apply(data);
    state.made.insert(now.begin(), now.end());
}

} // namespace

void SpokenLineAnimations::Install() {
    auto& state = State();
    if (state.installed) return;
    state.installed = true;
    Engine::Skeletal::SkeletonRenderer::AddDataModifier(Carry);
}

std::shared_ptr<const LipSyncSkeletonDataModifier> SpokenLineAnimations::ModifierFor(const std::string& language) {
    auto& read = State().read;
    if (const auto found = read.find(language); found != read.end()) return found->second;
    auto modifier = std::make_shared<LipSyncSkeletonDataModifier>();
    const auto folder = Audio::RenderedAudio::Folder() + "/Voices/" + language;
    std::ifstream in(folder + "/index.json");
    const auto index = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    // Parsing with exceptions off turns a malformed index into a discarded value, which is no
    // object, so it counts like a missing one. The type test must come first, since value() throws
    // on anything but an object.
    if (index.is_object() && index.value("voiced", false) && index.contains("lines") && index["lines"].is_object()) {
        for (const auto& [name, facts] : index["lines"].items()) {
            const auto cues = folder + "/" + name + std::string(CueSuffix);
            std::error_code error;
            if (!std::filesystem::is_regular_file(cues, error)) continue;
            auto line = LipSyncAnimationReferenceAsset::CreateWith({}, name, folder + "/" + name + ".ogg");
            line->lipSyncTimeline = LipSyncTimeline::Read(cues);
            modifier->lipSyncAnimations.push_back(std::move(line));
        }
    }
    return read.emplace(language, std::move(modifier)).first->second;
}

float SpokenLineAnimations::Seconds(const std::string& language, const std::string& line) {
    for (const auto& spoken : ModifierFor(language)->lipSyncAnimations)
        if (spoken->AnimationName() == line) return spoken->Duration();
    return 0.0f;
}

std::optional<SpokenLineAnimations::Line> SpokenLineAnimations::LineOf(const std::string& cueFile) {
    const std::filesystem::path path(cueFile);
    const auto file = path.filename().string();
    const auto language = path.parent_path().filename().string();
    if (!file.ends_with(CueSuffix) || file.size() == CueSuffix.size() || language.empty() ||
        path.parent_path().parent_path().filename() != "Voices")
        return std::nullopt;
    // Only the suffix's 10 characters go, so dots inside the name survive:
    // Level.OutOfLives.cues.json has 26 characters and keeps the first 16.
    return Line{language, file.substr(0, file.size() - CueSuffix.size())};
}

void SpokenLineAnimations::Speaking(const std::string& language) {
    auto& state = State();
    if (!state.installed || language.empty() || state.language == language) return;
    // Set before the reapply, because Carry takes its language from here.
    state.language = language;
    Engine::Skeletal::SkeletonRenderer::ReapplyDataModifiers();
}

const std::string& SpokenLineAnimations::Carried() { return State().language; }

void SpokenLineAnimations::Forget() {
    auto& state = State();
    state.read.clear();
    // An empty language makes the next Carry take the selected locale. The `made` names stay,
    // since Carry needs them to remove lines that the new content lacks.
    state.language.clear();
    if (state.installed) Engine::Skeletal::SkeletonRenderer::ReapplyDataModifiers();
}

} // namespace Hollowpine::Infrastructure::Characters::LipSync
