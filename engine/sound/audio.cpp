#include "engine/sound/audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "engine/platform/sdl_worker.h"
#include "engine/scene/services.h"
#include "engine/scene/template.h"
#include "engine/sound/mixer_library.h"
#include "engine/sound/pcm_stream.h"
#include "engine/sound/sound_length.h"
#include "engine/sound/wav_layout.h"

namespace qe {

float dbToGain(float db) {
    return db <= -80.f ? 0.f : std::pow(10.f, db / 20.f);
}

// ---- SilentAudio -----------------------------------------------------------------

int SilentAudio::load(const std::string& path) {
    if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
    std::optional<double> len = soundFileSeconds(path);
    if (!len) {
        std::fprintf(stderr, "quorrin: cannot load sound %s: not a readable WAV or Ogg file\n",
                     path.c_str());
        byPath_[path] = -1;
        return -1;
    }
    lengths_.push_back(*len);
    int id = static_cast<int>(lengths_.size()) - 1;
    byPath_[path] = id;
    return id;
}

double SilentAudio::length(int sound) const {
    return sound >= 0 && sound < static_cast<int>(lengths_.size()) ? lengths_[sound] : 0;
}

int SilentAudio::newChannel() {
    chans_.push_back({});
    return static_cast<int>(chans_.size()) - 1;
}

void SilentAudio::play(int channel, int sound, bool loop) {
    if (channel < 0 || channel >= static_cast<int>(chans_.size())) return;
    Chan& c = chans_[channel];
    c.sound = sound, c.loop = loop, c.started = clock_.now(), c.playing = true;
    ++c.starts;
}

void SilentAudio::stop(int channel) {
    if (channel >= 0 && channel < static_cast<int>(chans_.size())) chans_[channel].playing = false;
}

bool SilentAudio::isPlaying(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(chans_.size())) return false;
    const Chan& c = chans_[channel];
    if (!c.playing || c.sound < 0) return false;
    if (c.loop) return true;
    return clock_.now() < c.started + seconds(length(c.sound));
}

void SilentAudio::setVolumeDb(int channel, float db) {
    if (channel >= 0 && channel < static_cast<int>(chans_.size())) chans_[channel].db = db;
}

int SilentAudio::starts(int channel) const {
    return channel >= 0 && channel < static_cast<int>(chans_.size()) ? chans_[channel].starts : 0;
}

float SilentAudio::volumeDb(int channel) const {
    return channel >= 0 && channel < static_cast<int>(chans_.size()) ? chans_[channel].db : 0;
}

// ---- MixerAudio ------------------------------------------------------------------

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

// A sound ending on the mixing thread wakes the frame loop, which may then
// close the device.
Uint32 g_wakeEvent = 0;
std::atomic<bool> g_wakeOnEnd{false};

void pushWake() {
    if (!g_wakeOnEnd || g_wakeEvent == 0 || g_wakeEvent == static_cast<Uint32>(-1)) return;
    SDL_Event e{};
    e.type = g_wakeEvent;
    SDL_PushEvent(&e);
}
void channelEnded(int) {
    pushWake();
}
void musicEnded() {
    pushWake();
}

bool isOggFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    return in.read(magic, 4) && std::memcmp(magic, "OggS", 4) == 0;
}

}  // namespace

// A WAV held whole, in the device's format, or the file of a stream.
struct MixerAudio::Clip {
    Mix_Chunk chunk{};
    std::unique_ptr<Uint8, void (*)(Uint8*)> bytes{nullptr, SDL_FreeWAV};
    std::unique_ptr<Uint8, void (*)(void*)> converted{nullptr, SDL_free};
    std::string musicPath;  // streamed instead, when not empty
    double seconds = 0;
};

// The device being opened, or closed and perhaps opened again, on a worker
// thread: what it found, handed over once `done` is set.
struct MixerAudio::Opening {
    std::thread worker;
    std::atomic<bool> done{false};
    const MixerLibrary* mix = nullptr;  // SDL_mixer, once opened
    bool opened = false;                // the device is open
    bool initialised = false;           // SDL's audio subsystem is up
    int openedFrames = 0;               // with this buffer
    std::string why;                    // else, why not

