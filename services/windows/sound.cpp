#include "services/windows/sound.h"

#include <windows.h>

#include <mmsystem.h>

namespace vantrel {

void WindowsSound::play(std::string_view, std::span<const unsigned char> wave) {
    // The bytes are the program's own and outlive the sound, as an asynchronous play needs.
    PlaySoundW(reinterpret_cast<LPCWSTR>(wave.data()), nullptr,
               SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}

} // namespace vantrel
