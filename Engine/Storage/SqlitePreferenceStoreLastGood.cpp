// The second copy of the last good preference store: taken after a successful save,
// and read back when the store's file is damaged beyond what the salvage can read (a
// broken first page hides every row behind it) or holds a record damaged in a way the
// open check does not see (a zeroed overflow page).
#include "Engine/Core/Log.h"
#include "Engine/Storage/BrokenFileBackup.h"
#include "Engine/Storage/PreferenceStoreCopy.h"
#include "Engine/Storage/SqlitePreferenceStore.h"

#include <set>

namespace Engine {
namespace {

constexpr const char* LogPrefix = "[SqlitePreferenceStore]: ";

bool IsDamagedText(const PreferenceSalvage::Row& row) {
    return row.textValue.type == PreferenceSalvage::Cell::Type::Text &&
           row.textValue.bytes.find('\0') != std::string::npos;
}

std::string Count(std::size_t count) { return std::to_string(count) + (count == 1 ? " record" : " records"); }

} // namespace

std::string SqlitePreferenceStore::CopyTo(const std::string& path) const { return PreferenceStoreCopy::Write(db_, path); }

void SqlitePreferenceStore::KeepLastGoodCopy() {
    if (readOnly_ || !damaged_.empty()) return;
    const auto now = std::chrono::steady_clock::now();
    if (copiedLastGood_ && std::chrono::duration<double>(now - lastGoodCopy_).count() < SecondsBetweenLastGoodCopies)
        return;
    const auto copy = PreferenceStoreCopy::LastGoodPathFor(path_);
    if (auto error = PreferenceStoreCopy::Write(db_, copy); !error.empty()) {
        // Tried again at the next save after the interval; the store itself is saved.
        Log::Warning(std::string(LogPrefix) + "could not keep a copy of '" + path_ + "' in '" + copy + "': " + error);
    }
    copiedLastGood_ = true;
    lastGoodCopy_ = now;
}

void SqlitePreferenceStore::AddFromLastGood(const std::string& path, PreferenceSalvage::Result& salvage,
                                            std::size_t& restored) {
    restored = 0;
    const auto copyPath = PreferenceStoreCopy::LastGoodPathFor(path);
    if (!BrokenFileBackup::Exists(copyPath)) return;
    const auto copy = PreferenceSalvage::Read(copyPath);
    std::set<std::string> have;
    for (const auto& row : salvage.rows)
        if (!IsDamagedText(row)) have.insert(row.key);
    // A salvaged row whose text is damaged gives way to the copy's.
    for (const auto& row : copy.rows) {
        if (have.contains(row.key) || IsDamagedText(row)) continue;
        std::erase_if(salvage.rows, [&row](const auto& salvaged) { return salvaged.key == row.key; });
        salvage.rows.push_back(row);
        ++restored;
    }
    salvage.unreadable = salvage.unreadable > restored ? salvage.unreadable - restored : 0;
}

void SqlitePreferenceStore::RestoreDamagedFromLastGood(PreferenceStoreOpenResult& result) {
    const auto copyPath = PreferenceStoreCopy::LastGoodPathFor(path_);
    const std::set<std::string> damaged(damaged_.begin(), damaged_.end());
    std::vector<PreferenceSalvage::Row> rows;
    if (BrokenFileBackup::Exists(copyPath)) {
        for (auto& row : PreferenceSalvage::Read(copyPath).rows)
            if (damaged.contains(row.key) && !IsDamagedText(row)) rows.push_back(std::move(row));
    }
    std::string message = std::string(LogPrefix) + "the preference file '" + path_ + "' holds " +
                          Count(damaged.size()) + " with damaged text";
    try {
        if (!rows.empty()) Restore(rows);
    } catch (const std::exception& error) {
        message += "; restoring them failed (" + std::string(error.what()) + ")";
        rows.clear();
    }
    const auto lost = damaged.size() - std::min(damaged.size(), rows.size());
    message += rows.empty() ? "; there is no good copy of them"
                            : "; " + Count(rows.size()) + (rows.size() == 1 ? " was" : " were") + " restored from the last good copy '" + copyPath + "'";
    if (lost > 0) message += ", " + Count(lost) + " lost";
    result.salvaged = rows.size();
    result.lost = lost;
    result.lostIsExact = true;
    result.message = message;
    Log::Error(message);
}

} // namespace Engine
