#pragma once
// A node that plays one sound on its own channel of the sound backend in the
// services, its file named relative to the asset folder; "Audio" in templates.

#include <string>

#include "engine/scene/node.h"
#include "engine/sound/audio_backend.h"

namespace qe {

class AudioChannel : public Node {
public:
    explicit AudioChannel(std::string name = "Audio");
    ~AudioChannel() override;
    void setStream(const std::string& path);  // relative to the asset folder
    const std::string& stream() const { return path_; }
    void setVolumeDb(float db);
    float volumeDb() const { return db_; }
    void setLoop(bool l) { loop_ = l; }
    bool loop() const { return loop_; }
    void play();
    void stop();
    bool isPlaying() const;
    double length() const;
    int channel() const { return channel_; }

    void onEnterTree() override;

private:
    void bind();
    std::string path_;
    float db_ = 0;
    bool loop_ = false;
    bool autoplay_ = false;
    int sound_ = -1, channel_ = -1;
    AudioBackend* backend_ = nullptr;
    friend void registerAudioType();
};

}  // namespace qe
