#pragma once
// SDL_mixer, opened while the program runs rather than linked to it: with its
// decoders it brings a dozen libraries of its own (MIDI, MOD, Opus, JACK, GLib
// among them), and the program does not wait for them to be loaded before its
// window opens. The sound device's worker opens it; the few functions the
// sound backend calls are kept in a table.

#include <SDL_mixer.h>

#include <string>

namespace qe {

struct MixerLibrary {
    decltype(&Mix_Init) init;
    decltype(&Mix_Quit) quit;
    decltype(&Mix_OpenAudioDevice) openAudioDevice;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_Volume) volume;
    decltype(&Mix_ChannelFinished) channelFinished;
    decltype(&Mix_HookMusicFinished) hookMusicFinished;
    decltype(&Mix_PlayChannelTimed) playChannelTimed;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_Playing) playing;
    decltype(&Mix_LoadMUS) loadMusic;
    decltype(&Mix_FreeMusic) freeMusic;
    decltype(&Mix_PlayMusic) playMusic;
    decltype(&Mix_FadeInMusicPos) fadeInMusicPos;
    decltype(&Mix_VolumeMusic) volumeMusic;
    decltype(&Mix_HaltMusic) haltMusic;
    decltype(&Mix_PlayingMusic) playingMusic;
    decltype(&Mix_GetMusicPosition) getMusicPosition;
};

// The name the system knows SDL_mixer 2 by.
inline constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

// Opens the library of that name (once; it then stays for the whole run) and
// finds its functions. Null when it cannot be opened or lacks one of them;
// `why` then says what happened. Safe from any thread.
const MixerLibrary* openMixerLibrary(const std::string& name, std::string& why);

}  // namespace qe
