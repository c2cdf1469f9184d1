#pragma once
// espeak-ng for the tests that ask it how a text is said: started once per test program
// and left running, since espeak-ng 1.51 hangs when it is started again after it ended.
#include <espeak-ng/speak_lib.h>

namespace Hollowpine::Tools::Voices {

// Whether espeak-ng runs (its data is installed).
inline bool StartEspeak() {
    static const bool started = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) > 0;
    return started;
}

} // namespace Hollowpine::Tools::Voices
