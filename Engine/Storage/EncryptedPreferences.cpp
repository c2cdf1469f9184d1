/*
 * Keeps preferences encrypted in the ordinary preference store, under hashed names. A key comes
 * from the program, from a key file or, failing both, is made up for this run; Install derives
 * subkeys from it and Verify compares it with what the store holds. The public methods go through
 * Checked, which repeats that check when the store's generation changes. If the key does not fit,
 * the values are locked: stored entries stay untouched, and reads and writes use an in-memory map.
 * One KeyState, shared by the whole process, holds all of this.
 */
#include "Engine/Storage/EncryptedPreferences.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/IPreferenceStore.h"
#include "Engine/Storage/SqlitePreferenceStore.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* LogPrefix = "[EncryptedPreferences]: ";
constexpr std::size_t KeySize = 32;
// Decrypt refuses a record with any other first byte, so a changed layout needs a new number and a
// reader for the old one.
constexpr unsigned char RecordVersion = 1;
// Separate subkeys for boxing and for hashing names, derived from the installation key.
constexpr char KdfContext[crypto_kdf_CONTEXTBYTES + 1] = "HPprefs1";
// The ids and the context go into the derivation: change one and the subkey differs, so existing
// entries no longer open or are no longer found.
constexpr std::uint64_t BoxSubkeyId = 1;
constexpr std::uint64_t NameSubkeyId = 2;
constexpr std::uint64_t CheckSubkeyId = 3;
// The check value is "1:" + the hex of a keyed hash of this text; the number names the
// way it is made.
constexpr const char* CheckVersion = "1:";
constexpr const char* CheckMessage = "hollowpine-tables preferences key";

// libsodium takes keys as bare pointers without a length, so arrays of another size would be
// overrun.
static_assert(crypto_secretbox_KEYBYTES == KeySize && crypto_kdf_KEYBYTES == KeySize);

// The key in use and the outcome of its last check. Install fills the key part, Verify the rest.
struct KeyState {
    bool ready = false;
    // A temporary key never writes a check value and is never compared with one.
    bool temporary = false;
    bool warnedTemporary = false;
    std::array<unsigned char, KeySize> boxKey{};
    std::array<unsigned char, KeySize> nameKey{};
    std::string check;
    // The key file the key came from (for messages); empty when the program set it.
    std::string keyFile;
    // Why the key file could not serve; the values stay locked while it is set.
    std::string keyFileProblem;

    // What the key was last checked against (Preferences::Generation) and the outcome.
    std::uint64_t checkedGeneration = 0;
    // True once the store is known to carry this key's check value; until then SetString writes it
    // ahead of the first value.
    bool checkStored = false;
    bool locked = false;
    std::string lockReason;
    // The values of this run while locked: never written to the store.
    std::map<std::string, std::string> held;
};

KeyState& State() {
    static KeyState state;
    return state;
}

void InitSodium() {
    // The static runs sodium_init once; it returns 1 when the library was already initialised, so
    // only negative results are failures.
    static const bool initialised = sodium_init() >= 0;
    if (!initialised) throw InvalidOperationException("libsodium could not be initialised");
}

std::string Hex(const unsigned char* bytes, std::size_t size);

// Derives three independent subkeys, so the box key, the name key and the check value reveal
// nothing about each other or the master key. The master key is not kept, and the check subkey is
// wiped after use.
void Install(const unsigned char* key, bool temporary) {
    InitSodium();
    auto& state = State();
    crypto_kdf_derive_from_key(state.boxKey.data(), KeySize, BoxSubkeyId, KdfContext, key);
    crypto_kdf_derive_from_key(state.nameKey.data(), KeySize, NameSubkeyId, KdfContext, key);
    std::array<unsigned char, KeySize> checkKey{};
    crypto_kdf_derive_from_key(checkKey.data(), KeySize, CheckSubkeyId, KdfContext, key);
    std::array<unsigned char, 32> hash{};
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(CheckMessage),
                       std::strlen(CheckMessage), checkKey.data(), checkKey.size());
    sodium_memzero(checkKey.data(), checkKey.size());
    state.check = CheckVersion + Hex(hash.data(), hash.size());
    state.ready = true;
    state.temporary = temporary;
    // Clears what belonged to the former key. Callers that know the key file must therefore set
    // these fields after Install and before Verify, as UseKeyFrom and KeepLocked do.
    state.keyFile.clear();
    state.keyFileProblem.clear();
    // Forgets the generation the former key was checked against, as that outcome says nothing
    // about the new key.
    state.checkedGeneration = 0;
}

