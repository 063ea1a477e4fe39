#include "engine/sound/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "engine/platform/language.h"
#include "engine/platform/sdl_worker.h"
#include "engine/sound/sound_length.h"

namespace qe {

namespace {

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card ALSA prints a page of errors of its own before SDL
// gives up on it; we say what happened in one line instead.
void quietAlsa() {
    void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!lib) lib = dlopen("libasound.so.2", RTLD_LAZY);
    if (!lib) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"));
    if (set) set(ignoreAlsaMessage);
}

constexpr Uint16 kFormat = AUDIO_S16SYS;
constexpr int kChannels = 2;
constexpr Uint32 kFrameBytes = SDL_AUDIO_BITSIZE(kFormat) / 8 * kChannels;

// A sound ending on the mixing thread wakes the frame loop, which may then
// close the device.
Uint32 g_wakeEvent = 0;
std::atomic<bool> g_wakeOnEnd{false};

void wakeTheLoop(Uint32 wake) {
    if (wake == 0 || wake == static_cast<Uint32>(-1)) return;
    SDL_Event e{};
    e.type = wake;
    SDL_PushEvent(&e);
}
void soundEnded() {
    if (g_wakeOnEnd) wakeTheLoop(g_wakeEvent);
}
void channelEnded(int) {
    soundEnded();
}

bool isOggFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    return in.read(magic, 4) && std::memcmp(magic, "OggS", 4) == 0;
}

}  // namespace

// An effect held whole, in the device's format, or the file of the music.
struct MixerAudio::Clip {
    Mix_Chunk chunk{};
    std::unique_ptr<Uint8, void (*)(void*)> bytes{nullptr, SDL_free};
    std::string musicPath;  // streamed instead, when not empty
    double seconds = 0;
};

// The device being opened, or closed and perhaps opened again, on a worker
// thread: what it found, handed over once `done` is set.
struct MixerAudio::Opening {
    std::thread worker;
    std::atomic<bool> done{false};
    bool opened = false;  // the device is open
    bool triedToOpen = false;
    bool initialised = false;  // SDL's audio subsystem is up
    std::string why;           // else, why not

    explicit Opening(bool open) : open_(open) {}

    // Asks the worker to open the device after all; false once it has
    // decided.
    bool ask() {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (decided_) return false;
        open_ = true;
        return true;
    }

    // On the worker: the device opened, if asked for by then.
    void openAsAsked() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            decided_ = true;
            if (!open_) return;
        }
        triedToOpen = true;
        opened = Mix_OpenAudioDevice(kRate, kFormat, kChannels, kBuffer, nullptr, 0) == 0;
        if (!opened) why = Mix_GetError();
    }

private:
    std::mutex mutex_;
    bool open_;
    bool decided_ = false;
};

MixerAudio::MixerAudio(const Clock& clock) : clock_(clock) {}

void MixerAudio::hookMixer() {
    Mix_Init(MIX_INIT_OGG);
    if (g_wakeEvent == 0) g_wakeEvent = SDL_RegisterEvents(1);
    Mix_ChannelFinished(channelEnded);
    Mix_HookMusicFinished(soundEnded);
    g_wakeOnEnd = true;
}

std::unique_ptr<MixerAudio> MixerAudio::open(const Clock& clock) {
    quietAlsa();
    std::unique_ptr<MixerAudio> a(new MixerAudio(clock));
    a->started_ = true;
    if (!a->openDevice()) return nullptr;
    a->hookMixer();
    return a;
}

std::unique_ptr<MixerAudio> MixerAudio::start(const Clock& clock) {
    std::unique_ptr<MixerAudio> a(new MixerAudio(clock));
    if (g_wakeEvent == 0) g_wakeEvent = SDL_RegisterEvents(1);
    auto opening = std::make_unique<Opening>(true);
    Opening& o = *opening;
    const Uint32 wake = g_wakeEvent;
    try {
        o.worker = std::thread([&o, wake] {
            const SdlWorkerScope sdl;
            quietAlsa();
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
                o.initialised = true;
                o.openAsAsked();
                if (!o.opened) {
                    // Letting go of ALSA waits for its device watcher, which
                    // sleeps a tenth of a second at a time: here, not in the
                    // frame loop.
                    SDL_QuitSubSystem(SDL_INIT_AUDIO);
                    o.initialised = false;
                }
            } else {
                o.why = SDL_GetError();
            }
            o.done = true;
            wakeTheLoop(wake);
        });
    } catch (const std::system_error&) {
        // No thread to spare: opened here and now.
        return open(clock);
    }
    a->opening_ = std::move(opening);
    return a;
}

