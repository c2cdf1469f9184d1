// The game's report printer: reads a report document (JSON) on its standard input and
// writes it as a PDF to the path given as its one argument. The file appears only
// complete: the pages are written to a temporary file beside it, which then replaces it.
// It runs as its own program so that cairo and Pango never load into the game.
#include "tools/report/PdfReport.h"
#include "tools/report/ReportDocument.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: hollowpine-tables-report OUTPUT.pdf < report.json\n";
        return 2;
    }
    const std::filesystem::path target(argv[1]);
    const std::string request((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    std::string error;
    const auto document = Hollowpine::Tools::Report::ReportDocument::FromJson(request, &error);
    if (!document) {
        std::cerr << "hollowpine-tables-report: " << error << "\n";
        return 1;
    }
    std::filesystem::path partial = target;
    partial += ".partial-" + std::to_string(getpid());
    if (!Hollowpine::Tools::Report::WritePdf(*document, partial.string(), &error)) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        std::cerr << "hollowpine-tables-report: cannot write " << target.string() << ": " << error << "\n";
        return 1;
    }
    std::error_code renamed;
    std::filesystem::rename(partial, target, renamed);
    if (renamed) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        std::cerr << "hollowpine-tables-report: cannot replace " << target.string() << ": " << renamed.message() << "\n";
        return 1;
    }
    return 0;
}