    // The buffer to open with (0: none, the device stays closed), which the
    // frame loop may change until the worker takes it.
    int frames() {
        const std::lock_guard<std::mutex> lock(mutex_);
        taken_ = true;
        return frames_;
    }
    // False once the worker has taken it.
    bool ask(int frames) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (taken_) return false;
        frames_ = frames;
        return true;
    }
    explicit Opening(int frames) : frames_(frames) {}

    // On the worker: the device opened with the buffer asked for by then, if any.
    void openAsAsked() {
        const int f = frames();
        if (f <= 0) return;
        openedFrames = f;
        opened = mix->openAudioDevice(kRate, kFormat, kChannels, f, nullptr, 0) == 0;
        if (!opened) why = Mix_GetError();
    }

private:
    std::mutex mutex_;
    int frames_;
    bool taken_ = false;
};

namespace {

void wakeTheLoop(Uint32 wake) {
    if (wake == 0 || wake == static_cast<Uint32>(-1)) return;
    SDL_Event e{};
    e.type = wake;
    SDL_PushEvent(&e);
}

}  // namespace

MixerAudio::MixerAudio(const Clock& clock) : clock_(clock) {}

void MixerAudio::hookMixer() {
    mix_->init(MIX_INIT_OGG);
    if (g_wakeEvent == 0) g_wakeEvent = SDL_RegisterEvents(1);
    mix_->channelFinished(channelEnded);
    mix_->hookMusicFinished(musicEnded);
    g_wakeOnEnd = true;
}

void MixerAudio::noMixer(const std::string& why) {
    std::fprintf(stderr, "quorrin: no sound mixer (%s); playing silently\n", why.c_str());
    // Everything plays on the clock from now on.
    dummy_ = true;
    failed_ = true;
}

std::unique_ptr<MixerAudio> MixerAudio::open(const Clock& clock, const char* library) {
    quietAlsa();
    std::unique_ptr<MixerAudio> a(new MixerAudio(clock));
    std::string why;
    a->mix_ = openMixerLibrary(library ? library : kMixerLibrary, why);
    if (!a->mix_) {
        a->noMixer(why);
        return a;
    }
    // The music plays from start-up on, so the device starts with its buffer.
    if (!a->openDevice(kMusicBuffer)) return nullptr;
    a->hookMixer();
    return a;
}