bool MixerAudio::openingDone() const {
    return opening_ && opening_->done;
}

void MixerAudio::takeOverDevice() {
    if (!opening_ || !opening_->done) return;
    if (opening_->worker.joinable()) opening_->worker.join();
    const std::unique_ptr<Opening> o = std::move(opening_);
    if (started_) {
        // Closed, and opened again if it was asked to.
        if (o->opened)
            deviceOpened();
        else if (o->triedToOpen)
            deviceFailed(o->why);
        return;
    }
    started_ = true;
    audioInit_ = o->initialised;
    // The music starts from where it was when it was asked for: the wait for
    // the device does not count.
    musicHeld_ = true;
    bool opened = o->opened;
    if (opened)
        deviceOpened();
    else
        opened = openDummy(o->why);
    musicHeld_ = false;
    musicAt_ = clock_.now();
    if (opened) hookMixer();
}

bool MixerAudio::openDevice() {
    if (opening_ && started_) {
        // Still closing: it opens again afterwards. Meanwhile everything
        // plays on the clock, and effects just started are taken up then.
        if (opening_->ask()) return false;
        opening_->worker.join();  // already opening, or about to end
        takeOverDevice();
        if (open_) return true;
    }
    if (failed_ || opening_ || !started_) return false;
    bool opened = audioInit_ || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (opened) {
        audioInit_ = true;
        // No format changes allowed: SDL converts for the hardware if it must,
        // and the held sounds always match the mixer.
        opened = Mix_OpenAudioDevice(kRate, kFormat, kChannels, kBuffer, nullptr, 0) == 0;
    }
    if (!opened) return deviceFailed(Mix_GetError());
    deviceOpened();
    return true;
}

bool MixerAudio::deviceFailed(const std::string& why) {
    if (dummy_) {
        failed_ = true;
        return false;
    }
    return openDummy(why);
}

bool MixerAudio::openDummy(const std::string& why) {
    std::fprintf(stderr, "quorrin: %s\n",
                 // TRANSLATORS: {1} says why.
                 qe::fill(qe::tr("no sound device ({1}); playing silently"), {why}).c_str());
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioInit_ = false;
    // Above SDL_AUDIODRIVER too: a driver named there has just failed.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    dummy_ = true;
    return openDevice();
}

void MixerAudio::deviceOpened() {
    const char* drv = SDL_GetCurrentAudioDriver();
    if (drv && std::string(drv) == "dummy") dummy_ = true;
    open_ = true;
    quietSince_ = kNever;
    allocated_ = Mix_AllocateChannels(std::max(32, static_cast<int>(chans_.size())));
    for (size_t i = 0; i < chans_.size(); ++i)
        if (static_cast<int>(i) != musicChannel_) Mix_Volume(static_cast<int>(i), chans_[i].volume);
    // Effects started while the device was away, if only just, from where
    // they would be by now.
    const Time now = clock_.now();
    for (size_t i = 0; i < chans_.size(); ++i) {
        Chan& c = chans_[i];
        if (static_cast<int>(i) == musicChannel_ || !c.active || !c.onClock || c.volume == 0 ||
            isMusic(c.sound) || now - c.started > kTakenUpLate)
            continue;
        Mix_Chunk* chunk = &clips_[static_cast<size_t>(c.sound)]->chunk;
        const auto late = static_cast<Uint32>(toSeconds(now - c.started) * kRate) * kFrameBytes;
        c.rest.reset();
        if (!c.loop && late > 0) {  // a loop starts from its beginning
            if (late >= chunk->alen) continue;
            auto rest = std::make_shared<Mix_Chunk>(*chunk);
            rest->abuf += late;
            rest->alen -= late;
            chunk = rest.get();
            c.rest = std::move(rest);
        }
        c.onClock = false;
        Mix_PlayChannelTimed(static_cast<int>(i), chunk, c.loop ? -1 : 0, -1);
    }
    // The music goes on from where it would be by now.
    if (Chan* m = chan(musicChannel_); m && m->active && m->onClock) {
        if (const double at = musicSecondsAt(now); m->loop || at < length(m->sound))
            startMusic(at);
        else
            m->active = false;
    }
}

