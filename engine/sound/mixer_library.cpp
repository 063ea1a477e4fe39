/*
 * Binds SDL_mixer at run time: a shared library is opened by name and its functions are looked up
 * into a table of pointers. A table enters the per-name cache only when every lookup succeeded, so
 * callers get a complete table or null with a reason. One mutex covers both the cache and the
 * loading.
 */
#include "engine/sound/mixer_library.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>

namespace qe {

namespace {

// F is deduced from the table's field, which gives the looked-up address its type. Only the first
// absent symbol is kept: without Mix_Quit and Mix_Volume, `missing` ends as "Mix_Quit".
template <typename F>
bool find(void* lib, const char* symbol, F& to, std::string& missing) {
    to = reinterpret_cast<F>(dlsym(lib, symbol));
    if (!to && missing.empty()) missing = symbol;
    return to != nullptr;
}

}  // namespace

// The cache owns the result and drops no entry, so the pointer stays valid while the program runs;
// `why` is written only on failure.
const MixerLibrary* openMixerLibrary(const std::string& name, std::string& why) {
    static std::mutex lock;
    // Each library opened stays open: its threads and hooks may outlive any
    // one backend, and the loader keeps one copy however often it is asked.
    static std::map<std::string, std::unique_ptr<MixerLibrary>> opened;
    const std::lock_guard<std::mutex> hold(lock);
    if (auto it = opened.find(name); it != opened.end()) return it->second.get();

    // RTLD_NOW makes unresolved functions fail here, not at a first call in mid-play.
    void* lib = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        // dlerror() clears its message when read, so it is called once and kept.
        const char* err = dlerror();
        why = err ? err : name + " cannot be opened";
        return nullptr;
    }
    auto t = std::make_unique<MixerLibrary>();
    std::string missing;
    find(lib, "Mix_Init", t->init, missing);
    find(lib, "Mix_Quit", t->quit, missing);
    find(lib, "Mix_OpenAudioDevice", t->openAudioDevice, missing);
    find(lib, "Mix_CloseAudio", t->closeAudio, missing);
    find(lib, "Mix_AllocateChannels", t->allocateChannels, missing);
    find(lib, "Mix_Volume", t->volume, missing);
    find(lib, "Mix_ChannelFinished", t->channelFinished, missing);
    find(lib, "Mix_HookMusicFinished", t->hookMusicFinished, missing);
    find(lib, "Mix_PlayChannelTimed", t->playChannelTimed, missing);
    find(lib, "Mix_HaltChannel", t->haltChannel, missing);
    find(lib, "Mix_Playing", t->playing, missing);
    find(lib, "Mix_LoadMUS", t->loadMusic, missing);
    find(lib, "Mix_FreeMusic", t->freeMusic, missing);
    find(lib, "Mix_PlayMusic", t->playMusic, missing);
    find(lib, "Mix_FadeInMusicPos", t->fadeInMusicPos, missing);
    find(lib, "Mix_VolumeMusic", t->volumeMusic, missing);
    find(lib, "Mix_HaltMusic", t->haltMusic, missing);
    find(lib, "Mix_PlayingMusic", t->playingMusic, missing);
    find(lib, "Mix_GetMusicPosition", t->getMusicPosition, missing);
    if (!missing.empty()) {
        why = name + " has no " + missing;
        // Nothing was cached, so a later call with this name tries afresh.
        dlclose(lib);
        return nullptr;
    }
    return (opened[name] = std::move(t)).get();
}

}  // namespace qe