void InstallTemporaryKey() {
    std::array<unsigned char, KeySize> key{};
    InitSodium();
    randombytes_buf(key.data(), key.size());
    Install(key.data(), true);
    sodium_memzero(key.data(), key.size());
}

void Verify();

// Gives a usable key without checking it against the store. The helpers that encrypt, decrypt and
// hash use this and not Checked, because Verify calls them itself and would otherwise recurse.
KeyState& Keys() {
    auto& state = State();
    if (!state.ready) {
        if (!state.warnedTemporary)
            Log::Warning(std::string(LogPrefix) + "no key was set; using a temporary one, "
                                                  "encrypted values written now cannot be read in a later run");
        state.warnedTemporary = true;
        InstallTemporaryKey();
    }
    return state;
}

// The key, checked against the current store.
KeyState& Checked() {
    // Keys comes first, since it may install a temporary key and so reset the generation compared
    // on the next line.
    auto& state = Keys();
    if (state.checkedGeneration != Preferences::Generation()) Verify();
    return state;
}

std::string Hex(const unsigned char* bytes, std::size_t size) {
    // sodium_bin2hex also writes a terminating zero: 32 bytes need 65 characters, and the last is
    // then removed.
    std::string text(size * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), bytes, size);
    text.pop_back();
    return text;
}

// A keyed hash gives the same name the same entry each time, so lookups need no search, while the
// store does not show the name. Another key leads to other entry names.
std::string EntryKey(const std::string& name) {
    const auto& keys = Keys();
    std::array<unsigned char, 32> hash{};
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(name.data()), name.size(),
                       keys.nameKey.data(), keys.nameKey.size());
    return EncryptedPreferences::EntryPrefix + Hex(hash.data(), hash.size());
}

// The boxed record: version byte, name length (4 bytes, little endian), name, value.
std::string Encrypt(const std::string& name, const std::string& value) {
    const auto& keys = Keys();
    std::string record;
    record.reserve(5 + name.size() + value.size());
    record.push_back(static_cast<char>(RecordVersion));
    const auto length = static_cast<std::uint32_t>(name.size());
    // The lowest byte goes first: a length of 300 (0x012C) is written as 2C 01 00 00. The length
    // is what lets Decrypt separate name and value, whatever bytes they contain.
    for (int shift = 0; shift < 32; shift += 8) record.push_back(static_cast<char>((length >> shift) & 0xff));
    record += name;
    record += value;

    // Layout of the box: nonce, then the authentication tag, then the encrypted record. The nonce
    // is not secret, but opening needs it, so it travels with the text.
    std::string boxed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + record.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(boxed.data());
    // A nonce must not be used twice with one key. A fresh random one for each write ensures this
    // in practice and makes equal values look different in the store.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(record.data()),
                          record.size(), nonce, keys.boxKey.data());
    sodium_memzero(record.data(), record.size());

    const auto variant = sodium_base64_VARIANT_ORIGINAL;
    std::string text(sodium_base64_encoded_len(boxed.size(), variant), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(boxed.data()), boxed.size(),
                      variant);
    // The encoded length counts the terminating zero, which must not end up in the stored string.
    text.resize(std::strlen(text.c_str()));
    return text;
}

struct Record {
    std::string name;
    std::string value;
};

