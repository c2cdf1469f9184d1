#include "Engine/Storage/PreferenceSalvage.h"

#include "Engine/Storage/SqliteUri.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <set>
#include <sqlite3.h>
#include <system_error>
#include <utility>

namespace Engine {
namespace {

// Enough to find every readable page of any store the game writes; a file so damaged
// that more would be needed gives up what is left.
constexpr int MaxProbes = 2048;
constexpr int MaxDepth = 64;

namespace fs = std::filesystem;
using Key = std::optional<std::string>;

// A key strictly between low and high (empty: no bound), taking keys as fractions in
// base 256; nothing when there is no room between them.
Key Between(const Key& low, const Key& high) {
    const std::string a = low.value_or(std::string());
    const std::size_t size = std::max(a.size(), high ? high->size() : std::size_t{0}) + 1;
    std::vector<unsigned> sum(size, 0);
    unsigned carry = 0;
    for (std::size_t i = size; i-- > 0;) {
        const unsigned x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0u;
        const unsigned y = high ? (i < high->size() ? static_cast<unsigned char>((*high)[i]) : 0u) : 255u;
        const unsigned value = x + y + carry;
        sum[i] = value & 0xffu;
        carry = value >> 8;
    }
    std::string middle(size, '\0');
    unsigned remainder = carry;
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned value = remainder * 256u + sum[i];
        middle[i] = static_cast<char>(value / 2);
        remainder = value % 2;
    }
    const auto fits = [&](const std::string& candidate) { return candidate > a && (!high || candidate < *high); };
    auto trimmed = middle;
    while (!trimmed.empty() && trimmed.back() == '\0')
        trimmed.pop_back();
    if (fits(trimmed)) return trimmed;
    if (fits(middle)) return middle;
    return std::nullopt;
}

PreferenceSalvage::Cell CopyCell(sqlite3_stmt* statement, int column) {
    PreferenceSalvage::Cell cell;
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        cell.type = PreferenceSalvage::Cell::Type::Integer;
        cell.integer = sqlite3_column_int64(statement, column);
        break;
    case SQLITE_FLOAT:
        cell.type = PreferenceSalvage::Cell::Type::Real;
        cell.real = sqlite3_column_double(statement, column);
        break;
    case SQLITE_TEXT:
        cell.type = PreferenceSalvage::Cell::Type::Text;
        if (const auto* text = sqlite3_column_text(statement, column))
            cell.bytes.assign(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
        break;
    case SQLITE_BLOB:
        cell.type = PreferenceSalvage::Cell::Type::Blob;
        if (const auto* blob = sqlite3_column_blob(statement, column))
            cell.bytes.assign(static_cast<const char*>(blob),
                              static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
        break;
    default:
        break;
    }
    return cell;
}

// A way of reaching a row: the key alone, and the whole row by the same seek (a row
// reached through a sound interior page may still have its value on a damaged page).
struct Seek {
    sqlite3_stmt* key = nullptr;
    sqlite3_stmt* row = nullptr;
};

class Salvager {
public:
    explicit Salvager(sqlite3* db) : db_(db) {}
    ~Salvager() {
        for (auto* seek : {&first_, &last_, &after_, &atOrAfter_, &before_}) {
            sqlite3_finalize(seek->key);
            sqlite3_finalize(seek->row);
        }
    }
    Salvager(const Salvager&) = delete;
    Salvager& operator=(const Salvager&) = delete;

    // False (with the reason) when the table cannot even be found.
    bool Prepare(std::string& problem) {
        const std::pair<const char*, Seek*> seeks[] = {
            {"FROM preferences ORDER BY key LIMIT 1", &first_},
            {"FROM preferences ORDER BY key DESC LIMIT 1", &last_},
            {"FROM preferences WHERE key > ?1 ORDER BY key LIMIT 1", &after_},
            {"FROM preferences WHERE key >= ?1 ORDER BY key LIMIT 1", &atOrAfter_},
            {"FROM preferences WHERE key < ?1 ORDER BY key DESC LIMIT 1", &before_},
        };
        for (const auto& [from, seek] : seeks) {
            const auto keySql = std::string("SELECT key ") + from;
            const auto rowSql = std::string("SELECT key, kind, int_value, float_value, text_value ") + from;
            if (sqlite3_prepare_v2(db_, keySql.c_str(), -1, &seek->key, nullptr) != SQLITE_OK ||
                sqlite3_prepare_v2(db_, rowSql.c_str(), -1, &seek->row, nullptr) != SQLITE_OK) {
                problem = sqlite3_errmsg(db_);
                return false;
            }
        }
        return true;
    }

    // Copies every readable row of the table.
    void Run() {
        Region(std::nullopt, std::nullopt, 0);
        // Gaps between points of damage are searched breadth first, so that a budget
        // spent on one damaged stretch does not starve the others.
        while (!gaps_.empty() && probes_ < MaxProbes) {
            auto [low, high, depth] = std::move(gaps_.front());
            gaps_.pop_front();
            Probe(low, high, depth);
        }
    }

    PreferenceSalvage::Result TakeResult() { return std::move(result_); }

private:
    struct Step {
        bool failed = false;
        Key key;
    };
    struct Gap {
        Key low, high;
        int depth;
    };

    static void Bind(sqlite3_stmt* statement, const Key& bound) {
        sqlite3_reset(statement);
        if (bound) sqlite3_bind_text(statement, 1, bound->data(), static_cast<int>(bound->size()), SQLITE_TRANSIENT);
    }

    Step Find(const Seek& seek, const Key& bound) {
        Bind(seek.key, bound);
        Step step;
        const int rc = sqlite3_step(seek.key);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(seek.key, 0));
            step.key =
                text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(seek.key, 0))) : std::string();
        } else if (rc != SQLITE_DONE) {
            step.failed = true;
        }
        sqlite3_reset(seek.key);
        if (step.key) Take(seek, bound, *step.key);
        return step;
    }

    // Copies the row the key seek found, reaching it by the same way.
    void Take(const Seek& seek, const Key& bound, const std::string& key) {
        if (!seen_.insert(key).second) return;
        Bind(seek.row, bound);
        const auto* text = sqlite3_step(seek.row) == SQLITE_ROW ? sqlite3_column_text(seek.row, 0) : nullptr;
        if (text && std::string(reinterpret_cast<const char*>(text),
                                static_cast<std::size_t>(sqlite3_column_bytes(seek.row, 0))) == key) {
            result_.rows.push_back(
                {key, CopyCell(seek.row, 1), CopyCell(seek.row, 2), CopyCell(seek.row, 3), CopyCell(seek.row, 4)});
        } else {
            ++result_.unreadable;
        }
        sqlite3_reset(seek.row);
    }

    // Copies every readable row with low < key < high: forward from low, backward from
    // high, and leaves what lies between the two points of damage to the probes.
    void Region(Key low, Key high, int depth) {
        Key from = std::move(low);
        for (;;) {
            const auto step = Find(from ? after_ : first_, from);
            if (step.failed) break;
            if (!step.key || (high && *step.key >= *high)) return;
            from = step.key;
        }
        Key to = std::move(high);
        for (;;) {
            const auto step = Find(to ? before_ : last_, to);
            if (step.failed) break;
            if (!step.key || (from && *step.key <= *from)) return;
            to = step.key;
        }
        gaps_.push_back({std::move(from), std::move(to), depth + 1});
    }

    // Looks for readable rows from a key halfway into a gap, forward and backward.
    void Probe(const Key& low, const Key& high, int depth) {
        if (depth > MaxDepth) return;
        const auto middle = Between(low, high);
        if (!middle) return;
        ++probes_;
        const auto up = Find(atOrAfter_, middle);
        if (up.failed) {
            gaps_.push_back({middle, high, depth + 1});
        } else if (up.key && (!high || *up.key < *high)) {
            Region(up.key, high, depth);
        }
        const auto down = Find(before_, middle);
        if (down.failed) {
            gaps_.push_back({low, middle, depth + 1});
        } else if (down.key && (!low || *down.key > *low)) {
            Region(low, down.key, depth);
        }
    }

    sqlite3* db_;
    Seek first_, last_, after_, atOrAfter_, before_;
    std::set<std::string> seen_;
    std::deque<Gap> gaps_;
    int probes_ = 0;
    PreferenceSalvage::Result result_;
};

