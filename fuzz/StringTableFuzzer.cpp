// Feeds arbitrary bytes to the reader of the string tables as one language's PO file.
// The reader never throws for what a file holds; what it gives stays within its limits
// (no file larger than a table may be, no entry longer than an entry may be), and every
// entry it gives can be looked up, as a text and as a plural, without a throw.
#include "Engine/Core/Log.h"
#include "Engine/Localization/Locale.h"
#include "Engine/Localization/PoFile.h"
#include "Engine/Localization/StringDatabase.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The reader takes a path, so each input is written to a folder of this process.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        Engine::Log::SetConsoleEnabled(false);
        const auto path = std::filesystem::temp_directory_path() / ("hollowpine-fuzz-strings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = Folder() / "de.po";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const auto file = Engine::PoFile::Read(path.string());
    if (size > Engine::PoFile::MaximumFileBytes && file.Parsed()) std::abort();
    for (const auto& entry : file.Entries()) {
        if (entry.source.size() > Engine::PoFile::MaximumEntryBytes) std::abort();
        for (const auto& form : entry.translations)
            if (form.size() > Engine::PoFile::MaximumEntryBytes) std::abort();
    }
    (void)file.PluralFormCount();
    (void)file.HeaderField("Plural-Forms");

    Engine::StringDatabase strings(Folder().string());
    const Engine::Locale german("de");
    for (const auto& entry : file.Entries()) {
        const auto dot = entry.context.find('.');
        if (dot == std::string::npos) continue;
        const auto table = entry.context.substr(0, dot);
        const auto key = entry.context.substr(dot + 1);
        (void)strings.GetString(german, table, key, {"x", "y", "z"});
        (void)strings.GetPluralString(german, table, key, static_cast<std::int64_t>(size % 1000));
    }
    return 0;
}