// Reverses Encrypt and returns nothing at the first thing that does not fit: base64, size,
// authentication, version or name length. It does not compare the name with the entry; the callers
// do that.
std::optional<Record> Decrypt(const std::string& text) {
    const auto& keys = Keys();
    // Decoded base64 is shorter than its text, so a buffer of the text's size is large enough.
    std::string boxed(text.size(), '\0');
    std::size_t boxedSize = 0;
    const char* end = nullptr;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(boxed.data()), boxed.size(), text.data(), text.size(),
                          nullptr, &boxedSize, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size())
        return std::nullopt;
    // 5 is the smallest record: version and length with an empty name and value. With 24 bytes of
    // nonce and 16 of tag, anything below 45 bytes is refused, which also keeps the header reads
    // and the subtractions below within range.
    if (boxedSize < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + 5) return std::nullopt;

    const auto* nonce = reinterpret_cast<const unsigned char*>(boxed.data());
    const auto cipherSize = boxedSize - crypto_secretbox_NONCEBYTES;
    std::string record(cipherSize - crypto_secretbox_MACBYTES, '\0');
    // Opening verifies the tag first, so a wrong key and a changed byte both end here and no
    // altered text gets further.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(record.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   cipherSize, nonce, keys.boxKey.data()) != 0)
        return std::nullopt;

    if (static_cast<unsigned char>(record[0]) != RecordVersion) return std::nullopt;
    std::uint32_t length = 0;
    for (int index = 0; index < 4; ++index)
        length |= static_cast<std::uint32_t>(static_cast<unsigned char>(record[1 + index])) << (8 * index);
    // The name must fit in what follows the five header bytes: a 12-byte record can hold a name of
    // at most 7.
    if (length > record.size() - 5) return std::nullopt;
    Record result{record.substr(5, length), record.substr(5 + length)};
    sodium_memzero(record.data(), record.size());
    return result;
}

// Whether a stored entry opens with the key in use and belongs under its name.
bool Opens(const IPreferenceStore& store, const std::string& entry) {
    if (store.KindOf(entry) != PreferenceKind::String) return false;
    const auto record = Decrypt(store.GetString(entry));
    // Hashing the inner name again shows whether the record lies under its own entry; a copy
    // placed under another name does not count.
    return record && EntryKey(record->name) == entry;
}

bool IsValueEntry(const std::string& entry) {
    // The check entry is plain text and not a boxed record, so it must not be counted or decrypted
    // as a value.
    return entry.starts_with(EncryptedPreferences::EntryPrefix) && entry != EncryptedPreferences::KeyCheckEntry;
}

// Whether the current store holds anything encrypted that a new key would lock away.
bool StoreHoldsEncryptedValues() {
    const auto keys = Preferences::Current().Keys();
    return std::ranges::any_of(
        keys, [](const std::string& key) { return key.starts_with(EncryptedPreferences::EntryPrefix); });
}

void Lock(KeyState& state, std::string reason) {
    // Only sets the state and logs the reason; the public methods look at the flag and turn to the
    // in-memory values.
    state.locked = true;
    state.lockReason = std::move(reason);
    Log::Error(std::string(LogPrefix) + state.lockReason);
}

std::string PutTheKeyBack(const std::string& keyFile) {
    return " The coins, progress and other encrypted values stored with the old key are left untouched; this run "
           "starts them from their defaults and keeps their changes in memory only. To get them back, put the old "
           "key file back as '" +
           keyFile + "' and start the game again.";
}