void MixerAudio::closeDevice(bool reopen) {
    if (!open_) return;
    g_wakeOnEnd = false;
    // What plays now goes on on the clock.
    for (size_t i = 0; i < chans_.size(); ++i) {
        Chan& c = chans_[i];
        if (!c.active || c.onClock) continue;
        if (static_cast<int>(i) == musicChannel_) {
            if (Mix_PlayingMusic()) {
                musicPos_ = musicSeconds();
                musicAt_ = clock_.now();
                c.onClock = true;
            } else {
                c.active = false;
            }
        } else if (Mix_Playing(static_cast<int>(i))) {
            c.onClock = true;
        } else {
            c.active = false;
        }
    }
    freeMusic();
    Mix_HaltChannel(-1);
    open_ = false;
    g_wakeOnEnd = true;
    // SDL lets its mixing thread play out two buffers before the device
    // goes: that wait is a worker's, not the frame loop's. The frame loop
    // makes no call into SDL_mixer until it is done.
    auto closing = std::make_unique<Opening>(reopen);
    Opening& o = *closing;
    o.initialised = audioInit_;
    try {
        o.worker = std::thread([&o, wake = g_wakeEvent] {
            const SdlWorkerScope sdl;
            Mix_CloseAudio();
            o.openAsAsked();
            o.done = true;
            wakeTheLoop(wake);
        });
    } catch (const std::system_error&) {
        Mix_CloseAudio();  // no thread to spare: here and now
        if (reopen) openDevice();
        return;
    }
    opening_ = std::move(closing);
}

