/*
 * Writes the player's stored preferences as one JSON object and reads such a file back. The object
 * holds plain entries, the decrypted values of encrypted ones, and a marker with the format, its
 * version and the encrypted keys. Each import first goes through Plan, which settles every entry
 * before anything is written; ImportText then writes into the current store, while ImportIntoStore
 * does so in a staged copy that is renamed over the real store. The work runs on the process-wide
 * Preferences and EncryptedPreferences, so the store and its key must be in use before a text is
 * exported, checked or imported.
 */
#include "Game/Application/PlayerDataBackup.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Json/Json.h"
#include "Engine/Services/InstallationId.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/BrokenFileBackup.h"
#include "Engine/Storage/IPreferenceStore.h"
#include "Engine/Storage/PreferenceStoreCopy.h"
#include "Engine/Storage/SqlitePreferenceStore.h"
#include "Game/Application/Services.h"
#include "Multiplication/App/Inventory/Inventory.h"
#include "Multiplication/App/Player/GameNumbersFormat.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/Player/PlayerAsset.h"
#include "Multiplication/App/Problems/GameMode.h"
#include "Multiplication/App/UI/CustomMode/CustomModeState.h"
#include "Multiplication/Player/LevelProgressStateData.h"
#include "Multiplication/Player/LevelsProgressState.h"
#include "Multiplication/Player/PlayerGameState.h"
#include "Multiplication/Player/PlayerStatistics.h"
#include "Multiplication/Player/StatisticsData.h"
#include "Multiplication/Player/StoredRecord.h"
#include "Multiplication/Scenes/StartUp/ApplicationOpeningTracker.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <unistd.h>
#include <variant>
#include <vector>

