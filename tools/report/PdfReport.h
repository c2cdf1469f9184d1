#pragma once
// Draws a report document on two A4 pages of a PDF with cairo; Pango shapes the texts of
// every script (Arabic joining, Thai marks, the Han forms of the language) and falls back
// through the given fonts.
#include "tools/report/ReportDocument.h"

#include <string>

namespace Hollowpine::Tools::Report {

// Writes the PDF to `path` (created or overwritten). False, with the reason, when cairo
// could not write it.
[[nodiscard]] bool WritePdf(const ReportDocument& document, const std::string& path, std::string* error);

} // namespace Hollowpine::Tools::Report
