// The picture cache as another user on the same computer would meet it: folders and
// files put in its way before the player's run, to make the run write, delete or block
// where it should not, or draw pictures that are not the ones it drew.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Render/RasterCache.h"
#include "tests/Engine/Render/RenderTestSupport.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

const std::string Svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 3"><rect width="3" height="2" fill="#3a7d44"/></svg>)";
// The appended comment changes the bytes but not the drawing, so the two texts count as different
// pictures only because the cache goes by content.
const std::string OtherSvg = Svg + "<!-- another picture -->";
// Any user id but the player's (the tests may run as root, which can hand files over).
constexpr uid_t Stranger = 65534;

// Words come in runs of seven equal values: for 8 x 8 there are 64 words, going from seed to seed
// + 9. The result depends on nothing but the arguments, so a test can call this again to get the
// expected pixels instead of keeping a copy.
std::vector<std::uint32_t> Pixels(int width, int height, std::uint32_t seed) {
    std::vector<std::uint32_t> words(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = seed + static_cast<std::uint32_t>(i / 7);
    return words;
}

// A file that cannot be opened gives an empty string, not an error. Opening follows links and
// would wait on a FIFO, which is why Snapshot calls this for regular files alone.
std::string Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// next step looks at it. Writing over an existing file keeps its owner and mode, so a changed
// entry differs in content and not in permissions.
void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary | std::ios::trunc) << text; }

// What a folder holds, without following links: names, kinds, modes, contents.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> seen;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        struct stat status {};
        // lstat describes a link itself. With stat, a file replaced by a link to an identical copy
        // would look unchanged.
        lstat(entry.path().c_str(), &status);
        // st_mode holds the file type as well as the permissions, so a file turned into a folder
        // or link shows up even if its permission bits match.
        std::string what = std::to_string(status.st_mode) + ' ' + std::to_string(status.st_uid) + ' ';
        if (S_ISREG(status.st_mode)) what += Read(entry.path());
        seen[fs::relative(entry.path(), folder).string()] = what;
    }
    return seen;
}

// Keeps the permission bits with setuid, setgid and sticky, and drops the file type. If lstat
// fails the zeroed status gives 0, which matches none of the modes the tests expect.
unsigned Mode(const fs::path& path) {
    struct stat status {};
    lstat(path.c_str(), &status);
    return status.st_mode & 07777;
}

// A home of its own per test: the cache's three folders under base/cache, and the
// player's other files in base/outside, which no run may change.
class RasterCacheAttack : public testing::Test {
protected:
    void SetUp() override {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        // Parameterized tests have names such as "EntryIsAMiss/HeaderSizesChanged", and the slash
        // would otherwise add a folder level.
        std::replace(name.begin(), name.end(), '/', '-');
        base_ = Testing::TestDataDir() / ("attack-" + name + '-' + std::to_string(getpid()));
        // A run that ended before TearDown may have left a folder with the same process id.
        fs::remove_all(base_);
        fs::create_directories(outside_ = base_ / "outside");
        Write(outside_ / "homework.txt", "seven times eight is fifty-six\n");
        Write(outside_ / "photo.png", std::string(4096, 'p'));
        // A name like one of the cache's, in the player's own folder.
        Write(outside_ / RasterCache::PixelsEntryName(Svg, 8, 8), "not the cache's");
        // Taken once the three files are written, since TearDown compares against it. A test that
        // changes outside_ itself has to take it again, as RasterCacheRefuses does.
        before_ = Snapshot(outside_);
    }
    // Runs after each test of this fixture and of those derived from it, so they all check the
    // outside files without saying so. The comparison has to come before the removal; remove_all
    // deletes links themselves and not what they point to.
    void TearDown() override {
        EXPECT_EQ(Snapshot(outside_), before_) << "a file outside the cache was touched";
        fs::remove_all(base_);
    }

    // The last three folders, from hollowpine-tables down, are the ones whose modes the tests
    // check. The cache folder above them is not checked.
    [[nodiscard]] fs::path Folder() const { return base_ / "cache" / "hollowpine-tables" / "pictures" / "librsvg-test"; }
    [[nodiscard]] RasterCache Cache(std::uintmax_t capacity = RasterCache::DefaultByteCapacity) const {
        return RasterCache(Folder(), capacity, 3);
    }
    // The folders the cache makes, made by a first run.
    void FirstRun() const {
        RasterCache cache = Cache();
        cache.StorePixels(Svg, 8, 8, Pixels(8, 8, 1));
        ASSERT_TRUE(cache.LoadPixels(Svg, 8, 8));
    }