namespace Hollowpine::Game {
namespace {

namespace fs = std::filesystem;
using Json = Engine::Json::Value;

constexpr const char* LogPrefix = "[PlayerDataBackup]: ";
// Far above any real player's data; a bigger file is not one of ours.
constexpr std::uintmax_t MaximumFileSize = 64u * 1024u * 1024u;

// How the game's own entries must look, so that an import never plants a value that
// the game would then throw away as broken, or silently read as its default.
enum class Shape { Progress, Purse, CustomMode, Statistics, GameModeName, NumbersFormatName, Integer, Text };

// A key the game itself defines, how it is stored, and what its value must look like. Plan holds
// an entry with such a key to this row instead of comparing it with what the store has.
struct KnownEntry {
    const char* key;
    bool encrypted;
    Shape shape;
    // Whether an import takes it: the records of play do, what names an address or a
    // service, or belongs to one installation, does not.
    bool imported = true;
};

// A row that is not imported is still checked: a number under the installation's id refuses the
// whole file, while a text there is merely left out.
const KnownEntry KnownEntries[] = {
    {Multiplication::Player::PlayerStatistics::Key, false, Shape::Statistics},
    {Multiplication::Player::LevelsProgressState::Key, true, Shape::Progress},
    {Multiplication::App::Player::PlayerAsset::Key, true, Shape::Purse},
    {Multiplication::App::UI::CustomMode::CustomModeState::Key, false, Shape::CustomMode},
    {Multiplication::App::Player::GameState::GameModeKey, false, Shape::GameModeName},
    {Multiplication::App::Player::GameState::NumbersFormatKey, false, Shape::NumbersFormatName},
    {Multiplication::Scenes::StartUp::ApplicationOpeningTracker::NumberOfOpeningsSettingKeyName, false, Shape::Integer},
    {Engine::InstallationId::PreferenceKey, false, Shape::Text, false},
    {GameServices::RemoteConfigUrlKey, false, Shape::Text, false},
    // The settings of the game's assets (Game/Scenes/GameAssets.cpp): switches are
    // integers, the integer setting is encrypted text.
    {"Settings.ProceedOnFail", false, Shape::Integer},
    {"Settings.UseNewKeyboard", false, Shape::Integer},
    {"Candy.LatestActionIndexCode", true, Shape::Integer},
};

// Matches the whole key, not a prefix. The pointer leads into the static table; null means that
// the key has no row.
const KnownEntry* FindKnown(const std::string& key) {
    for (const auto& known : KnownEntries)
        if (key == known.key) return &known;
    return nullptr;
}

// Beyond the records above, an import takes the player's own choices in the game: these
// families of settings (docs/player-data.md lists them). Anything else (the remote
// configuration's address, the installation's ids, development switches, settings of
// a later version) is left out, so that a file from a stranger changes only play.
constexpr const char* ImportedFamilies[] = {"Settings.", "settings_", "Audio.", "Help.",     "Candy.",
                                            "GameState.", "Workflow.", "Arabic.", "App.FirstRun", "App.IsNewInstall",
                                            "App.SelectedLocaleCode"};

// A text that reads as an address or a path; no choice of play holds one.
bool NamesAnAddressOrPath(const std::string& text) {
    // "://" and '@' count anywhere in the text, the other marks only at its start: "a/b" passes,
    // "/a" does not.
    return text.find("://") != std::string::npos || text.starts_with('/') || text.starts_with('~') ||
           text.starts_with('\\') || text.starts_with("file:") || text.starts_with("mailto:") ||
           text.find('@') != std::string::npos;
}

// Declared ahead because WornItemProblem uses it before its definition.
std::string Quoted(const std::string& key);

// The worn item of a wardrobe category: "inventory_<category>_selected_item" (the key the
// category stores its choice under). The category's name, or nothing for any other key.
constexpr std::string_view WornItemPrefix = "inventory_";
constexpr std::string_view WornItemSuffix = "_selected_item";

// Example: "inventory_hat_selected_item" has 27 characters; less 10 for the prefix and 14 for the
// suffix, 3 remain, "hat".
std::optional<std::string> WornItemCategory(const std::string& key) {
    // The length test keeps prefix and suffix from sharing the underscore.
    // "inventory_selected_item" matches both ends but has 23 characters, fewer than their 24, and
    // the subtraction below would wrap around.
    if (key.size() <= WornItemPrefix.size() + WornItemSuffix.size() || !key.starts_with(WornItemPrefix) ||
        !key.ends_with(WornItemSuffix))
        return std::nullopt;
    return key.substr(WornItemPrefix.size(), key.size() - WornItemPrefix.size() - WornItemSuffix.size());
}

// Why the wardrobe cannot wear what the entry names, or empty. A file from another
// version (a category or an item this one lacks) keeps the rest of its data: only the
// entry is left out, and the category goes on wearing what it wears.
std::string WornItemProblem(const std::string& category, const std::string& itemId) {
    // Without a wardrobe, every category counts as missing, so worn items are left out rather than
    // failing the import.
    const auto wardrobe = Multiplication::App::Inventory::InventoryAsset::Game();
    const auto found = wardrobe ? wardrobe->FindCategory(category) : nullptr;
    if (!found) return "the wardrobe has no category " + Quoted(category);
    if (!found->FindItem(itemId)) return Quoted(itemId) + " is no item of the category " + Quoted(category);
    return {};
}

// The order decides: a key with a row follows its own flag even if it also starts with a family's
// prefix, then come worn items, then the families. With the key "Help.X", the value 3 is taken and
// the value "/x" is left out.
bool IsImported(const std::string& key, const std::variant<int, float, std::string>& value) {
    if (const auto* known = FindKnown(key)) return known->imported;
    if (WornItemCategory(key)) return true;
    bool family = false;
    for (const char* prefix : ImportedFamilies) family = family || key.starts_with(prefix);
    if (!family) return false;
    // Null for an int or a float; numbers cannot name an address, so they pass.
    const auto* text = std::get_if<std::string>(&value);
    return !text || !NamesAnAddressOrPath(*text);
}

// Finds the first key that appears twice in one object of a JSON text; the parser keeps
// only the last, so the file would not mean what it says.
class DuplicateKeyFinder final : public nlohmann::json_sax<Json> {
public:
    std::optional<std::string> duplicate;

