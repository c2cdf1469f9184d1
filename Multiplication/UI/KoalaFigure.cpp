/*
 * Reads the list of parts from JSON, works out where each picture belongs, builds a flat set of
 * images and then swaps those images by slot. Parts feeds LayOut, and Build turns the resulting
 * corners into scaled canvas positions. From then on Show, Shown and the blink work on the
 * figure's own map from part name to slot and object. The blink drives the eyes while it is on, so
 * code that wants other eyes to stay must switch it off.
 */
#include "Multiplication/UI/KoalaFigure.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/FrameRequests.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Json/Json.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiFactory.h"
#include "Multiplication/App/Problems/Configuration/TextResources.h"
#include "Multiplication/UI/Pictures.h"

#include <algorithm>
#include <limits>

namespace Hollowpine::Multiplication::UI {
namespace {

using App::Problems::Configuration::TextResources;

// The parts shown before any other of their slot.
bool ShownAtFirst(const KoalaPart& part) {
    // Parts of slots other than eyes and mouth all start visible.
    if (part.slot == "eyes") return part.name == "eyes_open";
    if (part.slot == "mouth") return part.name == "mouth_X";
    return true;
}

// Accepts exactly two numbers; otherwise the point keeps its earlier value.
bool ReadPoint(const Engine::Json::Value& object, const char* key, Engine::Vector2& point) {
    std::vector<float> values;
    if (!Engine::Json::Read(object, key, values) || values.size() != 2) return false;
    point = {values[0], values[1]};
    return true;
}

std::vector<KoalaPart> ReadParts() {
    const std::string path = TextResources::ContentFolder() + "/" + KoalaFigure::Resource + ".json";
    std::vector<KoalaPart> parts;
    std::optional<Engine::Json::Value> document;
    try {
        document = Engine::Json::ParseObject(TextResources::Read(KoalaFigure::Resource));
    } catch (const Engine::Exception& error) {
        Engine::Log::Error(std::string("[KoalaFigure]: ") + error.what());
        // Parts keeps this empty list for the folder, so a failed read is reported once and not
        // tried again.
        return parts;
    }
    if (!document || !document->contains("parts") || !(*document)["parts"].is_array()) {
        Engine::Log::Error("[KoalaFigure]: " + path + " has no list of parts");
        return parts;
    }
    for (const auto& entry : (*document)["parts"]) {
        KoalaPart part;
        Engine::Json::Read(entry, "name", part.name);
        Engine::Json::Read(entry, "picture", part.picture);
        Engine::Json::Read(entry, "slot", part.slot);
        Engine::Json::Read(entry, "parent", part.parent);
        const bool sized = ReadPoint(entry, "size", part.size) && ReadPoint(entry, "pivot", part.pivot);
        // A parent without a readable joint is dropped but the part stays, to be placed as a root.
        // A missing slot is accepted too, unlike the fields checked next.
        if (!part.parent.empty() && !ReadPoint(entry, "at", part.at)) part.parent.clear();
        if (part.name.empty() || part.picture.empty() || !sized) {
            Engine::Log::Warning("[KoalaFigure]: " + path +
                                 ": a part without name, picture, size or pivot is left out");
            continue;
        }
        parts.push_back(std::move(part));
    }
    return parts;
}

} // namespace

const std::vector<KoalaPart>& KoalaFigure::Parts() {
    // Map entries stay in place when another folder is added, so references handed out earlier
    // remain valid.
    static std::map<std::string, std::vector<KoalaPart>> read;
    const auto& folder = TextResources::ContentFolder();
    auto found = read.find(folder);
    if (found == read.end()) found = read.emplace(folder, ReadParts()).first;
    return found->second;
}

// Works in two passes: corners relative to the root, then a shift that brings the leftmost and
// topmost edges to zero. With a 400 by 600 body and a 200 by 200 head whose pivot (100, 180) sits
// at (200, 50), the head's corner is (100, -130). The shift by 130 puts the head at (100, 0) and
// the body at (0, 130), in a figure of 400 by 730.
KoalaFigure::Layout KoalaFigure::LayOut(const std::vector<KoalaPart>& parts) {
    std::map<std::string, const KoalaPart*> byName;
    for (const auto& part : parts)
        byName[part.name] = &part;
    // Relative to the root's top left first; a part whose parent is unknown (or a loop)
    // is placed as a root.
    std::map<std::string, Engine::Vector2> relative;
    const auto place = [&](const KoalaPart& part, auto& self, int depth) -> Engine::Vector2 {
        // A parent is placed on demand and remembered, so the list may name a child before its
        // parent.
        if (const auto done = relative.find(part.name); done != relative.end()) return done->second;
        Engine::Vector2 corner{0, 0};
        const auto parent = byName.find(part.parent);
        // The depth limit makes a loop of parents end; a part naming itself is stopped by the
        // pointer comparison.
        if (parent != byName.end() && parent->second != &part && depth < 16)
            corner = self(*parent->second, self, depth + 1) + part.at - part.pivot;
        relative[part.name] = corner;
        return corner;
    };
    float left = std::numeric_limits<float>::max(), top = left;
    float right = std::numeric_limits<float>::lowest(), bottom = right;
    for (const auto& part : parts) {
        const auto corner = place(part, place, 0);
        left = std::min(left, corner.x);
        top = std::min(top, corner.y);
        right = std::max(right, corner.x + part.size.x);
        bottom = std::max(bottom, corner.y + part.size.y);
    }
    Layout layout;
    // Without parts the edges still hold their starting extremes, which give no usable size.
    if (parts.empty()) return layout;
    for (const auto& [name, corner] : relative)
        layout.topLeft[name] = corner - Engine::Vector2{left, top};
    layout.size = {right - left, bottom - top};
    return layout;
}

KoalaFigure& KoalaFigure::Build(Engine::SceneObject& parent, const std::string& name, Engine::Vector2 position,
                                float height) {
    const auto& parts = Parts();
    const auto layout = LayOut(parts);
    // A layout without height keeps the scale at 1 instead of dividing by zero.
    const float scale = layout.size.y > 0 ? height / layout.size.y : 1.0f;
    auto& root = Engine::Ui::CreateRect(parent, name, position, layout.size * scale);
    auto& figure = root.AddComponent<KoalaFigure>();
    for (const auto& part : parts) {
        const auto corner = layout.topLeft.at(part.name);
        // Goes from top-left corners to offsets between centres; y is negated below because the
        // pictures count down and the canvas counts up. The head above has its centre at (200,
        // 100), which is (0, -265) from the figure's centre, so at half scale it is placed at (0,
        // 132.5).
        const Engine::Vector2 centre = corner + part.size * 0.5f - layout.size * 0.5f;
        // Each image sits directly under the root, whatever its parent in the list, so moving one
        // picture does not carry its children along.
        auto& image =
            Engine::Ui::CreateImage(root, part.name, {centre.x * scale, -centre.y * scale}, part.size * scale);
        image.SetSprite(Pictures::Ours("koala/" + part.picture));
        image.raycastTarget = false;
        image.GetSceneObject().SetActive(ShownAtFirst(part));
        figure.parts[part.name] = Built{part.slot, &image.GetSceneObject()};
    }
    return figure;
}

bool KoalaFigure::Show(std::string_view partName) {
    const auto chosen = parts.find(partName);
    // An unknown name leaves the slots as they are rather than emptying one.
    if (chosen == parts.end()) return false;
    for (auto& [name, part] : parts)
        if (part.slot == chosen->second.slot)
            if (auto* object = part.object.Get()) object->SetActive(name == partName);
    return true;
}

// Parts are checked in name order, so if several of a slot are visible the first by name is
// returned.
std::string KoalaFigure::Shown(std::string_view slot) const {
    for (const auto& [name, part] : parts)
        if (part.slot == slot)
            if (auto* object = part.object.Get(); object && object->ActiveSelf()) return name;
    return {};
}

Engine::SceneObject* KoalaFigure::Part(std::string_view name) const {
    const auto found = parts.find(name);
    return found == parts.end() ? nullptr : found->second.object.Get();
}

void KoalaFigure::Update() {
    if (!blinks || blinkEverySeconds <= 0) return;
    // One clock covers the wait and the blink: with the defaults the eyes close at 3.7 s, and at
    // 3.84 s the clock returns to zero and they open.
    blinkClock += Engine::Time::UnscaledDeltaTime();
    // The eyes open in the frame the blink ends, and the wait for the next one starts.
    if (blinkClock >= blinkEverySeconds + blinkSeconds) blinkClock = 0.0f;
    const bool closed = blinkClock >= blinkEverySeconds;
    const std::string want = closed ? "eyes_closed" : "eyes_open";
    // Touches the pictures on a change only. Any other eye shape is replaced here on the next
    // update while blinking is on.
    if (Shown("eyes") != want) Show(want);
    // Nothing changes until the eyes close or open again.
    Engine::FrameRequests::WakeAfter((closed ? blinkEverySeconds + blinkSeconds : blinkEverySeconds) - blinkClock);
}

} // namespace Hollowpine::Multiplication::UI