    fs::path base_;
    fs::path outside_;
    std::map<std::string, std::string> before_;
};

TEST_F(RasterCacheAttack, FoldersAndFilesArePrivateWhateverTheUmask) {
    // A mask of 0 takes no bits away, so too wide a mode at creation would show. A mask of 0777
    // takes them all: a file created with 0600 starts as 0600 & ~0777 = 0, so the expected mode
    // has to be set after creation.
    for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0777}}) {
        // Folders left from the previous mask would keep their modes, so they have to be made anew
        // each time.
        fs::remove_all(base_ / "cache");
        const mode_t old = umask(mask);
        {
            RasterCache cache = Cache();
            cache.StorePixels(Svg, 8, 8, Pixels(8, 8, 1));
            cache.StoreSize(Svg, Vector2{4, 3});
        }
        // The mask belongs to the whole process, so it is put back before the checks and before
        // other tests create files.
        umask(old);
        SCOPED_TRACE("umask " + std::to_string(mask));
        EXPECT_EQ(Mode(base_ / "cache" / "hollowpine-tables"), 0700u);
        EXPECT_EQ(Mode(base_ / "cache" / "hollowpine-tables" / "pictures"), 0700u);
        EXPECT_EQ(Mode(Folder()), 0700u);
        int files = 0;
        for (const auto& entry : fs::directory_iterator(Folder())) {
            EXPECT_EQ(Mode(entry.path()), 0600u) << entry.path();
            ++files;
        }
        // One pixels entry and one size entry. The count shows that the loop did look at files,
        // and that no temporary file stayed behind.
        EXPECT_EQ(files, 2);
    }
}

TEST_F(RasterCacheAttack, AFolderOthersCouldReadIsClosedToThem) {
    FirstRun();
    // 0755 lets others read but not write, so the entries can still be the player's own. The
    // folder is therefore tightened and used, unlike the 0770 and 0777 folders that
    // RasterCacheRefuses expects to be refused.
    fs::permissions(Folder(), fs::perms(0755));
    EXPECT_TRUE(Cache().LoadPixels(Svg, 8, 8)) << "the player's own folder, kept";
    EXPECT_EQ(Mode(Folder()), 0700u);
}

// Folders the cache must not use: whatever is done there, it writes, reads and removes
// nothing, says so once, and the game draws without it.
struct RefusedFolder {
    // Becomes the last part of the test's name, so it must be unique within the suite and made of
    // letters and digits.
    const char* name;
    std::function<void(const fs::path& folder, const fs::path& outside)> prepare;
    bool handsOver = false;  // gives a file to another user, which only root can
};

class RasterCacheRefuses : public RasterCacheAttack, public testing::WithParamInterface<RefusedFolder> {};