MixerAudio::~MixerAudio() {
    g_wakeOnEnd = false;
    if (opening_) {
        // Still opening or closing: wait for it, then close what it opened.
        opening_->worker.join();
        started_ = true;
        open_ = opening_->opened;
        audioInit_ = opening_->initialised;
    }
    if (started_) {
        if (open_) {
            freeMusic();
            Mix_HaltChannel(-1);
            Mix_CloseAudio();
        }
        Mix_ChannelFinished(nullptr);
        Mix_HookMusicFinished(nullptr);
    }
    clips_.clear();
    if (started_) Mix_Quit();
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudio::load(const std::string& path) {
    if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
    auto clip = std::make_unique<Clip>();
    std::string why;
    if (isOggFile(path)) {
        // Streamed when played; its length comes from the file's last page.
        if (std::optional<double> len = soundFileSeconds(path)) {
            clip->musicPath = path;
            clip->seconds = *len;
        } else {
            why = "not a readable Ogg Vorbis file";
        }
    } else {
        SDL_AudioSpec stored;
        Uint8* buf = nullptr;
        Uint32 bytes = 0;
        SDL_AudioCVT cvt;
        if (!SDL_LoadWAV(path.c_str(), &stored, &buf, &bytes)) {
            why = SDL_GetError();
        } else if (SDL_BuildAudioCVT(&cvt, stored.format, stored.channels, stored.freq, kFormat,
                                     kChannels, kRate) < 0) {
            why = SDL_GetError();
            SDL_FreeWAV(buf);
        } else {
            // Converted once, here, to the device's format (a copy when it
            // is stored that way already).
            cvt.len = static_cast<int>(bytes);
            auto* work = static_cast<Uint8*>(
                SDL_malloc(static_cast<size_t>(cvt.len) * static_cast<size_t>(cvt.len_mult)));
            if (!work) {
                why = "out of memory";
            } else {
                std::memcpy(work, buf, bytes);
                cvt.buf = work;
                if (cvt.needed) SDL_ConvertAudio(&cvt);
                clip->bytes.reset(work);
                clip->chunk.abuf = work;
                clip->chunk.alen = cvt.needed ? static_cast<Uint32>(cvt.len_cvt) : bytes;
                clip->chunk.volume = MIX_MAX_VOLUME;
                clip->seconds = static_cast<double>(clip->chunk.alen) / kFrameBytes / kRate;
            }
            SDL_FreeWAV(buf);
        }
    }
    if (!why.empty()) {
        std::fprintf(stderr, "quorrin: %s\n",
                     // TRANSLATORS: {1} is a sound's file, {2} says why.
                     qe::fill(qe::tr("cannot load sound {1}: {2}"), {path, why}).c_str());
        byPath_[path] = -1;
        return -1;
    }
    clips_.push_back(std::move(clip));
    int id = static_cast<int>(clips_.size()) - 1;
    byPath_[path] = id;
    return id;
}

double MixerAudio::length(int sound) const {
    if (sound < 0 || sound >= static_cast<int>(clips_.size())) return 0;
    return clips_[static_cast<size_t>(sound)]->seconds;
}

bool MixerAudio::isMusic(int sound) const {
    return sound >= 0 && sound < static_cast<int>(clips_.size()) &&
           !clips_[static_cast<size_t>(sound)]->musicPath.empty();
}

MixerAudio::Chan* MixerAudio::chan(int channel) {
    return channel >= 0 && channel < static_cast<int>(chans_.size())
               ? &chans_[static_cast<size_t>(channel)]
               : nullptr;
}

const MixerAudio::Chan* MixerAudio::chan(int channel) const {
    return channel >= 0 && channel < static_cast<int>(chans_.size())
               ? &chans_[static_cast<size_t>(channel)]
               : nullptr;
}

int MixerAudio::newChannel() {
    // Screens come and go with their sound nodes: reuse a quiet channel first.
    for (size_t i = 0; i < released_.size(); ++i) {
        int c = released_[i];
        if (isPlaying(c)) continue;
        released_.erase(released_.begin() + static_cast<long>(i));
        chans_[static_cast<size_t>(c)] = Chan{};
        setVolumeDb(c, 0);
        return c;
    }
    chans_.push_back({});
    int c = static_cast<int>(chans_.size()) - 1;
    if (open_) {
        if (c >= allocated_) allocated_ = Mix_AllocateChannels(std::max(32, allocated_ * 2));
        if (c >= allocated_) {
            chans_.pop_back();
            return -1;
        }
    }
    setVolumeDb(c, 0);
    return c;
}

void MixerAudio::releaseChannel(int channel) {
    Chan* c = chan(channel);
    if (!c) return;
    if (c->loop) stop(channel);
    c->loop = false;
    released_.push_back(channel);
}

void MixerAudio::startMusic(double from) {
    Chan& m = chans_[static_cast<size_t>(musicChannel_)];
    if (musicSound_ != m.sound) {
        freeMusic();
        const std::string& path = clips_[static_cast<size_t>(m.sound)]->musicPath;
        std::ifstream in(path, std::ios::binary);
        musicBytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        SDL_RWops* rw =
            musicBytes_.empty()
                ? nullptr
                : SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size()));
        music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!music_) {
            std::fprintf(stderr, "quorrin: %s\n",
                         // TRANSLATORS: {1} is the music's file, {2} says why.
                         qe::fill(qe::tr("cannot play music {1}: {2}"),
                                  {path, musicBytes_.empty() ? qe::tr("the file cannot be read")
                                                             : Mix_GetError()})
                             .c_str());
            musicBytes_.clear();
            m.active = false;
            return;
        }
        musicSound_ = m.sound;
    }
    m.onClock = false;
    Mix_VolumeMusic(m.volume);
    auto* music = static_cast<Mix_Music*>(music_);
    // Taken up in the middle, it fades in rather than jumping in.
    if (from > 0)
        Mix_FadeInMusicPos(music, m.loop ? -1 : 1, kMusicFadeInMs, from);
    else
        Mix_PlayMusic(music, m.loop ? -1 : 1);
}

double MixerAudio::musicSeconds() const {
    return musicSecondsAt(clock_.now());
}