    // Returning true tells the parser to go on. Plain values and arrays do not matter here, only
    // objects and their keys.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        // Each open object gets its own set, so a key may come back at another level:
        // {"a":{"a":1}} holds no duplicate.
        objects_.emplace_back();
        return true;
    }
    bool key(string_t& name) override {
        // insert reports false for a name already in the innermost object. Returning false then
        // ends the parse, so the first duplicate is the one reported.
        if (objects_.back().insert(name).second) return true;
        duplicate = name;
        return false;
    }
    bool end_object() override {
        // Back to the enclosing object, whose keys so far still count.
        objects_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // The keys seen in each object that is still open, the innermost last.
    std::vector<std::set<std::string>> objects_;
};

// Only called on text that Engine::Json::Parse took, so the nesting is bounded.
std::optional<std::string> FirstDuplicateKey(std::string_view text) {
    DuplicateKeyFinder finder;
    // The parse result is not needed: a stop at a repeated key shows in duplicate.
    Json::sax_parse(text.begin(), text.end(), &finder);
    return finder.duplicate;
}

// Written as a JSON string, so that quotes and line breaks in a key from the file appear escaped
// in messages.
std::string Quoted(const std::string& key) { return Engine::Json::Dump(Json(key)); }

// The rule the game's reader applies to a record (StoredRecord), held strictly.
template <Engine::Json::Record T> std::string CheckRecord(const std::string& text) {
    // The messages begin with a verb because Plan puts them after "the entry" and its key. Empty
    // means that the record is fine.
    const auto object = Engine::Json::ParseObject(text);
    if (!object) return "is not the JSON text of an object";
    // Looked for in the text, since the parsed object has already dropped the earlier values.
    if (auto duplicate = FirstDuplicateKey(text)) return "holds the key " + Quoted(*duplicate) + " more than once";
    if (auto problem = Multiplication::Player::StoredRecord::Check<T>(*object); !problem.empty())
        return "does not read as the game keeps it: " + problem;
    return {};
}

// Takes "0" and "-7"; refuses "", "+7", "7 ", "7.0" and "3000000000", which is too large for an
// int.
bool IsDecimalInteger(const std::string& text) {
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && last == end;
}

// Empty when the value fits the shape, else why not. An encrypted integer is stored as
// its decimal text.
std::string CheckShape(Shape shape, bool encrypted, const std::variant<int, float, std::string>& value) {
    const auto* text = std::get_if<std::string>(&value);
    if (shape == Shape::Integer) {
        // text is not null here: Plan has already refused an encrypted entry whose value is not a
        // string.
        if (encrypted) return IsDecimalInteger(*text) ? std::string() : "is not the text of an integer";
        if (std::holds_alternative<int>(value)) return {};
        // What is left is a string or a float. A number written as 1.0 in the file counts as a
        // float, so it is refused even though its value is whole.
        return text ? "is a string, but the game keeps it as an integer"
                    : "is a fraction, but the game keeps it as an integer";
    }
    // All remaining shapes are kept as text, so the cases below may dereference the pointer.
    if (!text) return "is a number, but the game keeps it as text";
    switch (shape) {
    case Shape::Progress:
        return CheckRecord<Multiplication::Player::LevelProgressStateData>(*text);
    case Shape::Purse:
        return CheckRecord<Multiplication::Player::PlayerGameState>(*text);
    case Shape::CustomMode: {
        using Multiplication::App::UI::CustomMode::CustomModeState;
        // Two tests: the record must read as the game keeps it, and the choice it holds must be
        // one that can be played.
        if (auto problem = CheckRecord<CustomModeState::State>(*text); !problem.empty()) return problem;
        CustomModeState::State choice;
        // The second parse can be dereferenced without a test because CheckRecord has just parsed
        // the same text as an object.
        choice.ReadJson(*Engine::Json::ParseObject(*text));
        const auto problem = CustomModeState::Problem(choice);
        return problem.empty() ? problem : "cannot be played: " + problem;
    }
    case Shape::Statistics: {
        // A blank history is accepted before the JSON tests, which it could not pass.
        if (Multiplication::Player::StoredRecord::IsBlank(*text)) return {};
        if (auto duplicate = FirstDuplicateKey(*text)) return "holds the key " + Quoted(*duplicate) + " more than once";
        const auto read = Multiplication::Player::StatisticsData::FromJson(*text);
        return read.problem.empty() ? std::string() : "is not a readable answer history (" + read.problem + ")";
    }
    case Shape::GameModeName:
        // An empty name passes, here and for the numbers format below; any other text must be a
        // name the game knows.
        return text->empty() || Multiplication::TryParseGameMode(*text) ? std::string() : "names no game mode";
    case Shape::NumbersFormatName:
        return text->empty() || Multiplication::App::Player::TryParseGameNumbersFormat(*text)
                   ? std::string()
                   : "names no numbers format";
    // Integers were settled above the switch, and free text has no form to check.
    case Shape::Integer:
    case Shape::Text:
        return {};
    }
    return {};
}

// Carries its article, to fit into "is a float, but the game keeps it as an integer".
std::string KindName(Engine::PreferenceKind kind) {
    switch (kind) {
    case Engine::PreferenceKind::Int:
        return "an integer";
    case Engine::PreferenceKind::Float:
        return "a float";
    case Engine::PreferenceKind::String:
        return "text";
    }
    return "a value";
}

struct Entry {
    std::string key;
    // The order of the alternatives matters: Plan converts between index() and PreferenceKind by
    // number, so int, float and string must stand in the order of that enum. For an encrypted
    // entry this is the decrypted text.
    std::variant<int, float, std::string> value;
    bool encrypted = false;
};

// The message says that nothing was changed, so use it only while the player's store is still as
// it was.
PlayerDataBackupResult Refuse(std::string message) {
    return PlayerDataBackupResult{false, "the player data file was refused, nothing was changed: " + std::move(message),
                                  0};
}

std::string Entries(std::size_t count) { return std::to_string(count) + (count == 1 ? " entry" : " entries"); }

// An accepted file's entries are divided among these three lists, each entry going to exactly one.
// Anything worse than an entry to leave out makes Plan return an error instead, and no part of the
// file is used.
struct ImportPlan {
    std::vector<Entry> entries;
    // Keys of the file that are no records of play, in the file's order.
    std::vector<std::string> leftOut;
    // Worn items the wardrobe does not have: the key and why, in the file's order.
    std::vector<std::pair<std::string, std::string>> unknownWornItems;
};

// Reads the whole text into entries; an error message instead when anything is wrong.
std::variant<ImportPlan, std::string> Plan(std::string_view text) {
    std::string parseError;
    const auto parsed = Engine::Json::Parse(text, &parseError);
    if (!parsed) return parseError;
    const auto& root = *parsed;
    if (!root.is_object()) return std::string("it is not a JSON object");
    // Covers the file's own objects at any depth. Records kept as text are single strings to this
    // search, so CheckShape searches inside them again.
    if (auto duplicate = FirstDuplicateKey(text))
        return "the key " + Quoted(*duplicate) + " appears more than once in one object";

    const auto marker = root.find(PlayerDataBackup::MarkerKey);
    if (marker == root.end() || !marker->is_object())
        return std::string("it has no \"") + PlayerDataBackup::MarkerKey + "\" object, so it is no player data file";
    // Tested before the version, whose number means something only within this format.
    const auto format = marker->find("format");
    if (format == marker->end() || !format->is_string() ||
        format->get_ref<const std::string&>() != PlayerDataBackup::FormatName)
        return std::string("its format is not \"") + PlayerDataBackup::FormatName + "\"";
    int version = 0;
    if (!Engine::Json::Read(*marker, "version", version) || version < 1)
        return std::string("its version is missing or not a whole number from 1");
    // A newer format may follow rules unknown here, so it is refused; older versions from 1 up go
    // through the same checks as the current one.
    if (version > PlayerDataBackup::FormatVersion)
        return "it was written in version " + std::to_string(version) + " of the format; this game reads up to " +
               std::to_string(PlayerDataBackup::FormatVersion);

    // Stays empty when the marker has no such list, and then every entry counts as plain. A key
    // listed twice counts once.
    std::set<std::string> encrypted;
    if (const auto listed = marker->find("encrypted"); listed != marker->end()) {
        if (!listed->is_array()) return std::string("its list of encrypted entries is not an array");
        for (const auto& name : *listed) {
            if (!name.is_string()) return std::string("its list of encrypted entries holds something other than a key");
            encrypted.insert(name.get<std::string>());
        }
    }
    // The loop further down walks the entries that are there, so it would not notice a listed key
    // without a value.
    for (const auto& name : encrypted)
        if (!root.contains(name)) return "the encrypted entry " + Quoted(name) + " is listed but not there";

    ImportPlan plan;
    for (const auto& [key, value] : root.items()) {
        if (key == PlayerDataBackup::MarkerKey) continue;
        if (key.empty()) return std::string("it holds an entry without a key");
        const bool isEncrypted = encrypted.contains(key);
        // ExportText skips plain keys with this prefix and writes the decrypted values under their
        // own names, so a plain entry named like this is not from an export.
        if (!isEncrypted && key.starts_with(Engine::EncryptedPreferences::EntryPrefix))
            return "the entry " + Quoted(key) + " has the name of a raw encrypted value";

        // The 0 is a placeholder until the kind of the JSON value is known.
        Entry entry{key, 0, isEncrypted};
        if (value.is_string()) {
            entry.value = value.get<std::string>();
        } else if (value.is_number_integer()) {
            // True for unsigned numbers as well. 3000000000 is such an integer but lies above
            // 2147483647, the largest 32-bit int, so it is refused instead of being cut down.
            int number = 0;
            if (!Engine::Json::ReadValue(value, number))
                return "the entry " + Quoted(key) + " is too large for an integer preference";
            entry.value = number;
        } else if (value.is_number_float()) {
            const double number = value.get<double>();
            // Compared as a double before the cast, because converting a value outside float's
            // range is undefined. 1e39 is refused, as a float ends near 3.4e38.
            if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
                return "the entry " + Quoted(key) + " is too large for a float preference";
            entry.value = static_cast<float>(number);
        } else {
            // Booleans, null, arrays and nested objects end here; the marker is the one object
            // allowed at the top level, and it was skipped above.
            return "the entry " + Quoted(key) + " is " + value.type_name() + ", which no preference holds";
        }
        // From here on an encrypted entry surely holds a string; CheckShape and ImportText rely on
        // it when they take the text out.
        if (isEncrypted && !std::holds_alternative<std::string>(entry.value))
            return "the encrypted entry " + Quoted(key) + " is not a string";

        // Refused whether or not the file lists it as encrypted. ExportText passes over this key
        // among the plain ones.
        if (key == Engine::EncryptedPreferences::KeyCheckEntry)
            return "the entry " + Quoted(key) + " belongs to the key of an installation";
        const auto wornCategory = WornItemCategory(key);
        // This also ensures that a worn item is a string, which the std::get below needs.
        if (wornCategory && !isEncrypted) return "the entry " + Quoted(key) + " must be encrypted";
        // Three cases: a key with a row must match the row; another encrypted key must not exist
        // plainly in the store; another plain key must not exist encrypted and must keep its
        // stored kind.
        if (const auto* known = FindKnown(key)) {
            if (known->encrypted != isEncrypted)
                return "the entry " + Quoted(key) +
                       (known->encrypted ? " must be encrypted" : " must not be encrypted");
            if (auto problem = CheckShape(known->shape, isEncrypted, entry.value); !problem.empty())
                return "the entry " + Quoted(key) + " " + problem;
        } else if (isEncrypted) {
            // One name kept both ways could no longer be exported.
            if (Engine::Preferences::Current().HasKey(key))
                return "the entry " + Quoted(key) + " is listed as encrypted, but the game keeps it plainly";
        } else {
            if (Engine::EncryptedPreferences::HasKey(key))
                return "the entry " + Quoted(key) + " is plain, but the game keeps it encrypted";
            // A setting the store already keeps as another kind would read as its default.
            const auto stored = Engine::Preferences::Current().KindOf(key);
            // Example: the store keeps a float and the file has 3, an integer, so the file is
            // refused; 3.0 would pass. A key new to the store has no kind yet and may bring any.
            if (stored && static_cast<std::size_t>(*stored) != entry.value.index())
                return "the entry " + Quoted(key) + " is " +
                       KindName(static_cast<Engine::PreferenceKind>(entry.value.index())) +
                       ", but the game keeps it as " + KindName(*stored);
        }
        // Runs after the checks above, so a worn item that is stored the wrong way refuses the
        // file, while one that is merely unknown here is left out.
        if (wornCategory) {
            if (auto problem = WornItemProblem(*wornCategory, std::get<std::string>(entry.value)); !problem.empty()) {
                plan.unknownWornItems.emplace_back(entry.key, std::move(problem));
                continue;
            }
        }
        // Entries left out have passed the same checks as those taken. The move happens in the
        // first branch alone, so the key is still there for the other.
        if (IsImported(entry.key, entry.value))
            plan.entries.push_back(std::move(entry));
        else
            plan.leftOut.push_back(entry.key);
    }
    return plan;
}

// Begins with "; " because it is appended to a finished message, and is empty when nothing was
// left out. One key gives "; left out 1 entry that is no record of play:" and then the key.
std::string LeftOut(const ImportPlan& plan) {
    if (plan.leftOut.empty()) return {};
    std::string text = "; left out " + Entries(plan.leftOut.size()) + " that " +
                       (plan.leftOut.size() == 1 ? "is" : "are") + " no record of play:";
    for (std::size_t i = 0; i < plan.leftOut.size(); ++i) text += (i ? ", " : " ") + Quoted(plan.leftOut[i]);
    return text;
}

// Kept apart from LeftOut because each key here comes with its own reason, shown in brackets after
// it.
std::string UnknownWornItems(const ImportPlan& plan) {
    const auto& unknown = plan.unknownWornItems;
    if (unknown.empty()) return {};
    std::string text = "; left out " + std::to_string(unknown.size()) + " worn item" + (unknown.size() == 1 ? "" : "s") +
                       " that this wardrobe cannot put on, so the koala keeps what it wears there:";
    for (std::size_t i = 0; i < unknown.size(); ++i)
        text += (i ? ", " : " ") + Quoted(unknown[i].first) + " (" + unknown[i].second + ")";
    return text;
}

// Failure shows in error, not in the returned text: an empty file also gives an empty text, and
// Plan then refuses that as JSON.
std::string ReadFile(const std::string& file, std::string& error) {
    std::error_code code;
    // Asked before reading, so an oversized file is not loaded into memory. A missing file already
    // fails here, with the system's reason.
    const auto size = fs::file_size(file, code);
    if (code) {
        error = "it could not be read (" + code.message() + ")";
        return {};
    }
    // A file of exactly 64 MiB is still accepted.
    if (size > MaximumFileSize) {
        error = "it is larger than " + std::to_string(MaximumFileSize / (1024 * 1024)) + " MiB";
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file whose size could be read but which cannot be opened, for example for want of
    // read permission.
    if (!in && !in.eof()) {
        error = "it could not be read";
        return {};
    }
    return text.str();
}

// Owner-only temporary file, synced, then renamed over the target.
std::string WriteFileAtomically(const std::string& file, const std::string& text) {
    // Placed beside the target because rename cannot cross file systems; the process id keeps two
    // running programs from sharing one temporary file. Returns the reason for a failure, or empty
    // text.
    const auto temporary = file + ".tmp-" + std::to_string(::getpid());
    // Owner-only from its creation, since an export holds the encrypted entries in decrypted form.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return std::strerror(errno);
    const char* data = text.data();
    std::size_t left = text.size();
    std::string error;
    // write may take fewer bytes than offered, so the loop goes on from where it stopped. A call
    // interrupted by a signal is repeated.
    while (left > 0) {
        const auto written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        // No progress counts as a failure too, with EIO standing in when errno gives no reason;
        // otherwise the loop could run forever.
        if (written <= 0) {
            error = std::strerror(errno ? errno : EIO);
            break;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // Synced before the rename: otherwise a power cut could leave the target's name on a file
    // whose contents never reached the disk.
    if (error.empty() && ::fsync(fd) != 0) error = std::strerror(errno);
    ::close(fd);
    if (error.empty() && std::rename(temporary.c_str(), file.c_str()) != 0) error = std::strerror(errno);
    // After any failure the temporary file goes and an earlier file at the target stays as it was.
    if (!error.empty()) ::unlink(temporary.c_str());
    return error;
}

// Makes the file (or folder) at path durable; why not, or empty.
std::string SyncFile(const std::string& path, int flags = 0) {
    // A descriptor opened for reading is enough for fsync. The extra flags let a caller pass
    // O_DIRECTORY to sync a folder.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | flags);
    if (fd < 0) return std::strerror(errno);
    const bool synced = ::fsync(fd) == 0;
    // Saved at once, because close may change errno.
    const int error = errno;
    ::close(fd);
    return synced ? std::string() : std::strerror(error);
}

// "imported 5 entries from 'file'; left out ...".
void NameTheFile(PlayerDataBackupResult& result, const std::string& file) {
    // Finds the place by building the start of the message again: "imported 5 entries" has 18
    // characters, so the name goes in at 18. The message of ImportText must keep beginning with
    // exactly these words.
    result.message.insert(("imported " + Entries(result.entries)).size(), " from '" + file + "'");
}

} // namespace

// Gathers the plain entries first, then the encrypted ones through EncryptedPreferences. Either
// pointer may be null. Throws when one JSON object could not hold all entries under their own
// names.
std::string PlayerDataBackup::ExportText(std::size_t* entries, std::string* warnings) {
    auto& store = Engine::Preferences::Current();
    Json root = Json::object();
    std::size_t count = 0;
    std::string skipped;
    std::size_t rawEncrypted = 0;

    for (const auto& key : store.Keys()) {
        // The marker is written last under this key and would replace such an entry.
        if (key == MarkerKey)
            throw Engine::InvalidOperationException(std::string("the store holds the key \"") + MarkerKey +
                                                    "\", which the export format keeps for itself");
        if (key == Engine::EncryptedPreferences::KeyCheckEntry) continue; // belongs to this installation's key
        // The raw form is counted but not written; its decrypted value follows below. The count
        // later shows how many could not be decrypted.
        if (key.starts_with(Engine::EncryptedPreferences::EntryPrefix)) {
            ++rawEncrypted;
            continue;
        }
        const auto kind = store.KindOf(key);
        if (!kind) continue;
        switch (*kind) {
        case Engine::PreferenceKind::Int:
            root[key] = store.GetInt(key);
            break;
        case Engine::PreferenceKind::String:
            root[key] = store.GetString(key);
            break;
        case Engine::PreferenceKind::Float: {
            const float value = store.GetFloat(key);
            // JSON has no NaN or infinity; the library would write null, which Plan refuses, and
            // the whole file with it. This continue goes on with the next key, so the value is
            // named in the warnings but not counted.
            if (!std::isfinite(value)) {
                skipped += (skipped.empty() ? "" : ", ") + Quoted(key);
                continue;
            }
            // As a double, so that it reads back as the same float and keeps a fraction
            // or exponent that tells it from an integer.
            root[key] = static_cast<double>(value);
            break;
        }
        }
        ++count;
    }

    Json encrypted = Json::array();
    const auto names = Engine::EncryptedPreferences::Keys();
    for (const auto& name : names) {
        // root holds the plain entries by now, so a name found in it is stored both ways, and
        // writing it would overwrite the plain value.
        if (root.contains(name))
            throw Engine::InvalidOperationException("the key " + Quoted(name) +
                                                    " is stored both plainly and encrypted; one file cannot hold both");
        root[name] = Engine::EncryptedPreferences::GetString(name);
        encrypted.push_back(name);
        ++count;
    }
    // Added after the counting, so the number reported covers the player's entries without the
    // marker.
    root[MarkerKey] = Json{{"format", FormatName}, {"version", FormatVersion}, {"encrypted", std::move(encrypted)}};

    if (warnings) {
        warnings->clear();
        if (!skipped.empty()) *warnings += "left out float values that are not numbers: " + skipped + ". ";
        // Example: three raw values and two names that could be decrypted give a warning about
        // one.
        if (rawEncrypted > names.size())
            *warnings += "left out " + std::to_string(rawEncrypted - names.size()) +
                         " encrypted values that could not be decrypted" +
                         (Engine::EncryptedPreferences::IsLocked() ? std::string(" (the key in use is not theirs)")
                                                                   : std::string()) +
                         ". ";
    }
    if (entries) *entries = count;
    // Indented by two spaces. With the replace handler, bytes that are not valid UTF-8 become the
    // replacement character instead of making dump throw and the export fail.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

PlayerDataBackupResult PlayerDataBackup::Export(const std::string& file) {
    std::size_t count = 0;
    std::string warnings;
    std::string text;
    try {
        // The text is complete before the file is touched, so an exception here leaves an earlier
        // export in place.
        text = ExportText(&count, &warnings);
    } catch (const std::exception& error) {
        return {false, std::string("the player data was not exported: ") + error.what(), 0};
    }
    if (auto error = WriteFileAtomically(file, text); !error.empty())
        return {false, "the player data could not be written to '" + file + "': " + error, 0};
    // The export still succeeds with warnings; they go to the log and into the message.
    if (!warnings.empty()) Engine::Log::Warning(LogPrefix + warnings);
    return {true,
            "exported " + Entries(count) + " to '" + file + "'" + (warnings.empty() ? std::string() : "; " + warnings),
            count};
}

// A trial run of the import: the same Plan against the current store, without writing. It does not
// ask whether the encrypted store is locked, so callers who go on to import must.
PlayerDataBackupResult PlayerDataBackup::Check(std::string_view text) {
    auto plan = Plan(text);
    if (auto* error = std::get_if<std::string>(&plan)) return Refuse(*error);
    const auto& planned = std::get<ImportPlan>(plan);
    const auto count = planned.entries.size();
    return {true, "the file holds " + Entries(count) + " of play" + LeftOut(planned) + UnknownWornItems(planned), count};
}

// Plan and the lock test come before the first write, so a refusal leaves the store as it was.
PlayerDataBackupResult PlayerDataBackup::ImportText(std::string_view text) {
    auto plan = Plan(text);
    if (auto* error = std::get_if<std::string>(&plan)) return Refuse(*error);
    const auto& planned = std::get<ImportPlan>(plan);
    const auto& entries = planned.entries;
    // Values imported now would only be held in memory and lost at the end of the run.
    if (Engine::EncryptedPreferences::IsLocked()) return Refuse(Engine::EncryptedPreferences::LockReason());

    auto& store = Engine::Preferences::Current();
    for (const auto& entry : entries) {
        if (entry.encrypted) {
            // Encrypts with the key in use now, so the values fit this installation and not the
            // one that exported them.
            Engine::EncryptedPreferences::SetString(entry.key, std::get<std::string>(entry.value));
            continue;
        }
        std::visit(
            [&store, &entry](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                // The type held by the variant picks the setter, so a value is stored as the kind
                // that Plan checked.
                if constexpr (std::is_same_v<T, int>)
                    store.SetInt(entry.key, value);
                else if constexpr (std::is_same_v<T, float>)
                    store.SetFloat(entry.key, value);
                else
                    store.SetString(entry.key, value);
            },
            entry.value);
    }
    // One save after all entries, not one for each.
    store.Save();
    // Whatever was read before the import is stale now.
    Multiplication::App::Player::GameState::ForgetAll();
    // Counts what was written; keys left out are named after it.
    return {true, "imported " + Entries(entries.size()) + LeftOut(planned) + UnknownWornItems(planned), entries.size()};
}

PlayerDataBackupResult PlayerDataBackup::Import(const std::string& file) {
    std::string error;
    const auto text = ReadFile(file, error);
    if (!error.empty()) return Refuse("'" + file + "': " + error);
    auto result = ImportText(text);
    // A refusal lacks the words that NameTheFile looks for, so only a success gets the file's name
    // put in.
    if (result.succeeded) NameTheFile(result, file);
    return result;
}

// Imports into a store file that no running game has open: checks against the real store, copies
// it, imports into the copy, then swaps the files. Until the rename a failure leaves the player's
// entries unchanged. No current store is set on return after the file has been read, so a caller
// that goes on must set one.
PlayerDataBackupResult PlayerDataBackup::ImportIntoStore(const std::string& file, const std::string& storePath,
                                                         const std::string& keyFolder) {
    std::string error;
    const auto text = ReadFile(file, error);
    if (!error.empty()) return Refuse("'" + file + "': " + error);
    // In the same folder as the store, so that the rename below can replace it in one step.
    const auto staged = storePath + StagedSuffix;
    Engine::PreferenceStoreCopy::Remove(staged); // left by an import that was stopped
    // Switches all shared state together: cached game state is forgotten, the store replaced, and
    // the key folder set once the store is there. Passing null lets go of the current store. An
    // empty keyFolder leaves the key as it is.
    const auto use = [&keyFolder](std::shared_ptr<Engine::IPreferenceStore> store) {
        Multiplication::App::Player::GameState::ForgetAll();
        const bool opened = store != nullptr;
        Engine::Preferences::SetCurrent(std::move(store));
        if (opened && !keyFolder.empty()) Engine::EncryptedPreferences::UseKeyFolder(keyFolder);
    };
    {
        // Checked against the store as it is, then copied whole.
        std::shared_ptr<Engine::SqlitePreferenceStore> store = Engine::SqlitePreferenceStore::Open(storePath);
        use(store);
        // A refused file ends here, before any copy is made.
        if (auto checked = Check(text); !checked.succeeded) {
            use(nullptr);
            return checked;
        }
        // ImportText would refuse a locked store too, but only after the copy had been made.
        if (Engine::EncryptedPreferences::IsLocked()) {
            // The reason is read before the store is let go.
            auto refused = Refuse(Engine::EncryptedPreferences::LockReason());
            use(nullptr);
            return refused;
        }
        error = store->CopyTo(staged);
        // Drops the shared reference; the local one goes at the end of this block, which closes
        // the store before its log is looked for.
        use(nullptr);
    }
    // The store is closed now, its write-ahead log folded in and removed: a log left
    // beside it would be read into the new file.
    if (error.empty() && Engine::BrokenFileBackup::Exists(storePath + "-wal"))
        error = "the store is still in use by another program";
    if (!error.empty()) return Refuse("the store could not be copied for the import: " + error);

    PlayerDataBackupResult result;
    {
        std::shared_ptr<Engine::IPreferenceStore> store = Engine::SqlitePreferenceStore::Open(staged);
        use(store);
        // Plans again, now against the copy, and writes only there.
        result = ImportText(text);
        // The copy must be closed before it is synced and renamed, so that everything written is
        // in the file.
        use(nullptr);
    }
    // Worked out before the exits below, since each of them has to remove this second file as
    // well.
    const auto stagedCopy = Engine::PreferenceStoreCopy::LastGoodPathFor(staged);
    if (!result.succeeded) {
        Engine::PreferenceStoreCopy::Remove(staged);
        Engine::PreferenceStoreCopy::Remove(stagedCopy);
        return result;
    }
    // The one step that changes the player's data: the copy with the import takes the
    // store's place, all of it at once.
    error = SyncFile(staged);
    // Renamed only if the copy has reached the disk; rename replaces the old store in one step, so
    // the path holds either the old store or the new one.
    if (error.empty() && std::rename(staged.c_str(), storePath.c_str()) != 0) error = std::strerror(errno);
    // The old store is still in place here, so both staged files can go and the refusal holds
    // true.
    if (!error.empty()) {
        Engine::PreferenceStoreCopy::Remove(staged);
        Engine::PreferenceStoreCopy::Remove(stagedCopy);
        return Refuse("the imported store could not take the old one's place: " + error);
    }
    // Makes the rename itself durable. The new store is already in place, so a failure here does
    // not turn the import into a refusal.
    SyncFile(fs::path(storePath).parent_path().string(), O_DIRECTORY);
    // Its copy of the last good store, taken at its save, is the store's copy now.
    if (Engine::BrokenFileBackup::Exists(stagedCopy))
        std::rename(stagedCopy.c_str(), Engine::PreferenceStoreCopy::LastGoodPathFor(storePath).c_str());
    NameTheFile(result, file);
    return result;
}

} // namespace Hollowpine::Game
