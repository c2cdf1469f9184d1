/*
 * Copies an open SQLite database over a target path by way of a temporary file beside it. The
 * check, the sync and the rename each run only while the error string is empty, so the first
 * failure skips the rest and is what the caller gets. The connection is closed before the sync, so
 * that the synced file is complete.
 */
#include "Engine/Storage/PreferenceStoreCopy.h"

#include "Engine/Storage/OwnerOnlyFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sqlite3.h>
#include <unistd.h>

namespace Engine {
namespace {

// SQLite leaves the handle null when it cannot allocate one; the code alone then gives the text.
std::string Reason(sqlite3* db, int rc) { return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc); }

// Makes what was written to path (or renamed in its folder) survive a power cut.
bool Sync(const std::string& path, int flags) {
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) return false;
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

// Returns the empty string for a sound database; a check that cannot run counts as a failure.
std::string QuickCheck(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    std::string result = "it could not be checked";
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        result = text ? text : "";
    }
    sqlite3_finalize(statement);
    return result == "ok" ? std::string() : "the copy is damaged: " + result;
}

} // namespace

void PreferenceStoreCopy::Remove(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) ::unlink((path + suffix).c_str());
}

std::string PreferenceStoreCopy::Write(sqlite3* from, const std::string& to) {
    const auto temporary = to + ".tmp";
    Remove(temporary);
    // Made before SQLite opens it, so the copy is never readable by others.
    OwnerOnlyFiles::PrepareFile(temporary);
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(temporary.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string error;
    if (rc != SQLITE_OK) {
        error = "the copy could not be created: " + Reason(copy, rc);
    } else if (sqlite3_backup* backup = sqlite3_backup_init(copy, "main", from, "main")) {
        // -1 copies all pages in one step; success is SQLITE_DONE, not SQLITE_OK.
        rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE) error = "the copy could not be written: " + Reason(copy, rc);
    } else {
        error = "the copy could not be started: " + Reason(copy, SQLITE_ERROR);
    }
    if (error.empty()) error = QuickCheck(copy);
    // Closing the only connection folds a WAL of the copy into its file and removes it.
    sqlite3_close(copy);
    if (error.empty() && !Sync(temporary, O_RDONLY)) error = std::string("the copy could not be synced: ") + std::strerror(errno);
    if (error.empty() && std::rename(temporary.c_str(), to.c_str()) != 0)
        error = std::string("the copy could not take its place: ") + std::strerror(errno);
    if (!error.empty()) {
        Remove(temporary);
        return error;
    }
    Remove(temporary); // its companions, should any be left
    const auto folder = std::filesystem::path(to).parent_path();
    // Makes the rename itself durable. A bare file name has an empty parent, hence ".". A failure
    // is not reported, as the new copy is already in place.
    Sync(folder.empty() ? std::string(".") : folder.string(), O_RDONLY | O_DIRECTORY);
    return {};
}

} // namespace Engine
