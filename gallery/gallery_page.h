#pragma once
// A gallery page `GalleryPg1Splash` .. `GalleryPg4Splash`, opened under `Game`:
// a picture button, its twin and a lock for every slot. A lock lies over its
// slot while the picture is locked; pressing it buys the picture when the
// bank covers the price, or opens a refusal popup when it does not.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/audio_channel.h"
#include "engine/scene/controls.h"
#include "gallery/picture_table.h"

namespace quorrin {

class Gallery;
class GalleryPopUpSplash;
class GalleryPopUpSplashErr;

class GalleryPage : public qe::Node {
public:
    GalleryPage(std::shared_ptr<Gallery> gallery, int page);
    static std::string screenName(int page);

    // Background to the felt colour, the labels refreshed through _setScore(0),
    // then every slot already bought shown unlocked.
    void onEnterTree() override;

    // True when the bank is at least `score`; changes nothing.
    bool _tallyScore(std::int64_t score) const;
    // Takes `score` off the bank without a check, saves the record, then shows
    // the new bank on this page's label and on the index's.
    bool _setScore(std::int64_t score);
    // A fresh picture viewer on this page, already shown.
    GalleryPopUpSplash& addSplash();
    // A fresh refusal popup on this page.
    GalleryPopUpSplashErr& addSplashErr();

    // One handler per button: `entry` is the slot's index in the flag array.
    void pictureButtonPressed(int entry);
    void lockPressed(int entry);
    void backPressed();

    int page() const { return page_; }

    // The feedback of the locks: scale, then pivot, then own tint.
    qe::Vec2 lockScale3{1.3f, 1.3f};
    qe::Vec2 lockScale2{1.2f, 1.2f};
    qe::Vec2 lockScale1{1.f, 1.f};
    qe::Vec2 lockPivot2;
    qe::Vec2 lockPivot1{0.f, 0.f};
    qe::Color lockSMod3{1.f, 1.f, 1.f, 0.5f};
    qe::Color lockSMod2{1.f, 1.f, 1.f, 0.8f};
    qe::Color lockSMod1{1.f, 1.f, 1.f, 1.f};

    qe::AudioChannel* buttonSound = nullptr;
    qe::Label* GameGalSplash = nullptr;  // the index's score label, when the index is up

private:
    struct Slot {
        GallerySlot info;
        qe::ImageButton* button;
        qe::ImageButton* twin;
        qe::ImageButton* lock;
    };
    // A lock hides what it covers: its picture and View show only once it goes,
    // so a lock made see-through by the pointer shows nothing of them.
    void showUnlocked(const Slot& s);
    void lockFeedback(qe::ImageButton& lock, qe::Vec2 scale, qe::Vec2 pivot, qe::Color tint);
    bool flag(int entry) const;
    void setFlag(int entry, bool value);

    std::shared_ptr<Gallery> gallery_;
    int page_;
    std::vector<Slot> slots_;
    qe::ColorRect* background_;
    qe::Label* score_;
    qe::ImageButton* back_;
};

}  // namespace quorrin
