/*
 * Turns the JSON text of a report request into the ReportDocument that main hands to WritePdf. A
 * text that does not parse, or whose top level is no object, is refused with a reason, while
 * missing texts and lists simply stay empty. FromJson takes strings through Text and string lists
 * through Lines, so both kinds treat absent keys alike.
 */
#include "tools/report/ReportDocument.h"

#include <nlohmann/json.hpp>

namespace Hollowpine::Tools::Report {
namespace {

// An absent key and a value of another type both give an empty string; a number is not converted.
std::string Text(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Entries that are not strings are dropped and later ones move up: ["a", 1, "b"] gives two lines.
std::vector<std::string> Lines(const nlohmann::json& object, const char* key) {
    std::vector<std::string> lines;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array()) return lines;
    for (const auto& line : *found)
        if (line.is_string()) lines.push_back(line.get<std::string>());
    return lines;
}

} // namespace

std::optional<ReportDocument> ReportDocument::FromJson(std::string_view text, std::string* error) {
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test catches.
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        if (error) *error = "the report request is not a JSON object";
        return std::nullopt;
    }
    ReportDocument document;
    document.language = Text(parsed, "language");
    document.rightToLeft = parsed.value("rightToLeft", false);
    document.fonts = Text(parsed, "fonts");
    if (document.fonts.empty()) document.fonts = "Andika, DejaVu Sans";
    document.title = Text(parsed, "title");
    document.subtitle = Text(parsed, "subtitle");
    document.date = Text(parsed, "date");
    document.summary = Lines(parsed, "summary");
    document.heatTitle = Text(parsed, "heatTitle");
    document.headers = Lines(parsed, "headers");
    if (const auto cells = parsed.find("cells"); cells != parsed.end() && cells->is_array()) {
        for (const auto& cell : *cells) {
            // Such an entry still takes its place as an empty cell, because cells are found by
            // position: 2 × 3 must stay at 2 × 13 + 3 = 29.
            if (!cell.is_object()) {
                document.cells.emplace_back();
                continue;
            }
            document.cells.push_back({Text(cell, "text"), Text(cell, "colour")});
        }
    }
    document.legend = Text(parsed, "legend");
    document.practiseTitle = Text(parsed, "practiseTitle");
    document.practise = Lines(parsed, "practise");
    document.nothingToPractise = Text(parsed, "nothingToPractise");
    document.tablesTitle = Text(parsed, "tablesTitle");
    document.tables = Lines(parsed, "tables");
    return document;
}

} // namespace Hollowpine::Tools::Report
