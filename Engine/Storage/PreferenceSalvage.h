#pragma once
// Reads what can still be read of a damaged preference database, row by row.
//
// SQLite's own recovery extension is not part of the system library (Debian's 3.40),
// so the rows are found by key: a scan from the first key forward and one from the
// last key backward stop at the damage, and probes at keys between the two find the
// readable pages beyond it. A row whose key can be read but not its value is counted
// as lost. The file is opened read-only and left exactly as it is.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class PreferenceSalvage {
public:
    // One column value as SQLite stored it, copied as it is.
    struct Cell {
        enum class Type { Null, Integer, Real, Text, Blob } type = Type::Null;
        std::int64_t integer = 0;
        double real = 0.0;
        std::string bytes;
    };
    // One row of the preferences table: key, kind, int_value, float_value, text_value.
    struct Row {
        std::string key;
        Cell kind, intValue, floatValue, textValue;
    };
    struct Result {
        std::vector<Row> rows;
        // Rows whose key was read but not their values.
        std::size_t unreadable = 0;
        // How many rows the file says it holds, when it says so and that can be read.
        std::optional<std::size_t> expected;
        // Why nothing at all could be read; empty otherwise.
        std::string problem;

        // Rows known to be lost: by the file's own count when it has one, else those
        // seen but unreadable (and then there may be more).
        [[nodiscard]] std::size_t Lost() const {
            if (expected && *expected > rows.size()) return std::max(*expected - rows.size(), unreadable);
            return unreadable;
        }
        [[nodiscard]] bool LostIsExact() const { return expected.has_value(); }
    };

    [[nodiscard]] static Result Read(const std::string& path);
};

} // namespace Engine
