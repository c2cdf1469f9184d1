#pragma once
// espeak-ng for the tests that ask it how a text is said: started once per test program
// and left running, since espeak-ng 1.51 hangs when it is started again after it ended.
#include <espeak-ng/speak_lib.h>

#include <string>

namespace Hollowpine::Tools::Voices {

// Whether espeak-ng runs (its data is installed).
inline bool StartEspeak() {
    static const bool started = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) > 0;
    return started;
}

// The phonemes of a text in the voice set last, as IPA, the clauses joined by spaces.
inline std::string Phonemes(const std::string& text) {
    std::string said;
    const void* at = text.c_str();
    while (at) {
        const char* phonemes = espeak_TextToPhonemes(&at, espeakCHARS_UTF8, espeakPHONEMES_IPA);
        if (!phonemes) continue;
        if (!said.empty() && *phonemes) said += " ";
        said += phonemes;
    }
    return said;
}

} // namespace Hollowpine::Tools::Voices
