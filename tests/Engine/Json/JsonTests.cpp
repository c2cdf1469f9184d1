/*
 * Checks how records are turned into JSON text and back. A record lists its fields twice, in
 * ReadJson and WriteJson, and ToText and FromText go through these. Reading starts from a
 * default-built record and overwrites a field just when its key is present with a fitting value,
 * so missing or wrong data leaves the default standing. The tests compare whole records with ==,
 * then look at the single Read calls, and end with text that is not an object or cannot be written
 * as it is.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "Engine/Json/Json.h"

namespace Engine::Json {
namespace {

// Serves as a nested record inside Player and, on its own, for the UTF-8 test.
struct Pet {
    std::string name = "koala";
    int age = 3;

    // The results of Read are ignored on purpose of this scheme: a refused field simply keeps its
    // initialiser.
    void ReadJson(const Value& object) {
        Read(object, "name", name);
        Read(object, "age", age);
    }
    void WriteJson(Value& object) const {
        Write(object, "name", name);
        Write(object, "age", age);
    }
    // The defaulted comparison takes in new members by itself, while ReadJson and WriteJson have
    // to be extended by hand.
    bool operator==(const Pet&) const = default;
};

// Has a field for each kind of value the tests cover: numbers, a flag, text, a list, a map, an
// optional and a nested record.
struct Player {
    int coins = 10;
    float speed = 1.5f;
    bool sound = true;
    std::string locale = "en";
    std::vector<int> items{1, 2};
    std::map<std::string, int> counts;
    std::optional<int> best;
    Pet pet;

    void ReadJson(const Value& object) {
        Read(object, "coins", coins);
        Read(object, "speed", speed);
        Read(object, "sound", sound);
        Read(object, "locale", locale);
        Read(object, "items", items);
        Read(object, "counts", counts);
        Read(object, "best", best);
        Read(object, "pet", pet);
    }
    void WriteJson(Value& object) const {
        Write(object, "coins", coins);
        Write(object, "speed", speed);
        Write(object, "sound", sound);
        Write(object, "locale", locale);
        Write(object, "items", items);
        Write(object, "counts", counts);
        Write(object, "best", best);
        Write(object, "pet", pet);
    }
    bool operator==(const Player&) const = default;
};

TEST(JsonRecord, RoundTripKeepsEveryField) {
    Player player;
    // The values below all differ from the defaults. A field left out of reading or writing would
    // come back as its default and fail the comparison.
    player.coins = 250;
    player.speed = 0.25f;
    player.sound = false;
    player.locale = "zh-Hans";
    player.items = {5, 8, 13};
    player.counts = {{"hats", 2}, {"glasses", 1}};
    player.best = 42;
    player.pet = {"wombat", 7};

    const auto text = ToText(player);
    const auto read = FromText<Player>(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, player);
}

TEST(JsonRecord, KeysAreTheFieldNamesLetterForLetter) {
    const auto object = ToValue(Player{});
    for (const char* key : {"coins", "speed", "sound", "locale", "items", "counts", "best", "pet"})
        EXPECT_TRUE(object.contains(key)) << key;
    // Catches an extra key, which the loop above would not notice.
    EXPECT_EQ(object.size(), 8u);
    // An empty optional is written as null and not left out, so the set of keys stays the same.
    EXPECT_TRUE(object["best"].is_null());
}

TEST(JsonRecord, MissingKeysKeepTheirDefaults) {
    // The nested record is merged in the same way: age becomes 9 while the pet's name stays
    // "koala".
    const auto read = FromText<Player>(R"({"coins": 77, "pet": {"age": 9}})");
    ASSERT_TRUE(read);
    Player expected;
    expected.coins = 77;
    expected.pet.age = 9;
    EXPECT_EQ(*read, expected);
}

// A field given the wrong kind of value keeps its default; the rest of the record still reads.
struct WrongValue {
    const char* name;
    const char* json;
};

// Makes a failing case show its JSON in the test output.
void PrintTo(const WrongValue& value, std::ostream* out) { *out << value.json; }

class WrongValueKeepsDefault : public ::testing::TestWithParam<WrongValue> {};

TEST_P(WrongValueKeepsDefault, OnlyThatFieldFallsBack) {
    const auto object = ParseObject(GetParam().json);
    // The text itself is valid JSON. Just the kind or the range of one value is wrong, so parsing
    // has to succeed before the field can be refused.
    ASSERT_TRUE(object);
    Player player;
    player.ReadJson(*object);
    EXPECT_EQ(player, Player{});
}

// Both 3000000000 and -3000000000 lie outside a 32-bit int and are refused, not cut down. A list
// or map with one bad entry is refused as a whole: after [1, "two", 3] items is still {1, 2}, not
// a list with the bad entry skipped.
const WrongValue WrongValues[] = {
    {"IntFromString", R"({"coins": "12"})"},
    {"IntFromFraction", R"({"coins": 3.5})"},
    {"IntTooLarge", R"({"coins": 3000000000})"},
    {"IntTooSmall", R"({"coins": -3000000000})"},
    {"IntFromBool", R"({"coins": true})"},
    {"IntFromNull", R"({"coins": null})"},
    {"FloatFromString", R"({"speed": "fast"})"},
    {"BoolFromInteger", R"({"sound": 1})"},
    {"StringFromNumber", R"({"locale": 5})"},
    {"ListFromObject", R"({"items": {"a": 1}})"},
    {"ListWithABadElement", R"({"items": [1, "two", 3]})"},
    {"MapWithABadValue", R"({"counts": {"hats": "many"}})"},
    {"OptionalFromString", R"({"best": "high"})"},
    {"RecordFromArray", R"({"pet": [1, 2]})"},
    {"NestedWrongField", R"({"pet": {"name": 12}})"},
};

INSTANTIATE_TEST_SUITE_P(Values, WrongValueKeepsDefault, ::testing::ValuesIn(WrongValues),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JsonRead, ReportsWhetherTheFieldWasSet) {
    const auto object = *ParseObject(R"({"n": 4, "s": "x"})");
    int n = 1;
    EXPECT_TRUE(Read(object, "n", n));
    EXPECT_EQ(n, 4);
    // A refused read leaves the target as it was, so n is still 4 after the wrong kind and after
    // the missing key.
    EXPECT_FALSE(Read(object, "s", n));
    EXPECT_FALSE(Read(object, "absent", n));
    EXPECT_EQ(n, 4);
    // Asking for a key in something that is not an object gives false and does not throw.
    EXPECT_FALSE(Read(Value::array(), "n", n));
}

TEST(JsonRead, IntegersAcceptOnlyWhatFits) {
    // 2147483647 is the largest int and 4294967295 the largest 32-bit unsigned value, so both just
    // fit their targets.
    const auto object = *ParseObject(R"({"max": 2147483647, "big": 4294967295, "neg": -1})");
    int value = 0;
    EXPECT_TRUE(Read(object, "max", value));
    EXPECT_EQ(value, std::numeric_limits<int>::max());
    std::uint32_t unsignedValue = 0;
    EXPECT_TRUE(Read(object, "big", unsignedValue));
    EXPECT_EQ(unsignedValue, 4294967295u);
    // A negative number has no place in an unsigned type and is refused, not wrapped round.
    EXPECT_FALSE(Read(object, "neg", unsignedValue));
    EXPECT_EQ(unsignedValue, 4294967295u);
    double real = 0.0;
    // A floating-point target does take an integer.
    EXPECT_TRUE(Read(object, "neg", real));
    EXPECT_EQ(real, -1.0);
}

TEST(JsonRead, NullClearsAnOptional) {
    std::optional<int> best = 5;
    // For an optional, null is a proper value: it empties the target and counts as set, whereas a
    // plain int refuses it.
    EXPECT_TRUE(Read(*ParseObject(R"({"best": null})"), "best", best));
    EXPECT_FALSE(best.has_value());
}

TEST(JsonText, NonObjectsAndSyntaxErrorsGiveNothing) {
    // Some of these, such as [1, 2] and 42, are valid JSON, but a record needs an object at the
    // top.
    for (const char* text : {"", "not json", "[1, 2]", "42", "\"text\"", "{\"a\": 1", "null"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseObject(text));
        EXPECT_FALSE(FromText<Player>(text));
    }
}

TEST(JsonText, DumpReplacesInvalidUtf8InsteadOfThrowing) {
    Pet pet;
    // The byte 0xFF never occurs in UTF-8. It is written as the replacement character U+FFFD,
    // whose three bytes EF BF BD are expected below, and the text around it survives.
    pet.name = "bad \xff byte";
    std::string text;
    EXPECT_NO_THROW(text = ToText(pet));
    const auto read = FromText<Pet>(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name, "bad \xEF\xBF\xBD byte");
}

TEST(JsonText, NonFiniteFloatsAreWrittenAsNullAndReadAsDefault) {
    Player player;
    // JSON has no way to write infinity, so the field goes out as null. A float refuses null on
    // reading, and speed is back at 1.5.
    player.speed = std::numeric_limits<float>::infinity();
    const auto read = FromText<Player>(ToText(player));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->speed, Player{}.speed);
}

} // namespace
} // namespace Engine::Json
