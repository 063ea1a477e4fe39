/*
 * Runs one page of the gallery: it lays out the slots, sells locked pictures for points from the
 * saved bank and opens the viewer on a picture. Each slot has a button, a twin and a lock, and the
 * first two stay hidden until the slot is unlocked. lockPressed() serves both the player's press
 * and the page's entry into the tree, when it reveals what was bought earlier. The flags and the
 * bank live in the save record, so the page keeps no copy of either.
 */
#include "gallery/gallery_page.h"

#include "engine/platform/language.h"
#include "engine/scene/audio_channel.h"
#include "engine/scene/scene_tree.h"
#include "gallery/gallery.h"
#include "gallery/picture_viewer.h"
#include "gallery/refusal_popup.h"
#include "match/palette.h"
#include "persistence/save_file.h"

namespace quorrin {

std::string GalleryPage::screenName(int page) {
    return "GalleryPg" + std::to_string(page) + "Splash";
}

GalleryPage::GalleryPage(std::shared_ptr<Gallery> g, int page)
    : qe::Node(screenName(page)), gallery_(std::move(g)), page_(page) {
    const GalleryPageInfo& info = galleryPage(page);
    const qe::Parts parts = qe::buildScreen(*this, *gallery_->templates().galleryPgSplash);
    // openPage() searches for this name to tell whether the page is already open.
    setName(screenName(page));
    parts.get<qe::Label>("Heading").setText(qe::tr(info.heading));
    background_ = &parts.get<qe::ColorRect>("Background");
    score_ = &parts.get<qe::Label>("ScoreLabel");
    back_ = &parts.get<qe::ImageButton>("BackButton");
    giveFeedback(*back_, {back_});
    back_->pressed.connect([this] { backPressed(); });

    // Every slot from the one template at its place: the tiles first, then
    // the locks over all of them, so that a lock grown by the pointer passes
    // over its neighbours.
    const qe::Template& slotTemplate = *gallery_->templates().gallerySlot;
    // The # stands where the slot's number goes: "Lock#b" in the template is looked up below as
    // "Lock3b" for slot 3.
    const auto isLock = [](const std::string& name) { return name == "Lock#b"; };
    for (bool locks : {false, true})
        for (const GallerySlot& s : info.slots)
            slotTemplate.instantiateChildren(
                *this, {{s.x, s.y},
                        std::to_string(s.slot),
                        info.slotVariant,
                        [&](const std::string& name) { return isLock(name) == locks; }});
    const qe::Parts slotParts(*this, slotTemplate);
    for (const GallerySlot& s : info.slots) {
        const std::string n = std::to_string(s.slot);
        auto& button = slotParts.get<qe::ImageButton>("Button" + n);
        auto& twin = slotParts.get<qe::ImageButton>("Button" + n + "b");
        auto& lock = slotParts.get<qe::ImageButton>("Lock" + n + "b");
        button.setNormalImage(gallery_->picture(page, s.picture));
        slotParts.get<qe::Label>("Number" + n).setText(pictureNumber(page, s.picture));
        slotParts.get<qe::Label>("Lock" + n + "b/Price").setText(priceTag(s.price));
        // Presses find their slot again with slots_.at(entry), so the table's rows have to be in
        // the order of their entries, counted from 0.
        slots_.push_back({s, &button, &twin, &lock});
        button.hide();
        twin.hide();
        const int entry = s.entry;
        giveFeedback(button, {&button});
        // The twin's feedback is shown on the button, not on itself.
        giveFeedback(twin, {&button});
        button.pressed.connect([this, entry] { pictureButtonPressed(entry); });
        twin.pressed.connect([this, entry] { pictureButtonPressed(entry); });
        lock.pressed.connect([this, entry] { lockPressed(entry); });
        // The locks grow about their own centre.
        lockPivot2 = lock.size() * 0.5f;
        qe::ImageButton* l = &lock;
        lock.buttonDown.connect([this, l] { lockFeedback(*l, lockScale3, lockPivot2, lockSMod3); });
        lock.buttonUp.connect([this, l] { lockFeedback(*l, lockScale2, lockPivot2, lockSMod2); });
        lock.mouseEntered.connect(
            [this, l] { lockFeedback(*l, lockScale2, lockPivot2, lockSMod2); });
        lock.mouseExited.connect(
            [this, l] { lockFeedback(*l, lockScale1, lockPivot1, lockSMod1); });
    }
    onCancel = [this] {
        backPressed();
        return true;
    };
}

void GalleryPage::onEnterTree() {
    buttonSound = gallery_->game().find<qe::AudioChannel>("ButtonSound");

    background_->setColor(Palette::boardColor);
    // Charging 0 leaves the bank as it is but fills both score labels; it also writes the save.
    _setScore(0);
    for (const Slot& s : slots_)
        if (flag(s.info.entry)) lockPressed(s.info.entry);
    tree()->setFocus(back_, tree()->focusVisible());
}

bool GalleryPage::flag(int entry) const {
    return gallery_->save().getFlag(galleryFlagKey(page_), static_cast<std::size_t>(entry));
}

void GalleryPage::setFlag(int entry, bool value) {
    auto& flags = gallery_->save().g_data[galleryFlagKey(page_)];
    // The array is never grown: an entry past its end, or data that is not an array, is left
    // alone.
    if (flags.is_array() && static_cast<std::size_t>(entry) < flags.size()) flags[entry] = value;
}

bool GalleryPage::_tallyScore(std::int64_t score) const {
    // A bank equal to the price is enough: 500 points buy a picture at 500 and leave 0.
    return gallery_->save().getInt("bankScore") >= score;
}

// `score` is the amount to take off, not the new total: with 500 in the bank, 200 leaves 300. The
// result is always true, and lockPressed() stores it as the slot's flag.
bool GalleryPage::_setScore(std::int64_t score) {
    SaveFile& save = gallery_->save();
    const std::int64_t bank = save.getInt("bankScore") - score;
    save.g_data["bankScore"] = bank;
    save.save_data();
    score_->setText(bankLine(bank));
    // Looked up each time: the index could have gone with the menu meanwhile.
    GameGalSplash = gallery_->game().find<qe::Label>("MainMenu/GallerySplash/ScoreLabel");
    if (GameGalSplash) GameGalSplash->setText(bankLine(bank));
    return true;
}

GalleryPopUpSplash& GalleryPage::addSplash() {
    return *make<GalleryPopUpSplash>(*gallery_->templates().galleryPopUpSplash);
}

GalleryPopUpSplashErr& GalleryPage::addSplashErr() {
    return *make<GalleryPopUpSplashErr>(*gallery_->templates().galleryPopUpSplashErr);
}

void GalleryPage::pictureButtonPressed(int entry) {
    if (isQueuedForDeletion()) return;
    const Slot& s = slots_.at(static_cast<std::size_t>(entry));
    // The flag is not consulted: a locked picture is out of reach only
    // because its lock lies over it.
    addSplash().setPicture(gallery_->picture(page_, s.info.picture));
}

void GalleryPage::lockPressed(int entry) {
    // A closing page exists until its deletion is carried out, and a press in that time must not
    // spend points.
    if (isQueuedForDeletion()) return;
    const Slot& s = slots_.at(static_cast<std::size_t>(entry));
    if (!flag(entry) && _tallyScore(s.info.price)) {
        if (buttonSound) buttonSound->play();
        // The argument is evaluated first, so the points are taken before the flag is set.
        setFlag(entry, _setScore(s.info.price));
        // _setScore() saved before the flag was set; without this second save the file would hold
        // the reduced bank and a picture still locked.
        gallery_->save().save_data();
        showUnlocked(s);
        pictureButtonPressed(entry);
    } else if (flag(entry)) {
        showUnlocked(s);
    } else {
        // Reached only when the bank is short, so the difference is above zero: a price of 500
        // against 320 reports 180 missing.
        addSplashErr().setMissing(s.info.price - gallery_->save().getInt("bankScore"));
    }
}

void GalleryPage::showUnlocked(const Slot& s) {
    s.lock->hide();
    s.button->show();
    s.twin->show();
    s.button->setText(qe::tr("UNLOCKED"));
}

void GalleryPage::lockFeedback(qe::ImageButton& lock, qe::Vec2 scale, qe::Vec2 pivot,
                               qe::Color tint) {
    lock.setScale(scale);
    lock.setPivot(pivot);
    lock.setSelfModulate(tint);
}

void GalleryPage::backPressed() {
    if (isQueuedForDeletion()) return;
    // The viewer and any popup on this page go with it.
    queueFree();
    // The keyboard carries on from the index button that opened the page.
    const std::string opener = "MainMenu/GallerySplash/ButtonGal" + std::to_string(page_);
    // Outside a tree there is no focus to move, and the index may have gone with the menu; either
    // way the focus is left alone.
    if (auto* b = tree() ? gallery_->game().find<qe::ImageButton>(opener) : nullptr)
        tree()->setFocus(b, tree()->focusVisible());
}

}  // namespace quorrin