std::unique_ptr<MixerAudio> MixerAudio::start(const Clock& clock, const char* library) {
    std::unique_ptr<MixerAudio> a(new MixerAudio(clock));
    if (g_wakeEvent == 0) g_wakeEvent = SDL_RegisterEvents(1);
    auto opening = std::make_unique<Opening>(kMusicBuffer);
    Opening& o = *opening;
    const Uint32 wake = g_wakeEvent;
    const std::string name = library ? library : kMixerLibrary;
    try {
        o.worker = std::thread([&o, wake, name] {
            const SdlWorkerScope sdl;
            // SDL_mixer and the libraries it brings are loaded here, beside
            // the first frames, and ALSA with SDL's audio.
            quietAlsa();
            o.mix = openMixerLibrary(name, o.why);
            if (!o.mix) {
                // Said by the frame loop when it takes over.
            } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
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
        return open(clock, library);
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
    if (mix_) {
        // Closed, and opened again if it was asked to.
        if (o->opened)
            deviceOpened(o->openedFrames);
        else if (o->openedFrames > 0)
            deviceFailed(o->why, o->openedFrames);
        return;
    }
    mix_ = o->mix;
    if (!mix_) {
        noMixer(o->why);
        return;
    }
    audioInit_ = o->initialised;
    // The music starts from where it was when it was asked for: the wait for
    // the device does not count.
    musicAt_ = clock_.now();
    if (o->opened)
        deviceOpened(o->openedFrames);
    else if (!openDummy(o->why, kMusicBuffer))
        return;
    hookMixer();
}

bool MixerAudio::openDevice(int frames) {
    if (opening_ && mix_) {
        // Still closing: it opens again afterwards. Meanwhile everything
        // plays on the clock, and effects just started are taken up then.
        if (opening_->ask(frames)) return false;
        opening_->worker.join();  // already opening, or about to end
        takeOverDevice();
        if (open_) return true;
    }
    if (failed_ || opening_ || !mix_) return false;
    bool opened = audioInit_ || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (opened) {
        audioInit_ = true;
        // No format changes allowed: SDL converts for the hardware if it must,
        // and the held sounds always match the mixer.
        opened = mix_->openAudioDevice(kRate, kFormat, kChannels, frames, nullptr, 0) == 0;
    }
    if (!opened) return deviceFailed(Mix_GetError(), frames);
    deviceOpened(frames);
    return true;
}

bool MixerAudio::deviceFailed(const std::string& why, int frames) {
    if (dummy_) {
        failed_ = true;
        return false;
    }
    return openDummy(why, frames);
}

bool MixerAudio::openDummy(const std::string& why, int frames) {
    std::fprintf(stderr, "quorrin: no sound device (%s); playing silently\n", why.c_str());
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioInit_ = false;
    // Above SDL_AUDIODRIVER too: a driver named there has just failed.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    dummy_ = true;
    return openDevice(frames);
}

void MixerAudio::deviceOpened(int frames) {
    const char* drv = SDL_GetCurrentAudioDriver();
    if (drv && std::string(drv) == "dummy") dummy_ = true;
    open_ = true;
    frames_ = frames;
    quietSince_ = kNever;
    allocated_ = mix_->allocateChannels(std::max(32, static_cast<int>(chans_.size())));
    for (size_t i = 0; i < chans_.size(); ++i)
        if (static_cast<int>(i) != musicChannel_)
            mix_->volume(static_cast<int>(i), chans_[i].volume);
    // Effects started while the device was away, if only just, from where
    // they would be by now.
    const Time now = clock_.now();
    for (size_t i = 0; i < chans_.size(); ++i) {
        Chan& c = chans_[i];
        if (static_cast<int>(i) == musicChannel_ || !c.active || !c.onClock || c.volume == 0 ||
            isMusic(c.sound) || now - c.started > kTakenUpLate)
            continue;
        Mix_Chunk* chunk = &clips_[static_cast<size_t>(c.sound)]->chunk;
        constexpr Uint32 kFrameBytes = SDL_AUDIO_BITSIZE(kFormat) / 8 * kChannels;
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
        mix_->playChannelTimed(static_cast<int>(i), chunk, c.loop ? -1 : 0, -1);
    }
    // The music goes on from where it would be by now.
    if (musicChannel_ >= 0) {
        Chan& m = chans_[static_cast<size_t>(musicChannel_)];
        if (m.active && m.onClock) {
            double at = musicPos_ + toSeconds(clock_.now() - musicAt_);
            double len = length(m.sound);
            if (m.loop && len > 0) at = std::fmod(at, len);
            if (m.loop || at < len)
                startMusic(at);
            else
                m.active = false;
        }
    }
}

void MixerAudio::closeDevice(int then) {
    if (!open_) return;
    g_wakeOnEnd = false;
    // What plays now goes on on the clock.
    for (size_t i = 0; i < chans_.size(); ++i) {
        Chan& c = chans_[i];
        if (!c.active || c.onClock) continue;
        if (static_cast<int>(i) == musicChannel_) {
            if (musicPlaying()) {
                musicPos_ = musicPosition();
                musicAt_ = clock_.now();
                c.onClock = true;
            } else {
                c.active = false;
            }
        } else if (mix_->playing(static_cast<int>(i))) {
            c.onClock = true;
        } else {
            c.active = false;
        }
    }
    freeMusic();
    mix_->haltChannel(-1);
    open_ = false;
    g_wakeOnEnd = true;
    // SDL lets its mixing thread play out two buffers before the device
    // goes, up to half a second: that wait is a worker's, not the frame
    // loop's. The frame loop makes no call into SDL_mixer until it is done.
    auto closing = std::make_unique<Opening>(then);
    Opening& o = *closing;
    o.mix = mix_;
    o.initialised = audioInit_;
    try {
        o.worker = std::thread([&o, wake = g_wakeEvent] {
            const SdlWorkerScope sdl;
            o.mix->closeAudio();
            o.openAsAsked();
            o.done = true;
            wakeTheLoop(wake);
        });
    } catch (const std::system_error&) {
        mix_->closeAudio();  // no thread to spare: here and now
        if (then > 0) openDevice(then);
        return;
    }
    opening_ = std::move(closing);
}

MixerAudio::~MixerAudio() {
    g_wakeOnEnd = false;
    if (opening_) {
        // Still opening or closing: wait for it, then close what it opened.
        opening_->worker.join();
        mix_ = opening_->mix;
        open_ = opening_->opened;
        audioInit_ = opening_->initialised;
    }
    if (mix_) {
        if (open_) {
            freeMusic();
            mix_->haltChannel(-1);
            mix_->closeAudio();
        }
        mix_->channelFinished(nullptr);
        mix_->hookMusicFinished(nullptr);
    }
    clips_.clear();
    if (mix_) mix_->quit();
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudio::load(const std::string& path) {
    if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
    auto clip = std::make_unique<Clip>();
    bool ok = false;
    std::string why;
    std::optional<WavLayout> wav;
    if (isOggFile(path)) {
        // Streamed when played; its length comes from the file's last page.
        if (std::optional<double> len = soundFileSeconds(path)) {
            clip->musicPath = path;
            clip->seconds = *len;
            ok = true;
        } else {
            why = "not a readable Ogg Vorbis file";
        }
    } else if (wav = readWavLayout(path); wav && wav->seconds() > kHeldUpTo) {
        // Long, as music is: streamed from the file when played.
        clip->musicPath = path;
        clip->seconds = wav->seconds();
        ok = true;
    } else {
        SDL_AudioSpec stored;
        Uint8* buf = nullptr;
        Uint32 bytes = 0;
        if (SDL_LoadWAV(path.c_str(), &stored, &buf, &bytes)) {
            clip->bytes.reset(buf);
            clip->chunk.abuf = buf;
            clip->chunk.alen = bytes;
            ok = true;
            SDL_AudioCVT cvt;
            int need = SDL_BuildAudioCVT(&cvt, stored.format, stored.channels, stored.freq, kFormat,
                                         kChannels, kRate);
            if (need < 0) {
                ok = false;
                why = SDL_GetError();
            } else if (need > 0) {
                // Not stored as the device plays it: converted once, here.
                cvt.len = static_cast<int>(bytes);
                auto* work = static_cast<Uint8*>(
                    SDL_malloc(static_cast<size_t>(cvt.len) * static_cast<size_t>(cvt.len_mult)));
                if (!work) {
                    ok = false;
                    why = "out of memory";
                } else {
                    std::memcpy(work, buf, bytes);
                    cvt.buf = work;
                    SDL_ConvertAudio(&cvt);
                    clip->converted.reset(work);
                    clip->bytes.reset();
                    clip->chunk.abuf = work;
                    clip->chunk.alen = static_cast<Uint32>(cvt.len_cvt);
                }
            }
            clip->chunk.volume = MIX_MAX_VOLUME;
            clip->seconds = static_cast<double>(clip->chunk.alen) /
                            (SDL_AUDIO_BITSIZE(kFormat) / 8 * kChannels) / kRate;
        } else {
            why = SDL_GetError();
        }
    }
    if (!ok) {
        std::fprintf(stderr, "quorrin: cannot load sound %s: %s\n", path.c_str(), why.c_str());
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
        if (c >= allocated_) allocated_ = mix_->allocateChannels(std::max(32, allocated_ * 2));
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
    const Clip& clip = *clips_[static_cast<size_t>(m.sound)];
    if (musicSound_ != m.sound) {
        freeMusic();
        // Stored as the device plays it: read straight from the file.
        // Anything else goes through SDL_mixer's decoders.
        pcm_ = PcmStream::open(clip.musicPath, kRate, musicEnded);
        if (!pcm_) music_ = mix_->loadMusic(clip.musicPath.c_str());
        musicSound_ = pcm_ || music_ ? m.sound : -1;
        if (musicSound_ < 0) {
            std::fprintf(stderr, "quorrin: cannot play music %s: %s\n", clip.musicPath.c_str(),
                         Mix_GetError());
            m.active = false;
            return;
        }
    }
    m.onClock = false;
    if (pcm_) {
        // Unhooked while it is set up: the mixing thread never sees it half-started.
        // Taken up again in the middle, it fades in rather than jumping in.
        mix_->hookMusic(nullptr, nullptr);
        pcm_->start(from, m.loop, from > 0);
        pcm_->setVolume(m.volume);
        mix_->hookMusic(PcmStream::mix, pcm_.get());
        return;
    }
    mix_->volumeMusic(m.volume);
    auto* music = static_cast<Mix_Music*>(music_);
    if (from > 0)
        mix_->fadeInMusicPos(music, m.loop ? -1 : 1, 0, from);
    else
        mix_->playMusic(music, m.loop ? -1 : 1);
}

void MixerAudio::freeMusic() {
    if (pcm_) {
        mix_->hookMusic(nullptr, nullptr);
        pcm_.reset();
    }
    mix_->haltMusic();
    if (music_) mix_->freeMusic(static_cast<Mix_Music*>(music_));
    music_ = nullptr;
    musicSound_ = -1;
}

bool MixerAudio::musicPlaying() const {
    return pcm_ ? pcm_->playing() : mix_->playingMusic() != 0;
}

double MixerAudio::musicPosition() const {
    if (pcm_) return pcm_->position();
    return std::max(0.0, mix_->getMusicPosition(static_cast<Mix_Music*>(music_)));
}

void MixerAudio::setMusicVolume(int volume) {
    if (pcm_)
        pcm_->setVolume(volume);
    else
        mix_->volumeMusic(volume);
}

void MixerAudio::play(int channel, int sound, bool loop) {
    Chan* c = chan(channel);
    if (!c || sound < 0 || sound >= static_cast<int>(clips_.size())) return;
    c->sound = sound;
    c->loop = loop;
    c->active = true;
    c->started = clock_.now();
    if (isMusic(sound)) {
        // One music stream: starting another takes it over.
        if (musicChannel_ >= 0 && musicChannel_ != channel)
            chans_[static_cast<size_t>(musicChannel_)].active = false;
        musicChannel_ = channel;
        c->onClock = false;
        if (!open_ && audible(channel)) openDevice(kMusicBuffer);
        if (open_ && frames_ < kMusicBuffer && audible(channel)) {
            closeDevice(kMusicBuffer);
            c->active = true;  // it had not started: not carried on the clock
        }
        if (open_) {
            startMusic(0);
        } else {
            c->onClock = true;
            musicPos_ = 0;
            musicAt_ = c->started;
        }
        return;
    }
    if (!open_ && audible(channel)) openDevice(musicAudible() ? kMusicBuffer : kEffectsBuffer);
    if (open_) {
        c->onClock = false;
        mix_->playChannelTimed(channel, &clips_[static_cast<size_t>(sound)]->chunk, loop ? -1 : 0,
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
    if (channel != musicChannel_)
        mix_->haltChannel(channel);
    else if (pcm_)
        pcm_->stop();
    else
        mix_->haltMusic();
}

bool MixerAudio::isPlaying(int channel) const {
    const Chan* c = chan(channel);
    if (!c || !c->active) return false;
    if (c->onClock) return c->loop || clock_.now() < c->started + seconds(length(c->sound));
    if (!open_) return false;
    if (channel == musicChannel_) return musicPlaying();
    return mix_->playing(channel) != 0;
}

void MixerAudio::setVolumeDb(int channel, float db) {
    Chan* c = chan(channel);
    if (!c) return;
    bool was = audible(channel);
    c->db = db;
    float gain = dbToGain(db - 6.f);
    c->volume = std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
    bool now = audible(channel);
    if (channel == musicChannel_) {
        if (now && !was && isPlaying(channel)) {
            // The music comes back: with its buffer, from where it is by now.
            // Nothing of it was heard, so the device may open again at once.
            if (open_ && frames_ < kMusicBuffer)
                closeDevice(kMusicBuffer);
            else if (!open_)
                openDevice(kMusicBuffer);
        }
        if (open_) setMusicVolume(c->volume);
        return;
    }
    if (open_) mix_->volume(channel, c->volume);
}

bool MixerAudio::audible(int channel) const {
    const Chan* c = chan(channel);
    return c && c->volume > 0;
}

bool MixerAudio::musicAudible() const {
    const Chan* m = chan(musicChannel_);
    return m && m->active && m->volume > 0;
}

bool MixerAudio::effectsAudible() const {
    if (!open_) return false;
    for (size_t i = 0; i < chans_.size(); ++i) {
        const Chan& c = chans_[i];
        if (static_cast<int>(i) == musicChannel_ || !c.active || c.onClock || c.volume == 0)
            continue;
        if (mix_->playing(static_cast<int>(i)) != 0) return true;
    }
    return false;
}

bool MixerAudio::musicHeard() const {
    const Chan* m = chan(musicChannel_);
    return open_ && m && m->active && !m->onClock && m->volume > 0 && musicPlaying();
}

bool MixerAudio::anythingAudible() const {
    return effectsAudible() || musicHeard();
}

void MixerAudio::update() {
    takeOverDevice();
    if (!open_) return;
    if (anythingAudible()) {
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

// ---- AudioChannel ------------------------------------------------------------------

AudioChannel::AudioChannel(std::string name) : Node(std::move(name)) {}

AudioChannel::~AudioChannel() {
    if (backend_ && channel_ >= 0) backend_->releaseChannel(channel_);
}

void AudioChannel::bind() {
    AudioBackend* b = services().audio;
    if (b == backend_) return;
    backend_ = b;
    sound_ = channel_ = -1;
    if (!backend_) return;
    channel_ = backend_->newChannel();
    if (!path_.empty()) sound_ = backend_->load(services().images.resolve(path_).string());
    backend_->setVolumeDb(channel_, db_);
}

void AudioChannel::setStream(const std::string& path) {
    path_ = path;
    if (backend_)
        sound_ = path_.empty() ? -1 : backend_->load(services().images.resolve(path_).string());
    else
        bind();
}

void AudioChannel::setVolumeDb(float db) {
    db_ = db;
    bind();
    if (backend_) backend_->setVolumeDb(channel_, db_);
}

void AudioChannel::play() {
    bind();
    if (backend_ && sound_ >= 0) backend_->play(channel_, sound_, loop_);
}

void AudioChannel::stop() {
    if (backend_) backend_->stop(channel_);
}

bool AudioChannel::isPlaying() const {
    return backend_ && backend_->isPlaying(channel_);
}

double AudioChannel::length() const {
    return backend_ ? backend_->length(sound_) : 0;
}

void AudioChannel::onEnterTree() {
    bind();
    if (autoplay_ && !isPlaying()) play();
}

void registerAudioType() {
    registerNodeType("Audio", [](Props& p) {
        auto n = std::make_unique<AudioChannel>();
        n->setStream(p.str("stream"));
        n->setVolumeDb(static_cast<float>(p.num("volume_db", 0)));
        n->setLoop(p.boolean("loop", false));
        n->autoplay_ = p.boolean("autoplay", false);
        return n;
    });
}

}  // namespace qe