TEST_P(RasterCacheRefuses, AFolderNotSafelyThePlayers) {
    if (GetParam().handsOver && geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    // Puts a readable entry in place first, so that where a case keeps the folder's contents, the
    // misses below come from the refusal and not from an empty folder.
    FirstRun();
    GetParam().prepare(Folder(), outside_);
    // Some cases add to the outside folder themselves: PicturesFolderIsALink creates librsvg-test
    // there. Without a new snapshot TearDown would blame the cache for it.
    before_ = Snapshot(outside_);
    // Has to exist before the cache does, so that a warning given on construction is counted too.
    Testing::LogRecorder log;
    {
        // Small enough that a trim would empty whatever it took for the cache.
        RasterCache cache = Cache(1);
        EXPECT_FALSE(cache.Usable());
        EXPECT_FALSE(cache.LoadPixels(Svg, 8, 8));
        cache.StorePixels(OtherSvg, 8, 8, Pixels(8, 8, 2));
        cache.StoreSize(OtherSvg, Vector2{4, 3});
        EXPECT_FALSE(cache.LoadPixels(OtherSvg, 8, 8));
        EXPECT_FALSE(cache.HasPixels(Svg, 8, 8));
    }
    // Exactly one warning for the six calls above: a refused folder must not fill the log each
    // time a picture is asked for.
    EXPECT_EQ(log.WarningsContaining("is not used"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Attacks, RasterCacheRefuses,
    testing::Values(
        RefusedFolder{"VersionFolderIsALinkToThePlayersFiles",
                      [](const fs::path& folder, const fs::path& outside) {
                          fs::remove_all(folder);
                          fs::create_directory_symlink(outside, folder);
                      }},
        RefusedFolder{"PicturesFolderIsALink",
                      [](const fs::path& folder, const fs::path& outside) {
                          fs::remove_all(folder.parent_path());
                          // The last folder of the path is a real one here and the link lies one
                          // level above it. Looking at the last folder alone would find nothing
                          // wrong, so the parents have to be checked as well.
                          fs::create_directories(outside / "librsvg-test");
                          fs::create_directory_symlink(outside, folder.parent_path());
                      }},
        RefusedFolder{"VersionFolderOfAnotherUser",
                      [](const fs::path& folder, const fs::path&) { ASSERT_EQ(chown(folder.c_str(), Stranger, Stranger), 0); },
                      true},
        RefusedFolder{"PicturesFolderOthersMayWriteIn",
                      [](const fs::path& folder, const fs::path&) { fs::permissions(folder.parent_path(), fs::perms(0777)); }},
        RefusedFolder{"VersionFolderOthersMayWriteIn",
                      [](const fs::path& folder, const fs::path&) { fs::permissions(folder, fs::perms(0770)); }},
        RefusedFolder{"VersionFolderIsAFile",
                      [](const fs::path& folder, const fs::path&) {
                          fs::remove_all(folder);
                          Write(folder, "a file where a folder belongs");
                      }}),
    [](const testing::TestParamInfo<RefusedFolder>& info) { return info.param.name; });

TEST_F(RasterCacheAttack, LinksPlantedUnderTemporaryNamesAreNotWrittenThrough) {
    FirstRun();
    const fs::path victim = outside_ / "homework.txt";
    // The planted names must belong to the entry stored below, because TemporaryName builds on the
    // entry's name.
    const std::string entry = RasterCache::PixelsEntryName(OtherSvg, 8, 8);
    // The names a run of this process would write first, and the one earlier games used.
    fs::create_symlink(victim, Folder() / (entry + ".part" + std::to_string(getpid())));
    for (unsigned count = 0; count < 3; ++count) fs::create_symlink(victim, Folder() / RasterCache::TemporaryName(entry, count));
    RasterCache cache = Cache();
    // Has to succeed although several temporary names are taken. Had it written through one of the
    // links, homework.txt would differ and TearDown would report it.
    cache.StorePixels(OtherSvg, 8, 8, Pixels(8, 8, 3));
    const auto loaded = cache.LoadPixels(OtherSvg, 8, 8);
    ASSERT_TRUE(loaded) << "stored under a name of its own";
    EXPECT_EQ(*loaded, Pixels(8, 8, 3));
    EXPECT_TRUE(fs::is_symlink(Folder() / RasterCache::TemporaryName(entry, 0))) << "what lay there is left as it was";
}

TEST_F(RasterCacheAttack, AFifoInPlaceOfAnEntryIsAMissThatDoesNotBlock) {
    FirstRun();
    const fs::path pixels = Folder() / RasterCache::PixelsEntryName(Svg, 8, 8);
    const fs::path size = Folder() / RasterCache::EntryName(Svg, "size");
    // mkfifo fails on a name that exists, and FirstRun has stored the pixels. It stored no size,
    // so that name is free.
    fs::remove(pixels);
    ASSERT_EQ(mkfifo(pixels.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(size.c_str(), 0600), 0);
    RasterCache cache = Cache();
    // Opening a FIFO for reading normally waits for a writer, so the reads run on a thread of
    // their own. The async policy matters: a deferred task would never become ready in wait_for.
    // The future is declared after the cache, so it is destroyed, and its thread joined, while the
    // cache still exists.
    auto read = std::async(std::launch::async, [&cache] {
        return !cache.LoadPixels(Svg, 8, 8) && !cache.LoadSize(Svg) && !cache.HasPixels(Svg, 8, 8);
    });
    if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Set the reader free (a writer that comes and goes), so that the test ends.
        for (const fs::path& fifo : {pixels, size}) {
            // A non-blocking open for writing succeeds only while a reader has the FIFO open;
            // otherwise it fails at once and there is nothing to close. Opening and closing gives
            // a waiting reader its end of file.
            const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) close(fd);
        }
        read.wait();
        FAIL() << "reading the cache blocked on a FIFO";
    }
    EXPECT_TRUE(read.get());
    cache.StorePixels(Svg, 8, 8, Pixels(8, 8, 4));
    EXPECT_TRUE(cache.LoadPixels(Svg, 8, 8)) << "drawn again, it takes the FIFO's place";
}

// Entries changed after they were written: each is a miss, so the picture is drawn again.
struct Tampering {
    const char* name;
    // Must spoil both the pixels and the size of Svg and leave the pixels of OtherSvg alone, since
    // the test expects two misses and one hit.
    std::function<void(const fs::path& folder)> change;
    // Marks the case that calls chown, which is skipped unless the tests run as root.
    bool handsOver = false;
};

class RasterCacheTampered : public RasterCacheAttack, public testing::WithParamInterface<Tampering> {};

TEST_P(RasterCacheTampered, EntryIsAMiss) {
    if (GetParam().handsOver && geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    {
        // This object is gone before the files change, and a new one does the reading, so the
        // answers have to come from the changed files.
        RasterCache cache = Cache();
        cache.StorePixels(Svg, 8, 8, Pixels(8, 8, 5));
        cache.StorePixels(OtherSvg, 8, 8, Pixels(8, 8, 6));
        cache.StoreSize(Svg, Vector2{4, 3});
    }
    GetParam().change(Folder());
    RasterCache cache = Cache();
    EXPECT_FALSE(cache.LoadPixels(Svg, 8, 8)) << "changed pixels were taken as they are";
    EXPECT_FALSE(cache.LoadSize(Svg)) << "a changed size was taken as it is";
    EXPECT_TRUE(cache.LoadPixels(OtherSvg, 8, 8)) << "the entries left alone still read";
}

// The byte at offset (from the end when negative) of a file, changed.
void Flip(const fs::path& path, long offset) {
    std::string bytes = Read(path);
    const std::size_t at = offset >= 0 ? static_cast<std::size_t>(offset) : bytes.size() - static_cast<std::size_t>(-offset);
    // Flipping one bit means that the byte differs whatever it was, while the file keeps its
    // length.
    bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
    Write(path, bytes);
}

fs::path PixelsOf(const fs::path& folder, const std::string& svg) { return folder / RasterCache::PixelsEntryName(svg, 8, 8); }
fs::path SizeOf(const fs::path& folder) { return folder / RasterCache::EntryName(Svg, "size"); }

INSTANTIATE_TEST_SUITE_P(
    Attacks, RasterCacheTampered,
    testing::Values(
        Tampering{"PixelsChangedUnderAValidHeader",
                  [](const fs::path& folder) {
                      Flip(PixelsOf(folder, Svg), -3);
                      Flip(SizeOf(folder), -1);
                  }},
        Tampering{"HeaderSizesChanged",
                  [](const fs::path& folder) {
                      Flip(PixelsOf(folder, Svg), 16);
                      Flip(SizeOf(folder), 16);
                  }},
        Tampering{"OtherPictureCopiedUnderItsName",
                  [](const fs::path& folder) {
                      // The copy is a complete entry of the same 8 x 8 size, so length and damage
                      // checks find nothing wrong with it. It can be told apart only by being tied
                      // to the content of the other picture.
                      fs::copy_file(PixelsOf(folder, OtherSvg), PixelsOf(folder, Svg), fs::copy_options::overwrite_existing);
                      Write(SizeOf(folder), Read(PixelsOf(folder, OtherSvg)));
                  }},
        Tampering{"RawPixelsWithTheOldHeader",
                  [](const fs::path& folder) {
                      // Built by hand: 8 bytes of text, two 32-bit sizes (8 bytes) and 64 words
                      // (256 bytes), 272 bytes in all.
                      std::string entry = "hpraster";
                      const std::uint32_t size[2] = {8, 8};
                      entry.append(reinterpret_cast<const char*>(size), sizeof size);
                      const auto words = Pixels(8, 8, 7);
                      entry.append(reinterpret_cast<const char*>(words.data()), words.size() * 4);
                      Write(PixelsOf(folder, Svg), entry);
                      // A size so small the scenery drawn at it vanishes.
                      Write(SizeOf(folder), "0.0001 0.0001\n");
                  }},
        Tampering{"EntriesOfAnotherUser",
                  [](const fs::path& folder) {
                      ASSERT_EQ(chown(PixelsOf(folder, Svg).c_str(), Stranger, Stranger), 0);
                      ASSERT_EQ(chown(SizeOf(folder).c_str(), Stranger, Stranger), 0);
                  },
                  true},
        Tampering{"EntriesOthersMayWrite",
                  [](const fs::path& folder) {
                      fs::permissions(PixelsOf(folder, Svg), fs::perms(0666));
                      fs::permissions(SizeOf(folder), fs::perms(0666));
                  }},
        Tampering{"EntriesAreLinksToCopiesOutside",
                  [](const fs::path& folder) {
                      // The bytes, owner and mode stay as the cache wrote them, so being a link is
                      // the one thing that makes these entries a miss.
                      for (const fs::path& entry : {PixelsOf(folder, Svg), SizeOf(folder)}) {
                          const fs::path copy = folder.parent_path() / (entry.filename().string() + ".copy");
                          // The rename comes first because the link needs the entry's name to be
                          // free.
                          fs::rename(entry, copy);
                          fs::create_symlink(copy, entry);
                      }
                  }}),
    [](const testing::TestParamInfo<Tampering>& info) { return info.param.name; });

TEST_F(RasterCacheAttack, TheTrimRemovesOnlyFilesWithItsOwnNames) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    FirstRun();
    const fs::path folder = Folder();
    // Five things the trim has to leave: a file with another name and, under names the cache would
    // use, a link to a file, a link to a folder, a folder and another user's file. The sizes 9 to
    // 12 merely keep the names apart.
    Write(folder / "notes.txt", "the player's note");
    fs::create_symlink(outside_ / "photo.png", folder / RasterCache::PixelsEntryName(OtherSvg, 9, 9));
    fs::create_symlink(outside_, folder / RasterCache::PixelsEntryName(OtherSvg, 10, 10));
    fs::create_directory(folder / RasterCache::PixelsEntryName(OtherSvg, 11, 11));
    const fs::path foreign = folder / RasterCache::PixelsEntryName(OtherSvg, 12, 12);
    Write(foreign, "someone else's");
    ASSERT_EQ(chown(foreign.c_str(), Stranger, Stranger), 0);
    {
        // A capacity of one byte: a trim of everything it may remove.
        RasterCache cache = Cache(1);
        // Storing is what sets off the trim, in an object that did not write the entries already
        // there.
        cache.StoreSize(OtherSvg, Vector2{1, 1});
    }
    EXPECT_FALSE(fs::exists(folder / RasterCache::PixelsEntryName(Svg, 8, 8))) << "its own entry went";
    EXPECT_TRUE(fs::exists(folder / "notes.txt"));
    // is_symlink looks at the link itself. Whether the trim reached through it to photo.png or the
    // outside folder is left to TearDown's comparison.
    EXPECT_TRUE(fs::is_symlink(folder / RasterCache::PixelsEntryName(OtherSvg, 9, 9)));
    EXPECT_TRUE(fs::is_symlink(folder / RasterCache::PixelsEntryName(OtherSvg, 10, 10)));
    EXPECT_TRUE(fs::is_directory(folder / RasterCache::PixelsEntryName(OtherSvg, 11, 11)));
    EXPECT_TRUE(fs::exists(foreign));
}

TEST(RasterCacheNames, AreRecognisedOnlyInTheFormsItMakes) {
    const std::string entry = RasterCache::PixelsEntryName(Svg, 20, 10);
    EXPECT_TRUE(RasterCache::IsOwnName(entry));
    EXPECT_TRUE(RasterCache::IsOwnName(RasterCache::EntryName(Svg, "size")));
    EXPECT_TRUE(RasterCache::IsOwnName(RasterCache::TemporaryName(entry, 4)));
    EXPECT_TRUE(RasterCache::IsOwnName(RasterCache::EntryName(Svg, "20x10.argb"))) << "an earlier game's";
    // Near misses, each of which a looser match would let through: an added ending, a lost first
    // character, ".part" with no number, a number and dash with nothing after them, a path in
    // front, and a name cut at 40 characters. The whole name has to fit, not just its beginning.
    for (const std::string& other : {std::string("notes.txt"), entry + ".bak", entry.substr(1), entry + ".part",
                                     entry + ".part12-", "../" + entry, entry.substr(0, 40) + "x-size"}) {
        EXPECT_FALSE(RasterCache::IsOwnName(other)) << other;
    }
}

} // namespace
} // namespace Engine
