/*
 * Plays sounds for scene nodes through either of two back ends: one keeps time by a clock and
 * makes no sound, the other plays through SDL_mixer. Both load a path once and give out integer
 * ids, with -1 for a sound that failed to load. The node type looks up the current back end
 * through services(), takes a channel from it when first needed, and gives the channel back when
 * destroyed. If the back end has changed, bind loads the sound and sets the volume anew.
 */
#include "engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/services.h"
#include "engine/sound_length.h"
#include "engine/template.h"

namespace qe {

// Each 20 dB is a factor of ten: 0 dB gives 1, -20 dB gives 0.1, and -80 dB or less is exact
// silence.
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
        // The failure is remembered too, so a bad file is read and reported once, however often it
        // is asked for.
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
    // The playing flag stays set when a sound runs out; the end is worked out from start time and
    // length. A 2 s sound started at 10 s plays until just before 12 s, a looping one until it is
    // stopped.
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
    // A copy already in the process is looked for first, else the library is loaded here. The
    // handle is not closed, so the handler set below is still there when SDL uses the library.
    void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!lib) lib = dlopen("libasound.so.2", RTLD_LAZY);
    if (!lib) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"));
    if (set) set(ignoreAlsaMessage);
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open() {
    // Before SDL touches the sound card, or the messages would already be out.
    quietAlsa();
    auto tryOpen = [] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            // SDL chooses its driver as the subsystem starts, so it is shut down again for a
            // second try to heed the new hint.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    };
    bool dummy = false;
    if (!tryOpen()) {
        std::fprintf(stderr, "quorrin: no sound device (%s); playing silently\n", Mix_GetError());
        // Above SDL_AUDIODRIVER too: a driver named there has just failed.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        dummy = true;
        if (!tryOpen()) return nullptr;
    }
    const char* drv = SDL_GetCurrentAudioDriver();
    if (drv && std::string(drv) == "dummy") dummy = true;
    Mix_Init(MIX_INIT_OGG);
    std::unique_ptr<MixerAudio> a(new MixerAudio());
    a->dummy_ = dummy;
    int channels = 2;
    Uint16 fmt = AUDIO_S16SYS;
    // The device may have opened with other values than those asked for, and length() needs the
    // real ones. At 16 bits and two channels a frame is 16 / 8 * 2 = 4 bytes.
    Mix_QuerySpec(&a->freq_, &fmt, &channels);
    a->bytesPerFrame_ = SDL_AUDIO_BITSIZE(fmt) / 8 * channels;
    a->allocated_ = Mix_AllocateChannels(32);
    return a;
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    for (void* c : chunks_)
        if (c) Mix_FreeChunk(static_cast<Mix_Chunk*>(c));
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudio::load(const std::string& path) {
    if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) {
        std::fprintf(stderr, "quorrin: cannot load sound %s: %s\n", path.c_str(), Mix_GetError());
        byPath_[path] = -1;
        return -1;
    }
    chunks_.push_back(c);
    int id = static_cast<int>(chunks_.size()) - 1;
    byPath_[path] = id;
    return id;
}

double MixerAudio::length(int sound) const {
    if (sound < 0 || sound >= static_cast<int>(chunks_.size())) return 0;
    auto* c = static_cast<Mix_Chunk*>(chunks_[sound]);
    // Mix_LoadWAV has converted the chunk to the device's format: 176400 bytes at 4 a frame and
    // 44100 frames a second last 1 s.
    return static_cast<double>(c->alen) / bytesPerFrame_ / freq_;
}

int MixerAudio::newChannel() {
    // Screens come and go with their sound nodes: reuse a quiet channel first.
    for (size_t i = 0; i < released_.size(); ++i) {
        int c = released_[i];
        if (Mix_Playing(c)) continue;
        released_.erase(released_.begin() + static_cast<long>(i));
        return c;
    }
    // With 32 in use it asks for 64. If the mixer gives no more, the caller gets -1, which the
    // other methods ignore.
    if (channels_ >= allocated_) {
        allocated_ = Mix_AllocateChannels(std::max(32, allocated_ * 2));
        if (channels_ >= allocated_) return -1;
    }
    looping_.resize(static_cast<size_t>(channels_) + 1, false);
    return channels_++;
}

void MixerAudio::releaseChannel(int channel) {
    if (channel < 0 || channel >= channels_) return;
    // A loop would never end by itself, so it is halted. A one-shot sound plays out after its node
    // is gone, and newChannel passes the channel over until it is quiet.
    if (looping_[static_cast<size_t>(channel)]) Mix_HaltChannel(channel);
    looping_[static_cast<size_t>(channel)] = false;
    released_.push_back(channel);
}

void MixerAudio::play(int channel, int sound, bool loop) {
    if (channel < 0 || sound < 0 || sound >= static_cast<int>(chunks_.size())) return;
    looping_[static_cast<size_t>(channel)] = loop;
    Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(chunks_[sound]), loop ? -1 : 0);
}

void MixerAudio::stop(int channel) {
    if (channel >= 0) Mix_HaltChannel(channel);
}

bool MixerAudio::isPlaying(int channel) const {
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudio::setVolumeDb(int channel, float db) {
    if (channel < 0) return;
    // Everything is played 6 dB lower: 0 dB gives a gain of about 0.501, so 64 of the mixer's 128,
    // and +6 dB reaches 128, where it is held. Below about -42 dB the rounding gives 0.
    float gain = dbToGain(db - 6.f);
    Mix_Volume(channel,
               std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME));
}

// ---- AudioChannel ------------------------------------------------------------------

AudioChannel::AudioChannel(std::string name) : Node(std::move(name)) {}

AudioChannel::~AudioChannel() {
    if (backend_ && channel_ >= 0) backend_->releaseChannel(channel_);
}

void AudioChannel::bind() {
    AudioBackend* b = services().audio;
    if (b == backend_) return;
    // Ids belong to the back end that gave them, so a change drops both and asks the new one. With
    // no back end, path_ and db_ wait here for a later call.
    backend_ = b;
    sound_ = channel_ = -1;
    if (!backend_) return;
    channel_ = backend_->newChannel();
    if (!path_.empty()) sound_ = backend_->load(services().images.resolve(path_).string());
    // A reused channel may still have its former user's volume.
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
    // A node already playing as it enters the tree is left alone, not started over.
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
