#pragma once
// A date-time kept in a record as {"_dateTime": "<text>"}.
//
// The text is the general date-and-time form of the invariant culture,
// "MM/dd/yyyy HH:mm:ss", on every build: a text tied to the player's regional
// settings would become unreadable (and the dates lost) as soon as those settings
// change. Reading also accepts the round-trip form (2024-03-05T14:07:09.0000000).
// A text that cannot be read gives the smallest date-time (year 1).
#include "Engine/Json/Json.h"
#include "Infrastructure/DateTime.h"

#include <string>
#include <string_view>

namespace Hollowpine::Multiplication::Player {

struct SerializableDateTime {
    std::string _dateTime;

    [[nodiscard]] static SerializableDateTime From(const Infrastructure::DateTime& value);
    [[nodiscard]] Infrastructure::DateTime ToDateTime() const;

    // "MM/dd/yyyy HH:mm:ss".
    [[nodiscard]] static std::string Format(const Infrastructure::DateTime& value);
    // The date-time of a text in either accepted form; year 1 when it is neither.
    [[nodiscard]] static Infrastructure::DateTime Parse(std::string_view text);

    void ReadJson(const Engine::Json::Value& object) { Engine::Json::Read(object, "_dateTime", _dateTime); }
    void WriteJson(Engine::Json::Value& object) const { Engine::Json::Write(object, "_dateTime", _dateTime); }

    friend bool operator==(const SerializableDateTime&, const SerializableDateTime&) = default;
};

} // namespace Hollowpine::Multiplication::Player