// Checks the key in use against the current store (see the header) and locks the
// encrypted values when it is not theirs.
void Verify() {
    // Starts from a clean outcome and ends in one of three ways: confirmed by the check value,
    // accepted because a stored entry opens or there are none, or locked. It expects a key to be
    // installed.
    auto& state = State();
    auto& store = Preferences::Current();
    state.checkedGeneration = Preferences::Generation();
    state.checkStored = false;
    state.locked = false;
    state.lockReason.clear();
    // Values held while locked belong to the previous check. They are dropped here and not carried
    // over to another store or key.
    state.held.clear();

    // This comes before the test for a temporary key, because KeepLocked installs one: the other
    // way round the values would stay unlocked.
    if (!state.keyFileProblem.empty()) {
        Lock(state,
             "the key file '" + state.keyFile + "' " + state.keyFileProblem + "." + PutTheKeyBack(state.keyFile));
        return;
    }
    // A key made up for this run has nothing to be checked against, and must not leave
    // a check value that would lock out the real key later.
    if (state.temporary) return;

    std::optional<std::string> stored;
    if (store.KindOf(EncryptedPreferences::KeyCheckEntry) == PreferenceKind::String)
        stored = store.GetString(EncryptedPreferences::KeyCheckEntry);
    // Usual case: one comparison settles it and no entry has to be decrypted. A missing check
    // value never equals the text.
    if (stored == state.check) {
        state.checkStored = true;
        return;
    }
    bool anyValue = false;
    bool anyOpens = false;
    for (const auto& entry : store.Keys()) {
        if (!IsValueEntry(entry)) continue;
        anyValue = true;
        // One entry that opens proves the key, because its tag would not verify with another one.
        // Damaged entries among the rest therefore do not lock everything.
        if (Opens(store, entry)) {
            anyOpens = true;
            break;
        }
    }
    if (anyOpens || !anyValue) {
        // The stored values are ours (or there are none to lose): a store from before the
        // check value gets it now, a damaged or stale one is renewed.
        if (stored && anyValue)
            Log::Warning(std::string(LogPrefix) + "the key check value did not match, but the stored values open "
                                                  "with the key in use; the check value was renewed");
        // With neither a check value nor values, nothing is written: merely looking at a fresh
        // store leaves it unchanged, and SetString adds the check value later.
        if (stored || anyOpens) {
            store.SetString(EncryptedPreferences::KeyCheckEntry, state.check);
            state.checkStored = true;
        }
        return;
    }
    const std::string what =
        state.keyFile.empty() ? std::string("the key in use") : "the key in the key file '" + state.keyFile + "'";
    Lock(state, what + " is not the key the encrypted values in the preference store were made with." +
                    (state.keyFile.empty() ? std::string(" They are left untouched and read as defaults.")
                                           : PutTheKeyBack(state.keyFile)));
}

// The plain value of a name, or nothing when it is missing; a value that does not open
// is reported (by name, never by content) and reads as missing.
std::optional<std::string> ReadValue(const std::string& name) {
    auto& state = Checked();
    if (state.locked) {
        // While locked, only values written in this run are found; the rest read as missing, so
        // callers get their defaults.
        const auto found = state.held.find(name);
        if (found == state.held.end()) return std::nullopt;
        return found->second;
    }
    auto& store = Preferences::Current();
    const auto entry = EntryKey(name);
    const auto kind = store.KindOf(entry);
    // A name that was never stored is normal and is not logged, unlike an entry that is present
    // but does not open.
    if (!kind) return std::nullopt;
    if (*kind == PreferenceKind::String) {
        auto record = Decrypt(store.GetString(entry));
        // The name inside must match too, or an entry was copied over another one.
        if (record && record->name == name) return std::move(record->value);
    }
    Log::Error(std::string(LogPrefix) + "the stored value of '" + name + "' could not be decrypted; the default is used");
    return std::nullopt;
}

// Key files ---------------------------------------------------------------------------

enum class ReadOutcome { Read, Missing, Broken, Failed };

