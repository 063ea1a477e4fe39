#pragma once
// The whole game booted headless, with the way into the gallery and a count
// of how often the save record reached the disk.

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

#include "engine/scene/controls.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_splash.h"
#include "gallery/picture_viewer.h"
#include "gallery/refusal_popup.h"
#include "tests/shell/game_harness.h"

namespace qt {

// Counts the saves of the record: each one lands as a rename over the file.
class SaveWrites {
public:
    explicit SaveWrites(const std::filesystem::path& folder) {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~SaveWrites() {
        if (fd_ >= 0) close(fd_);
    }
    SaveWrites(const SaveWrites&) = delete;
    SaveWrites& operator=(const SaveWrites&) = delete;

    // Saves since the last call.
    int take() {
        int n = 0;
        alignas(inotify_event) std::array<char, 8192> buf;
        for (;;) {
            const ssize_t len = read(fd_, buf.data(), buf.size());
            if (len <= 0) break;
            for (ssize_t at = 0; at < len;) {
                const auto* ev = reinterpret_cast<const inotify_event*>(buf.data() + at);
                const std::string name = ev->len ? ev->name : "";
                if (name == quorrin::SaveFile::SAVE_FILE) ++n;
                at += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
            }
        }
        return n;
    }

private:
    int fd_ = -1;
};

class GalleryHarness : public GameHarness {
public:
    explicit GalleryHarness(const Record& record = Record::object()) : GameHarness(record) {}

    quorrin::GallerySplash* index() {
        return game().find<quorrin::GallerySplash>("MainMenu/GallerySplash");
    }
    quorrin::GalleryPage* page(int n) {
        return game().find<quorrin::GalleryPage>("GalleryPg" + std::to_string(n) + "Splash");
    }
    quorrin::GalleryPopUpSplash* viewer(int n) {
        quorrin::GalleryPage* p = page(n);
        return p ? p->find<quorrin::GalleryPopUpSplash>("GalleryPopUpSplash") : nullptr;
    }
    quorrin::GalleryPopUpSplashErr* refusal(int n) {
        quorrin::GalleryPage* p = page(n);
        return p ? p->find<quorrin::GalleryPopUpSplashErr>("GalleryPopUpSplashErr") : nullptr;
    }
    qe::ImageButton* pageButton(int n, const std::string& name) {
        quorrin::GalleryPage* p = page(n);
        return p ? p->find<qe::ImageButton>(name) : nullptr;
    }

    // The main menu, then its Gallery button.
    void openIndex() {
        toMenu();
        ASSERT_TRUE(press("GalleryButton", menu()));
        frame();
        ASSERT_NE(index(), nullptr);
    }
    // The index, then its button for page `n`.
    void openPage(int n) {
        openIndex();
        ASSERT_TRUE(press("ButtonGal" + std::to_string(n), index()));
        frame();
        ASSERT_NE(page(n), nullptr);
    }
    // The picture a viewer shows, by file.
    static std::string shown(const quorrin::GalleryPopUpSplash* v) {
        if (!v || !v->pictureButton().normalImage()) return {};
        return std::filesystem::path(v->pictureButton().normalImage()->path()).filename().string();
    }
    std::string fileText() {
        auto r = fileRecord();
        return r.is_null() ? std::string() : r.dump();
    }
};

inline Record flags(int count, std::initializer_list<int> set) {
    Record a = Record::array();
    for (int i = 0; i < count; ++i) a.push_back(false);
    for (int i : set) a[static_cast<std::size_t>(i)] = true;
    return a;
}

}  // namespace qt
