#pragma once
// Makes every crash report the crash reporter sends by itself carry the recent log lines.
namespace Hollowpine::Multiplication::Diagnostics {

class EnableErrorAttachments {
public:
    // Run once, right after the first scene has loaded.
    static void InitializeOnLoad();
};

} // namespace Hollowpine::Multiplication::Diagnostics