// Reads exactly 32 bytes and sorts failures by what the caller may do about them: Missing and
// Broken may lead to a new key, Failed never does. The key is filled only when the outcome is
// Read.
ReadOutcome ReadKeyFile(const std::string& path, std::array<unsigned char, KeySize>& key, std::string& reason) {
    // O_NOFOLLOW makes a link at the path fail with ELOOP, and O_NONBLOCK keeps open from hanging
    // on a named pipe. The type is then checked on the open descriptor, so the file examined is
    // the file that is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        // Only ENOENT counts as missing. A file that exists but cannot be opened, for example for
        // lack of permission, must not be taken for absent.
        if (errno == ENOENT) return ReadOutcome::Missing;
        if (errno == ELOOP) {
            reason = "it is a symbolic link, and only a plain file is trusted";
            return ReadOutcome::Broken;
        }
        reason = std::strerror(errno);
        return ReadOutcome::Failed;
    }
    struct stat info {};
    // One byte more than a key, so a longer file shows: a file of 40 bytes fills 33 and is
    // reported as "33 or more".
    std::array<unsigned char, KeySize + 1> buffer{};
    std::size_t size = 0;
    ReadOutcome outcome = ReadOutcome::Read;
    if (::fstat(fd, &info) != 0) {
        reason = std::strerror(errno);
        outcome = ReadOutcome::Failed;
    } else if (!S_ISREG(info.st_mode)) {
        reason = "it is not a plain file";
        outcome = ReadOutcome::Broken;
    } else {
        while (size < buffer.size()) {
            const auto got = ::read(fd, buffer.data() + size, buffer.size() - size);
            // A read interrupted by a signal has transferred nothing and is simply repeated.
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                reason = std::strerror(errno);
                outcome = ReadOutcome::Failed;
                break;
            }
            if (got == 0) break;
            size += static_cast<std::size_t>(got);
        }
        if (outcome == ReadOutcome::Read && size != KeySize) {
            reason = "it holds " + std::to_string(size) + (size > KeySize ? " or more" : "") + " bytes instead of 32";
            outcome = ReadOutcome::Broken;
        }
        // The mask picks the rights of group and others: 0644 leaves 044 and triggers the change,
        // 0600 leaves 0. If the change fails, it is logged and the key is still used.
        if (outcome == ReadOutcome::Read && (info.st_mode & 077) != 0) {
            Log::Warning(std::string(LogPrefix) + "'" + path + "' was readable by others; it is now owner-only");
            if (::fchmod(fd, 0600) != 0)
                Log::Error(std::string(LogPrefix) + "could not restrict '" + path + "': " + std::strerror(errno));
        }
    }
    ::close(fd);
    if (outcome == ReadOutcome::Read) std::memcpy(key.data(), buffer.data(), KeySize);
    sodium_memzero(buffer.data(), buffer.size());
    return outcome;
}

