/*
 * Turns a JSON description of a skeleton into SkeletonData, or into an error text that names what
 * is wrong. ReadFile loads the bytes and hands them to Read, which parses them and runs one Reader
 * over the document. The Reader fills its data section by section, and each section resolves names
 * against the ones already read, so their order matters. Problems it finds are thrown as Failure
 * and turned into the result's error at the end of Read, so a caller gets complete data or none.
 */
#include "Engine/Skeleton/SkeletonJson.h"

#include "Engine/Core/ContentFolders.h"
#include "Engine/Json/Json.h"
#include "Engine/Skeleton/Animation.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace Engine::Skeletal {
namespace {

using Json::Value;

// Deliberately separate from std::exception, so Read catches it with a handler of its own and uses
// the message as it is.
struct Failure {
    std::string message;
};

[[noreturn]] void Fail(const std::string& message) { throw Failure{message}; }

// A value of the wrong type is treated like a missing one: "x": "12" gives the fallback, not 12
// and not an error.
float Number(const Value& object, const char* key, float fallback) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number() ? found->get<float>() : fallback;
}

// Missing, not a string and empty all come back as an empty string, so callers test only for
// empty.
std::string Text(const Value& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string{};
}

// "rrggbbaa" (or "rrggbb") in hexadecimal.
Color ReadColor(const Value& object, const char* key, Color fallback, const std::string& where) {
    const auto text = Text(object, key);
    if (text.empty()) return fallback;
    if (text.size() != 8 && text.size() != 6) Fail(where + " has the colour '" + text + "', not rrggbbaa");
    const auto part = [&](std::size_t at) {
        // Two hex digits become 0 to 1: "80" is 128, and 128/255 is about 0.502. So "ff800040"
        // reads as red 1, green 0.502, blue 0, alpha 0.251, and "ff8000" as the same colour with
        // alpha 1.
        return static_cast<float>(std::stoul(text.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    try {
        return Color{part(0), part(2), part(4), text.size() == 8 ? part(6) : 1.0f};
    } catch (const std::exception&) {
        // std::stoul throws when a pair does not start as a number; rethrowing as a Failure lets
        // the message say which item holds the bad colour.
        Fail(where + " has the colour '" + text + "', not rrggbbaa");
    }
}

const Value& Member(const Value& object, const char* key) {
    // Static, because the function returns a reference: an absent section becomes a shared empty
    // object that outlives the call. Callers can then loop over its items or look up keys in it
    // without a check of their own.
    static const Value none = Value::object();
    const auto found = object.find(key);
    return found == object.end() ? none : *found;
}

void ReadCurve(const Value& key, CurveTimeline& timeline, int frame, const std::string& where) {
    const auto found = key.find("curve");
    // With no curve, the frame keeps whatever the timeline gives it; "linear" below is accepted
    // and leaves it alone in the same way.
    if (found == key.end()) return;
    if (found->is_string()) {
        if (*found == "stepped") timeline.SetStepped(frame);
        else if (*found != "linear") Fail(where + " has the curve '" + found->get<std::string>() + "'");
        return;
    }
    if (found->is_array() && found->size() == 4) {
        timeline.SetBezier(frame, (*found)[0].get<float>(), (*found)[1].get<float>(), (*found)[2].get<float>(),
                           (*found)[3].get<float>());
        return;
    }
    // The short form spreads the four control values over separate fields, where the missing ones
    // have defaults: "curve": 0.25 with "c3": 0.75 gives (0.25, 0, 0.75, 1).
    if (found->is_number()) {
        timeline.SetBezier(frame, found->get<float>(), Number(key, "c2", 0), Number(key, "c3", 1), Number(key, "c4", 1));
        return;
    }
    Fail(where + " has a curve that is neither \"stepped\", \"linear\" nor four numbers");
}

// Checks the whole list before any key is used, because the field helpers look keys up by name and
// need objects. It returns the same reference it was given, and an empty list passes.
const Value& Keys(const Value& value, const std::string& where) {
    if (!value.is_array()) Fail(where + " is not a list of keys");
    for (const auto& key : value)
        if (!key.is_object()) Fail(where + " has a key that is not an object");
    return value;
}

// Holds the state of one read. The constructor only stores where the document came from; Read does
// the work and starts with fresh data.
class Reader {
public:
    Reader(const std::string& name, const std::string& folder) : name_(name), folder_(folder) {}

    std::shared_ptr<SkeletonData> Read(const Value& root) {
        data_ = std::make_shared<SkeletonData>();
        data_->name = name_;
        const auto& skeleton = Member(root, "skeleton");
        images_ = Text(skeleton, "images");
        data_->defaultMix = Number(skeleton, "defaultMix", 0);
        // Order matters from here on: slots name bones, skins name slots, animations name bones,
        // slots, attachments and events, and mixes name animations. Moving a section ahead of one
        // it refers to would make valid names fail as unknown.
        ReadBones(Member(root, "bones"));
        ReadSlots(Member(root, "slots"));
        ReadSkins(Member(root, "skins"));
        ReadEvents(Member(root, "events"));
        ReadAnimations(Member(root, "animations"));
        ReadMixes(Member(root, "mixes"));
        return data_;
    }

private:
    void ReadBones(const Value& list) {
        // Bones are the one required section; the others may be absent.
        if (!list.is_array() || list.empty()) Fail("it has no list of bones");
        // Bones may be listed in any order; they are kept parents first.
        std::map<std::string, const Value*> byName;
        // The map sorts by name, so the file's order is kept apart; bones are visited in it and
        // move only as far as their parents require.
        std::vector<std::string> order;
        for (const auto& bone : list) {
            const auto name = Text(bone, "name");
            if (name.empty()) Fail("a bone has no name");
            // The map keeps pointers into the parsed document, which outlives the Reader's work.
            // Names must be unique because parents, slots and animations refer to bones by name
            // alone.
            if (!byName.emplace(name, &bone).second) Fail("the bone '" + name + "' is listed twice");
            order.push_back(name);
        }
        std::set<std::string> done, visiting;
        // Depth first: a bone's parent is added before the bone itself. With "hand" (parent "arm")
        // listed before "arm", visiting "hand" first adds "arm" as 0, then "hand" as 1 with parent
        // 0; the later visit to "arm" returns at once. The lambda receives itself as an argument
        // because it cannot name itself while being defined.
        const auto visit = [&](const std::string& name, auto& self) -> void {
            if (done.contains(name)) return;
            // A bone is in visiting only while its ancestors are being followed, so meeting it
            // again means the chain has come back to it. Without this test, a cycle would recurse
            // without end.
            if (visiting.contains(name)) Fail("the bone '" + name + "' is its own ancestor (the bones form a cycle)");
            visiting.insert(name);
            const auto& bone = *byName.at(name);
            const auto parent = Text(bone, "parent");
            if (!parent.empty()) {
                if (!byName.contains(parent))
                    Fail("the bone '" + name + "' names the parent '" + parent + "', which does not exist");
                self(parent, self);
            }
            visiting.erase(name);
            done.insert(name);
            BoneData data;
            data.name = name;
            // The index is the bone's place in the vector, taken just before it is added; the
            // skeleton uses it directly to reach the bone.
            data.index = static_cast<int>(data_->bones.size());
            // The parent was added by the recursive call above, so this search finds it and its
            // index is lower than this bone's.
            data.parent = parent.empty() ? -1 : data_->FindBone(parent);
            data.x = Number(bone, "x", 0);
            data.y = Number(bone, "y", 0);
            data.rotation = Number(bone, "rotation", 0);
            data.scaleX = Number(bone, "scaleX", 1);
            data.scaleY = Number(bone, "scaleY", 1);
            data.length = Number(bone, "length", 0);
            data_->bones.push_back(std::move(data));
        };
        for (const auto& name : order)
            visit(name, visit);
    }

    // Turns a name into an index or fails, with `where` saying who used the name. It searches
    // data_, so it works only once the bones have been read.
    int Bone(const std::string& name, const std::string& where) const {
        const int index = data_->FindBone(name);
        if (index < 0) Fail(where + " names the bone '" + name + "', which does not exist");
        return index;
    }

    // The same for slots; usable once ReadSlots has run.
    int Slot(const std::string& name, const std::string& where) const {
        const int index = data_->FindSlot(name);
        if (index < 0) Fail(where + " names the slot '" + name + "', which does not exist");
        return index;
    }

    void ReadSlots(const Value& list) {
        if (!list.is_array()) return;
        for (const auto& slot : list) {
            SlotData data;
            data.name = Text(slot, "name");
            if (data.name.empty()) Fail("a slot has no name");
            // The search covers the slots added so far, so the second of two equal names is the
            // one that fails.
            if (data_->FindSlot(data.name) >= 0) Fail("the slot '" + data.name + "' is listed twice");
            // Slots keep the file's order, and this position is also their place in the setup draw
            // order.
            data.index = static_cast<int>(data_->slots.size());
            data.bone = Bone(Text(slot, "bone"), "the slot '" + data.name + "'");
            data.color = ReadColor(slot, "color", Color::White(), "the slot '" + data.name + "'");
            // Only the name is stored here, as no skin has been read yet; ReadSkins checks it
            // afterwards.
            data.attachment = Text(slot, "attachment");
            data_->slots.push_back(std::move(data));
        }
    }

    // Builds one skin from an object of slots, each holding an object of attachments by name. The
    // skin joins the data only once all its attachments have passed.
    void ReadSkin(const std::string& skinName, const Value& slots) {
        auto skin = std::make_shared<Skin>(skinName);
        if (!slots.is_object()) Fail("the skin '" + skinName + "' has no attachments by slot");
        for (const auto& [slotName, attachments] : slots.items()) {
            const int slot = Slot(slotName, "the skin '" + skinName + "'");
            if (!attachments.is_object()) Fail("the skin '" + skinName + "' has no attachments for '" + slotName + "'");
            for (const auto& [attachmentName, value] : attachments.items()) {
                const std::string where = "the attachment '" + attachmentName + "' of the skin '" + skinName + "'";
                RegionAttachment attachment;
                attachment.name = attachmentName;
                auto path = Text(value, "path");
                // The attachment's own name serves as the path when none is given, and a path
                // without an extension gets ".svg": "head" becomes "head.svg", while "head.png"
                // stays as it is.
                if (path.empty()) path = attachmentName;
                if (std::filesystem::path(path).extension().empty()) path += ".svg";
                // "set:" pictures are the ones the build takes from the vector set.
                constexpr std::string_view FromSet = "set:";
                // These go to the Art folder of the generated content and ignore both the
                // document's folder and its images setting. Other paths are joined as folder,
                // images, path, and both kinds are normalised so that "a/../b.svg" ends up as
                // "b.svg".
                if (path.starts_with(FromSet))
                    attachment.picture = (std::filesystem::path(ContentFolders::Generated()) / "Art" / path.substr(FromSet.size()))
                                             .lexically_normal()
                                             .string();
                else
                    attachment.picture = (std::filesystem::path(folder_) / images_ / path).lexically_normal().string();
                // The disk is touched only when the flag is on; otherwise a missing picture passes
                // the read unnoticed.
                if (SkeletonJson::checkPictures && !std::filesystem::exists(attachment.picture))
                    Fail(where + " names the picture '" + path + "', which does not exist");
                attachment.x = Number(value, "x", 0);
                attachment.y = Number(value, "y", 0);
                attachment.rotation = Number(value, "rotation", 0);
                attachment.scaleX = Number(value, "scaleX", 1);
                attachment.scaleY = Number(value, "scaleY", 1);
                attachment.width = Number(value, "width", 0);
                attachment.height = Number(value, "height", 0);
                attachment.color = ReadColor(value, "color", Color::White(), where);
                // A missing size reads as 0 and is refused here, so each attachment that is kept
                // has a positive width and height.
                if (attachment.width <= 0 || attachment.height <= 0) Fail(where + " has no width and height");
                skin->SetAttachment(slot, attachmentName, std::move(attachment));
            }
        }
        // Searches by name return the first match, so a second skin of the same name could never
        // be reached.
        if (data_->FindSkin(skinName)) Fail("the skin '" + skinName + "' is listed twice");
        data_->skins.push_back(std::move(skin));
    }

    void ReadSkins(const Value& skins) {
        // A list of {"name", "attachments"}, or an object of skins by name.
        if (skins.is_array()) {
            // The list form carries each name in a field, which may be missing; in the object form
            // the key is the name.
            for (const auto& skin : skins) {
                const auto name = Text(skin, "name");
                if (name.empty()) Fail("a skin has no name");
                ReadSkin(name, Member(skin, "attachments"));
            }
        } else if (skins.is_object()) {
            for (const auto& [name, slots] : skins.items())
                ReadSkin(name, slots);
        }
        // The default skin first: it is looked up most.
        std::stable_partition(data_->skins.begin(), data_->skins.end(),
                              [](const auto& skin) { return skin->Name() == "default"; });
        // Must wait until all skins are read. One skin having the attachment is enough, and it
        // need not be the default one, so a slot may show nothing while another skin is worn.
        for (const auto& slot : data_->slots) {
            if (slot.attachment.empty()) continue;
            const bool found = std::any_of(data_->skins.begin(), data_->skins.end(), [&](const auto& skin) {
                return skin->GetAttachment(slot.index, slot.attachment) != nullptr;
            });
            if (!found)
                Fail("the slot '" + slot.name + "' shows the attachment '" + slot.attachment + "', which no skin has");
        }
    }

    void ReadEvents(const Value& events) {
        if (!events.is_object()) return;
        for (const auto& [name, value] : events.items()) {
            EventData event;
            event.name = name;
            // Read as a float and then cut towards zero: 2.7 becomes 2.
            event.intValue = static_cast<int>(Number(value, "int", 0));
            event.floatValue = Number(value, "float", 0);
            event.stringValue = Text(value, "string");
            data_->events.push_back(std::move(event));
        }
    }

    void ReadAnimations(const Value& animations) {
        if (!animations.is_object()) return;
        for (const auto& [name, value] : animations.items())
            data_->animations.push_back(ReadAnimation(name, value));
    }

    std::shared_ptr<Animation> ReadAnimation(const std::string& name, const Value& value) {
        // The length starts at 0 and is set at the end, when all timelines are known.
        auto animation = std::make_shared<Animation>(name, 0.0f);
        auto& timelines = animation->Timelines();
        const std::string where = "the animation '" + name + "'";
        for (const auto& [boneName, kinds] : Member(value, "bones").items()) {
            const int bone = Bone(boneName, where);
            for (const auto& [kind, keysValue] : kinds.items()) {
                const std::string at = where + ", bone '" + boneName + "', " + kind;
                const auto& keys = Keys(keysValue, at);
                // The timeline is created with its frame count and then filled by index, so the
                // number of keys is needed first.
                const int count = static_cast<int>(keys.size());
                if (kind == "rotate") {
                    auto timeline = std::make_unique<RotateTimeline>(count, bone);
                    for (int i = 0; i < count; ++i) {
                        const auto& key = keys[static_cast<std::size_t>(i)];
                        timeline->SetFrame(i, Number(key, "time", 0), Number(key, "angle", 0));
                        ReadCurve(key, *timeline, i, at);
                    }
                    timelines.push_back(std::move(timeline));
                } else if (kind == "translate" || kind == "scale") {
                    const bool scale = kind == "scale";
                    // Both kinds take an x and a y per frame, so a scale timeline is held through
                    // the translate type and one loop fills either.
                    std::unique_ptr<TranslateTimeline> timeline = scale ? std::make_unique<ScaleTimeline>(count, bone)
                                                                        : std::make_unique<TranslateTimeline>(count, bone);
                    // A key that leaves out an axis means no change on it, which is 0 for a
                    // movement but 1 for a scale; 0 there would flatten the bone.
                    const float rest = scale ? 1.0f : 0.0f;
                    for (int i = 0; i < count; ++i) {
                        const auto& key = keys[static_cast<std::size_t>(i)];
                        timeline->SetFrame(i, Number(key, "time", 0), Number(key, "x", rest), Number(key, "y", rest));
                        ReadCurve(key, *timeline, i, at);
                    }
                    timelines.push_back(std::move(timeline));
                } else {
                    Fail(at + ": there is no such kind of bone timeline");
                }
            }
        }
        for (const auto& [slotName, kinds] : Member(value, "slots").items()) {
            const int slot = Slot(slotName, where);
            for (const auto& [kind, keysValue] : kinds.items()) {
                const std::string at = where + ", slot '" + slotName + "', " + kind;
                const auto& keys = Keys(keysValue, at);
                const int count = static_cast<int>(keys.size());
                if (kind == "attachment") {
                    auto timeline = std::make_unique<AttachmentTimeline>(slot);
                    for (const auto& key : keys) {
                        const auto attachment = Text(key, "name");
                        // An empty name is allowed and hides the slot from that time on. Any other
                        // must exist in at least one skin, so a misspelt name fails here instead
                        // of showing nothing.
                        if (!attachment.empty() && !AnySkinHas(slot, attachment))
                            Fail(at + " shows the attachment '" + attachment + "', which no skin has");
                        timeline->times.push_back(Number(key, "time", 0));
                        timeline->names.push_back(attachment);
                    }
                    timelines.push_back(std::move(timeline));
                } else if (kind == "color") {
                    auto timeline = std::make_unique<ColorTimeline>(count, slot);
                    for (int i = 0; i < count; ++i) {
                        const auto& key = keys[static_cast<std::size_t>(i)];
                        // A key without a colour counts as opaque white, not as the slot's setup
                        // colour.
                        timeline->SetFrame(i, Number(key, "time", 0), ReadColor(key, "color", Color::White(), at));
                        ReadCurve(key, *timeline, i, at);
                    }
                    timelines.push_back(std::move(timeline));
                } else {
                    Fail(at + ": there is no such kind of slot timeline");
                }
            }
        }
        // Something other than a list, or an empty one, adds no timeline. The reference stays
        // valid either way, since Member returns part of the document or its static object.
        if (const auto& keys = Member(value, "drawOrder"); keys.is_array() && !keys.empty()) {
            auto timeline = std::make_unique<DrawOrderTimeline>();
            for (const auto& key : Keys(keys, where + ", drawOrder")) {
                timeline->times.push_back(Number(key, "time", 0));
                timeline->orders.push_back(ReadDrawOrder(Member(key, "offsets"), where + ", drawOrder"));
            }
            timelines.push_back(std::move(timeline));
        }
        if (const auto& keys = Member(value, "events"); keys.is_array() && !keys.empty()) {
            auto timeline = std::make_unique<EventTimeline>();
            for (const auto& key : Keys(keys, where + ", events")) {
                const auto eventName = Text(key, "name");
                // The pointer goes into the events vector, which is complete by now; adding events
                // later could move them and leave it dangling.
                const auto* data = data_->FindEvent(eventName);
                if (!data) Fail(where + " fires the event '" + eventName + "', which does not exist");
                // Starts from the event's own values; the key then replaces just the fields it
                // contains. An event with int 5 fired by a key with only "float": 2 keeps 5 and
                // takes 2.
                Event event{data, Number(key, "time", 0), data->intValue, data->floatValue, data->stringValue};
                if (key.contains("int")) event.intValue = static_cast<int>(Number(key, "int", 0));
                if (key.contains("float")) event.floatValue = Number(key, "float", 0);
                if (key.contains("string")) event.stringValue = Text(key, "string");
                timeline->events.push_back(std::move(event));
            }
            // Events may be listed in any order. The stable sort keeps those with equal times in
            // the file's order, so they hold the sequence in which they were written.
            std::stable_sort(timeline->events.begin(), timeline->events.end(),
                             [](const Event& a, const Event& b) { return a.time < b.time; });
            timelines.push_back(std::move(timeline));
        }
        // The length is that of the longest timeline. With timelines of 1.0 and 1.5 seconds it is
        // 1.5; a "duration" of 2 raises it to 2, while one of 1 changes nothing, because the
        // larger value is used.
        float duration = 0;
        for (const auto& timeline : timelines) {
            duration = std::max(duration, timeline->Duration());
            if (auto* curve = dynamic_cast<CurveTimeline*>(timeline.get())) {
                // Neighbouring frame times may be equal but must not go back. These keys are
                // refused, not sorted, because their curves were set by frame number.
                for (int i = 1; i < curve->FrameCount(); ++i)
                    if (curve->FrameTime(i) < curve->FrameTime(i - 1)) Fail(where + " has keys out of time order");
            }
        }
        // An explicit length lets a pose hold after its last key (a loop with a pause).
        animation->SetDuration(std::max(duration, Number(value, "duration", 0)));
        return animation;
    }

    // Looks through all skins, since which one will be worn is not known while reading.
    bool AnySkinHas(int slot, const std::string& attachment) const {
        return std::any_of(data_->skins.begin(), data_->skins.end(),
                           [&](const auto& skin) { return skin->GetAttachment(slot, attachment) != nullptr; });
    }

    // Slots moved by offsets from their setup places; the others keep their order in the gaps.
    std::vector<int> ReadDrawOrder(const Value& offsets, const std::string& where) const {
        // The result lists slot indices by drawing place. With four slots and slot 0 moved by +2,
        // slot 0 takes place 2, slots 1, 2 and 3 fill the rest in order, and the result is 1, 2,
        // 0, 3.
        const int count = static_cast<int>(data_->slots.size());
        if (!offsets.is_array() || offsets.empty()) return {};
        std::vector<std::pair<int, int>> moves;
        for (const auto& offset : offsets)
            moves.emplace_back(Slot(Text(offset, "slot"), where), static_cast<int>(Number(offset, "offset", 0)));
        // The walk below only moves forward through the slots, so the moves must come in slot
        // order, whatever order the file has them in.
        std::sort(moves.begin(), moves.end());
        // -1 marks a place that is still free; slot indices start at 0, so the two cannot be
        // confused.
        std::vector<int> order(static_cast<std::size_t>(count), -1);
        std::vector<int> unchanged;
        int original = 0;
        for (const auto& [slot, offset] : moves) {
            while (original < slot)
                unchanged.push_back(original++);
            // The offset counts from the slot's setup place. A target outside the list, or one an
            // earlier move has taken, is an error; it is not clamped or shifted.
            const int place = original + offset;
            if (place < 0 || place >= count || order[static_cast<std::size_t>(place)] != -1)
                Fail(where + " moves the slot '" + data_->slots[static_cast<std::size_t>(slot)].name +
                     "' out of the order");
            order[static_cast<std::size_t>(place)] = original++;
        }
        // Slots after the last moved one are unmoved as well.
        while (original < count)
            unchanged.push_back(original++);
        // Going backwards pairs the last free place with the last unmoved slot, which keeps the
        // unmoved slots in their setup order and lets each be taken off the end.
        for (int i = count - 1; i >= 0; --i)
            if (order[static_cast<std::size_t>(i)] == -1) {
                order[static_cast<std::size_t>(i)] = unchanged.back();
                unchanged.pop_back();
            }
        return order;
    }

    void ReadMixes(const Value& mixes) {
        if (!mixes.is_array()) return;
        for (const auto& mix : mixes) {
            const auto from = Text(mix, "from"), to = Text(mix, "to");
            // Both names must belong to animations already read, so a misspelt mix fails here
            // instead of being ignored at playback.
            for (const auto& animation : {from, to})
                if (!data_->FindAnimation(animation))
                    Fail("a mix names the animation '" + animation + "', which does not exist");
            // A mix without a duration gets the skeleton's default, and a later entry for the same
            // pair replaces the earlier one.
            data_->mixes[{from, to}] = Number(mix, "duration", data_->defaultMix);
        }
    }

    std::string name_;
    std::string folder_;
    // Picture folder from the document, relative to folder_; empty when not given, and then
    // pictures are looked for in folder_ itself.
    std::string images_;
    // Filled as the read goes on, so the lookups see just the sections finished so far.
    std::shared_ptr<SkeletonData> data_;
};

} // namespace

// Does not let the reader's errors out as exceptions: they become text after the given name. The
// name also becomes the data's name, and `folder` is the base for picture paths.
SkeletonReadResult SkeletonJson::Read(std::string_view text, const std::string& name, const std::string& folder) {
    SkeletonReadResult result;
    const auto document = Json::Parse(text);
    if (!document || !document->is_object()) {
        result.error = name + ": not a JSON object";
        return result;
    }
    try {
        // The result is assigned only after the whole read succeeds; on a throw the half-filled
        // data goes away with the temporary Reader.
        result.data = Reader(name, folder).Read(*document);
    } catch (const Failure& failure) {
        result.error = name + ": " + failure.message;
    } catch (const std::exception& error) {
        // Catches what library calls throw during the read, such as a file system error while a
        // picture is being checked.
        result.error = name + ": " + error.what();
    }
    return result;
}

SkeletonReadResult SkeletonJson::ReadFile(const std::string& path) {
    // Binary mode hands the parser the file's bytes without any newline translation.
    std::ifstream file(path, std::ios::binary);
    if (!file) return {nullptr, path + ": cannot be read"};
    std::ostringstream text;
    text << file.rdbuf();
    // The path serves as the name, so errors begin with it, and its parent folder becomes the base
    // for pictures, which lets a skeleton move together with its images.
    return Read(text.str(), path, std::filesystem::path(path).parent_path().string());
}

} // namespace Engine::Skeletal