double MixerAudio::musicSecondsAt(Time now) const {
    const Chan* m = chan(musicChannel_);
    if (!m || !m->active) return 0;
    if (!m->onClock)
        return open_ && music_
                   ? std::max(0.0, Mix_GetMusicPosition(static_cast<Mix_Music*>(music_)))
                   : 0;
    if (musicHeld_) return musicPos_;
    double at = musicPos_ + toSeconds(now - musicAt_);
    const double len = length(m->sound);
    if (m->loop && len > 0) at = std::fmod(at, len);
    return at;
}

void MixerAudio::freeMusic() {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(static_cast<Mix_Music*>(music_));
    music_ = nullptr;
    musicBytes_.clear();
    musicBytes_.shrink_to_fit();
    musicSound_ = -1;
}

void MixerAudio::play(int channel, int sound, bool loop) {
    Chan* c = chan(channel);
    if (!c || sound < 0 || sound >= static_cast<int>(clips_.size())) return;
    c->sound = sound;
    c->loop = loop;
    c->active = true;
    c->started = clock_.now();
    c->onClock = false;
    if (isMusic(sound)) {
        // One music stream: starting another takes it over.
        if (musicChannel_ >= 0 && musicChannel_ != channel)
            chans_[static_cast<size_t>(musicChannel_)].active = false;
        musicChannel_ = channel;
    }
    if (!open_ && audible(channel)) openDevice();
    if (isMusic(sound)) {
        if (open_) {
            startMusic(0);
        } else {
            c->onClock = true;
            musicPos_ = 0;
            musicAt_ = c->started;
        }
        return;
    }
    if (open_) {
        Mix_PlayChannelTimed(channel, &clips_[static_cast<size_t>(sound)]->chunk, loop ? -1 : 0,
                             -1);
        c->rest.reset();  // what was taken up late is no longer played
    } else {
        c->onClock = true;
    }
}

void MixerAudio::stop(int channel) {
    Chan* c = chan(channel);
    if (!c) return;
    bool wasOnClock = c->onClock;
    c->active = false;
    c->onClock = false;
    if (!open_ || wasOnClock) return;
    if (channel == musicChannel_)
        Mix_HaltMusic();
    else
        Mix_HaltChannel(channel);
}

bool MixerAudio::isPlaying(int channel) const {
    const Chan* c = chan(channel);
    if (!c || !c->active) return false;
    if (c->onClock) return c->loop || clock_.now() < c->started + seconds(length(c->sound));
    if (!open_) return false;
    if (channel == musicChannel_) return Mix_PlayingMusic() != 0;
    return Mix_Playing(channel) != 0;
}

void MixerAudio::setVolumeDb(int channel, float db) {
    Chan* c = chan(channel);
    if (!c) return;
    c->db = db;
    float gain = dbToGain(db - 6.f);
    c->volume = std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
    // Music that comes back while the device is closed opens it again, and
    // goes on from where it is by now.
    if (channel == musicChannel_ && !open_ && audible(channel) && isPlaying(channel)) openDevice();
    if (!open_) return;
    if (channel == musicChannel_)
        Mix_VolumeMusic(c->volume);
    else
        Mix_Volume(channel, c->volume);
}

bool MixerAudio::audible(int channel) const {
    const Chan* c = chan(channel);
    return c && c->volume > 0;
}

bool MixerAudio::effectsAudible() const {
    if (!open_) return false;
    for (size_t i = 0; i < chans_.size(); ++i) {
        const Chan& c = chans_[i];
        if (static_cast<int>(i) == musicChannel_ || !c.active || c.onClock || c.volume == 0)
            continue;
        if (Mix_Playing(static_cast<int>(i)) != 0) return true;
    }
    return false;
}

bool MixerAudio::musicHeard() const {
    const Chan* m = chan(musicChannel_);
    return open_ && m && m->active && !m->onClock && m->volume > 0 && Mix_PlayingMusic() != 0;
}

void MixerAudio::update() {
    takeOverDevice();
    if (!open_) return;
    if (effectsAudible() || musicHeard()) {
        quietSince_ = kNever;
        return;
    }
    Time now = clock_.now();
    if (quietSince_ == kNever) quietSince_ = now;
    if (now - quietSince_ >= kQuietBeforeClosing) closeDevice();
}

Time MixerAudio::nextCheck() const {
    if (!open_ || quietSince_ == kNever) return kNever;
    return quietSince_ + kQuietBeforeClosing;
}

}  // namespace qe