// write may take only part of the bytes, so it repeats with the remainder. A result of 0 counts as
// failure, or the loop might never end.
bool WriteAll(int fd, const unsigned char* bytes, std::size_t size) {
    while (size > 0) {
        const auto written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Writes a new key to a temporary owner-only file and links it into place, so that the
// key file is either complete or absent and an existing one is never replaced.
// Returns 0, EEXIST when another key appeared meanwhile, or the errno of the failure.
int CreateKeyFile(const std::string& path, const std::array<unsigned char, KeySize>& key) {
    // The process id keeps two instances from sharing a temporary name, and O_EXCL refuses one
    // that already exists.
    const auto temporary = path + ".new-" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return errno;
    int error = 0;
    // The contents are flushed before the link is made, so the real name never points to a key
    // that is not yet on disk. EIO stands in when errno is 0, as a result of 0 would mean success.
    if (::fchmod(fd, 0600) != 0 || !WriteAll(fd, key.data(), key.size()) || ::fsync(fd) != 0) error = errno ? errno : EIO;
    ::close(fd);
    // link fails with EEXIST when the name is taken, where a plain rename would replace the other
    // key.
    if (error == 0 && ::link(temporary.c_str(), path.c_str()) != 0) error = errno;
    ::unlink(temporary.c_str()); // our own half of the pair; the key stays under its real name
    if (error == 0) {
        // Flushing the folder makes the new name itself last through a power loss. This is a best
        // effort: a failure here does not change the result.
        const auto folder = fs::path(path).parent_path();
        const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return error;
}

} // namespace

void EncryptedPreferences::SetKey(const std::vector<unsigned char>& key) {
    if (key.size() != KeySize) throw ArgumentException("The key must be 32 bytes long.", "key");
    Install(key.data(), false);
    // Checks at once, so a key that does not fit is reported here and not at the first read.
    Verify();
}

void EncryptedPreferences::ResetKey() {
    auto& state = State();
    // The keys are wiped before the state is replaced by a new one. Held values and the lock go
    // with it, and the next use without a key makes a temporary one.
    sodium_memzero(state.boxKey.data(), state.boxKey.size());
    sodium_memzero(state.nameKey.data(), state.nameKey.size());
    state = KeyState{};
}

namespace {

// Runs without a key that can be trusted: the values stay locked, nothing is replaced.
void KeepLocked(const std::string& path, std::string problem) {
    // A key must be ready, or Keys would install one later and clear the problem recorded here.
    // Install clears that field too, so it is set afterwards.
    InstallTemporaryKey();
    auto& state = State();
    state.keyFile = path;
    state.keyFileProblem = std::move(problem);
    Verify();
}

void UseKeyFrom(const std::string& path, const std::array<unsigned char, KeySize>& key) {
    Install(key.data(), false);
    State().keyFile = path;
    Verify();
}

} // namespace

// Finds or creates the key file and installs its key. Whatever goes wrong with the file ends in a
// lock and not in an exception, and a new key is made only when the store holds nothing encrypted.
// With mayCreate false neither the folder nor a key file is created.
void EncryptedPreferences::UseKeyFolder(const std::string& folder, bool mayCreate) {
    InitSodium();
    if (mayCreate) {
        std::error_code folderError;
        // The error is not examined here: without the folder, creating the key file fails later
        // and that failure gives the reason for the lock.
        fs::create_directories(folder, folderError);
    }
    const auto path = (fs::path(folder) / KeyFileName).string();

    std::array<unsigned char, KeySize> key{};
    std::string reason;
    // Another round happens only when a different process created the key file between reading and
    // linking.
    for (int attempt = 0; attempt < 3; ++attempt) {
        switch (ReadKeyFile(path, key, reason)) {
        case ReadOutcome::Read:
            UseKeyFrom(path, key);
            sodium_memzero(key.data(), key.size());
            return;
        case ReadOutcome::Failed:
            // The file may hold the right key and be readable next time, so it is neither moved
            // nor replaced.
            KeepLocked(path, "could not be read (" + reason + ")");
            return;
        case ReadOutcome::Broken: {
            // A broken key file beside encrypted values may be the only way back to them
            // once repaired; it is left exactly as it is.
            if (StoreHoldsEncryptedValues() || !mayCreate) {
                KeepLocked(path, "is not a usable key file (" + reason + ")");
                return;
            }
            // Nothing was encrypted with it: kept for whoever wants to look at it, and replaced.
            const auto backup = SqlitePreferenceStore::ChooseBackupPath(path, std::time(nullptr));
            // If the broken file cannot be moved away it would block the new one, as CreateKeyFile
            // never replaces anything.
            if (std::rename(path.c_str(), backup.c_str()) != 0) {
                KeepLocked(path, "is not a usable key file (" + reason + ") and could not be moved aside");
                return;
            }
            Log::Error(std::string(LogPrefix) + "the key file '" + path + "' is broken (" + reason + "); moved it to '" +
                       backup + "' and created a new key");
            [[fallthrough]];
        }
        case ReadOutcome::Missing: {
            // A new key could not open these values, and its check value would then contradict
            // them, so none is made until the old file returns.
            if (StoreHoldsEncryptedValues()) {
                KeepLocked(path, "is missing, but the preference store holds values encrypted with the key it held");
                return;
            }
            if (!mayCreate) {
                // Nothing encrypted to read: a key of this run serves.
                InstallTemporaryKey();
                State().warnedTemporary = true;
                Verify();
                return;
            }
            randombytes_buf(key.data(), key.size());
            const int error = CreateKeyFile(path, key);
            if (error == 0) {
                // Only a key that is already on disk is put to use; otherwise values could be
                // encrypted with one that is lost at exit.
                UseKeyFrom(path, key);
                sodium_memzero(key.data(), key.size());
                return;
            }
            sodium_memzero(key.data(), key.size());
            // Inside the switch, continue applies to the for loop: the next round reads the other
            // process's key, so both use the same one.
            if (error == EEXIST) continue; // another instance created it first: read that one
            KeepLocked(path, "could not be created (" + std::string(std::strerror(error)) + ")");
            return;
        }
        }
    }
    KeepLocked(path, "kept changing while it was read");
}

bool EncryptedPreferences::IsLocked() { return Checked().locked; }

std::string EncryptedPreferences::LockReason() {
    const auto& state = Checked();
    // A lock reason is returned only while locked; otherwise the result is empty.
    return state.locked ? state.lockReason : std::string();
}

void EncryptedPreferences::SetString(const std::string& key, const std::string& value) {
    auto& state = Checked();
    if (state.locked) {
        // Goes to memory only, so a value written with the old key is not overwritten and can be
        // read again once that key is back.
        state.held[key] = value;
        return;
    }
    auto& store = Preferences::Current();
    // The check value is written before the first value, so a store with values from a lasting key
    // also names its key. If the run stops in between, Verify finds a check value without values
    // and renews it if needed.
    if (!state.checkStored && !state.temporary) {
        store.SetString(KeyCheckEntry, state.check);
        state.checkStored = true;
    }
    store.SetString(EntryKey(key), Encrypt(key, value));
}

std::string EncryptedPreferences::GetString(const std::string& key, const std::string& defaultValue) {
    auto value = ReadValue(key);
    return value ? std::move(*value) : defaultValue;
}

// Integers are stored as decimal text in the same records, so GetString can read them as well.
void EncryptedPreferences::SetInt(const std::string& key, int value) { SetString(key, std::to_string(value)); }

int EncryptedPreferences::GetInt(const std::string& key, int defaultValue) {
    const auto text = ReadValue(key);
    if (!text) return defaultValue;
    int value = 0;
    const auto* end = text->data() + text->size();
    const auto [last, error] = std::from_chars(text->data(), end, value);
    // The whole text must be a number in range: "12a" stops before the end and "99999999999"
    // overflows an int, and both give the default.
    if (error != std::errc() || last != end || text->empty()) {
        Log::Error(std::string(LogPrefix) + "the stored value of '" + key + "' is not an integer; the default is used");
        return defaultValue;
    }
    return value;
}

bool EncryptedPreferences::HasKey(const std::string& key) {
    auto& state = Checked();
    if (state.locked) return state.held.contains(key);
    // Looks only for the entry and does not decrypt it, so an entry that no longer opens still
    // counts as present.
    return Preferences::Current().HasKey(EntryKey(key));
}

void EncryptedPreferences::DeleteKey(const std::string& key) {
    auto& state = Checked();
    if (state.locked) {
        // The stored entry stays; only this run's value is forgotten, and the name then reads as
        // its default.
        state.held.erase(key);
        return;
    }
    Preferences::Current().DeleteKey(EntryKey(key));
}

// Entry names are hashes that cannot be turned back, so each record has to be opened to learn its
// name. Entries that do not open are logged and skipped without ending the listing.
std::vector<std::string> EncryptedPreferences::Keys() {
    auto& state = Checked();
    std::vector<std::string> names;
    if (state.locked) {
        for (const auto& [name, value] : state.held)
            names.push_back(name);
        return names;
    }
    auto& store = Preferences::Current();
    for (const auto& entry : store.Keys()) {
        if (!IsValueEntry(entry)) continue;
        std::optional<Record> record;
        if (store.KindOf(entry) == PreferenceKind::String) record = Decrypt(store.GetString(entry));
        if (record && EntryKey(record->name) == entry) {
            names.push_back(std::move(record->name));
        } else {
            Log::Error(std::string(LogPrefix) + "the encrypted entry '" + entry + "' could not be decrypted; it is left out");
        }
    }
    // Store order follows the hashed names, so sorting gives a stable order, the same one the held
    // map yields while locked.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace Engine