// The row count the store keeps in the header (user_version = rows + 1; 0: none kept).
std::optional<std::size_t> KeptCount(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    std::optional<std::size_t> count;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const auto version = sqlite3_column_int64(statement, 0);
        if (version > 0) count = static_cast<std::size_t>(version - 1);
    }
    sqlite3_finalize(statement);
    return count;
}

} // namespace

namespace {

PreferenceSalvage::Result ReadDatabase(const std::string& uri, int flags) {
    sqlite3* db = nullptr;
    PreferenceSalvage::Result result;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | flags, nullptr) != SQLITE_OK) {
        result.problem = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return result;
    }
    {
        Salvager salvager(db);
        std::string problem;
        if (salvager.Prepare(problem)) {
            salvager.Run();
            result = salvager.TakeResult();
        } else {
            result.problem = problem;
        }
    }
    result.expected = KeptCount(db);
    sqlite3_close(db);
    return result;
}

} // namespace

PreferenceSalvage::Result PreferenceSalvage::Read(const std::string& path) {
    std::error_code error;
    if (fs::file_size(path, error) == 0 || error) {
        Result result;
        result.problem = error ? error.message() : "the file is empty";
        return result;
    }
    // Even a read-only connection may rewrite the -shm index or drop a WAL it finds
    // unusable, so the reading is done on a copy in a private folder beside the file.
    auto pattern = path + ".salvage-XXXXXX";
    if (::mkdtemp(pattern.data())) {
        const fs::path copy = fs::path(pattern) / "preferences.db";
        bool copied = fs::copy_file(path, copy, error) && !error;
        if (copied && fs::exists(path + "-wal", error))
            copied = fs::copy_file(path + "-wal", copy.string() + "-wal", error) && !error;
        Result result;
        if (copied) result = ReadDatabase(copy.string(), 0);
        fs::remove_all(pattern, error);
        if (copied) return result;
    }
    // No room for a copy (a full disk): the file alone, as immutable, writes nothing at all.
    return ReadDatabase(SqliteFileUri(path) + "?immutable=1", SQLITE_OPEN_URI);
}

} // namespace Engine
