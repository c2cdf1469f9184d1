// The note data under Content/ and what the build rendered from it.
#include "Engine/Audio/NullAudioBackend.h"
#include "tools/music/ScoreReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>

namespace Hollowpine::Tools::Music {
namespace {

// One row of the table below: where the note data and its rendering lie, and what is expected of
// them. The same folder and name lead to the .json source and to the .ogg made from it.
struct Piece {
    const char* folder;
    const char* name;
    bool loop;
    double shortest; // seconds, as rendered
    double longest;
};

// Themes loop; the win jingle lasts two to three seconds; sounds stay short.
const Piece Pieces[] = {
    {"Music", "title_theme", true, 15.0, 60.0}, {"Music", "map_theme", true, 15.0, 60.0},
    {"Music", "level_theme", true, 15.0, 60.0}, {"Music", "win_jingle", false, 2.0, 3.0},
    {"Audio", "correct", false, 0.3, 2.0},      {"Audio", "wrong", false, 0.3, 2.0},
    {"Audio", "coin", false, 0.3, 2.0},         {"Audio", "ui_tap", false, 0.05, 1.0},
    {"Audio", "digit", false, 0.05, 1.0},       {"Audio", "step", false, 0.05, 1.0},
};

// googletest finds this through the namespace of Piece and prints, say, Music/title_theme in a
// failure instead of the raw bytes of the struct.
void PrintTo(const Piece& piece, std::ostream* out) { *out << piece.folder << '/' << piece.name; }

// A file that cannot be opened is not reported here; the reader then gets an empty text.
Score ReadPiece(const Piece& piece) {
    std::ifstream in(std::string(HP_CONTENT_DIR) + "/" + piece.folder + "/" + piece.name + ".json");
    std::ostringstream text;
    text << in.rdbuf();
    return ScoreReader::Read(text.str());
}

double LastNoteEnd(const Score& score) {
    std::int64_t end = 0;
    for (const auto& track : score.tracks)
        for (const auto& note : track.notes)
            end = std::max(end, note.startTick + note.lengthTicks);
    // Ticks become beats, beats become microseconds, and those become seconds: a last note ending
    // after 4 beats at 500000 microseconds a beat gives 2.0. The cast comes before the division so
    // that parts of a beat are kept. Without notes the result is 0.
    return static_cast<double>(end) / TicksPerBeat * static_cast<double>(score.MicrosecondsPerBeat()) / 1e6;
}

class AuthoredPiece : public ::testing::TestWithParam<Piece> {};

TEST_P(AuthoredPiece, ReadsAndIsRenderedToItsLength) {
    const Piece& piece = GetParam();
    const Score score = ReadPiece(piece);
    EXPECT_EQ(score.loop, piece.loop);

    Engine::NullAudioBackend backend;
    const auto rendered =
        backend.LoadClip(std::string(HP_GENERATED_CONTENT_DIR) + "/" + piece.folder + "/" + piece.name + ".ogg");
    // This must stop the test, since the checks below go through the pointer.
    ASSERT_NE(rendered, nullptr) << "the build renders every piece";
    if (piece.loop) {
        // Cut at exactly one pass, so that it loops in time.
        EXPECT_NEAR(rendered->Length(), score.Seconds(), 0.001);
    } else {
        // The ring-out is kept: nothing is cut before the last note has ended.
        EXPECT_GE(rendered->Length(), LastNoteEnd(score));
    }
    EXPECT_GE(rendered->Length(), piece.shortest);
    EXPECT_LE(rendered->Length(), piece.longest);
}

// The test name is the piece's name without its folder, so names must be unique across both
// folders and keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Content, AuthoredPiece, ::testing::ValuesIn(Pieces),
                         [](const auto& info) { return std::string(info.param.name); });

// The comparison works both ways: a .json file without a row in Pieces fails, and so does a row
// without its file. Subfolders are not searched.
TEST(AuthoredMusic, EveryPieceOfNoteDataIsChecked) {
    std::set<std::string> found;
    for (const char* folder : {"Music", "Audio"}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::string(HP_CONTENT_DIR) + "/" + folder))
            if (entry.path().extension() == ".json")
                found.insert(std::string(folder) + "/" + entry.path().stem().string());
    }
    std::set<std::string> listed;
    for (const auto& piece : Pieces)
        listed.insert(std::string(piece.folder) + "/" + piece.name);
    EXPECT_EQ(found, listed);
}

} // namespace
} // namespace Hollowpine::Tools::Music
