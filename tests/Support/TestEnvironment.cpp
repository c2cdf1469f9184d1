// Linked into every test program. The tests never need a display or a sound card, and
// they keep their files in the build folder; values already set in the environment win.
#include <cstdlib>

namespace {

const bool environmentReady = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("HP_TEST_DATA", HP_TEST_DATA_DIR, 0);
    setenv("XDG_CACHE_HOME", HP_TEST_DATA_DIR "/cache", 0);
    return true;
}();

} // namespace

// fontconfig keeps its configuration and caches until the process ends, and libgettextpo
// does not free the msgctxt of what it reads; the leak checker of the sanitizer builds is
// told so (the same list as tests/lsan.supp for the game).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libgettextpo.so\n"; }
