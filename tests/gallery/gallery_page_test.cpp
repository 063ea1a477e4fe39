// The gallery pages: buying a picture, being refused, the slots already
// bought, the picture buttons, the locks' feedback and the record on disk.
#include <gtest/gtest.h>

#include <numeric>

#include "gallery/picture_table.h"
#include "match/palette.h"
#include "tests/gallery/gallery_fixture.h"

namespace {

// One purchase to try: which lock to press on which page, and what must come of it. The slot is
// the number in the node names and counts from 1, while the entry is the index in the page's flag
// array and counts from 0. On pages 1 to 3 the entry is the slot less one. Page 4 skips slot 5, so
// from there on it is the slot less two: slot 6 is entry 4 and shows G4-5.jpg.
struct Purchase {
    int page;
    int slot;
    int entry;
    int price;
    const char* picture;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Purchase. A failing case then reads as page4_Lock6 instead of a dump of the struct's bytes.
void PrintTo(const Purchase& p, std::ostream* os) {
    *os << "page" << p.page << "_Lock" << p.slot;
}

// Holds no state of its own: each test boots a fresh harness with the bank its case needs, so
// cases can't spend each other's points.
class Buying : public ::testing::TestWithParam<Purchase> {};

// Starts from a bank equal to the price, the boundary at which a purchase must still succeed, and
// follows the result through the record in memory, the file, the page, the viewer and the index
// beneath.
TEST_P(Buying, ABankExactlyAtThePriceBuysThePictureAndShowsIt) {
    const Purchase& c = GetParam();
    const char* key = quorrin::galleryFlagKey(c.page);
    qt::GalleryHarness h(qt::Record{{"bankScore", c.price}});
    h.openPage(c.page);
    quorrin::GalleryPage& page = *h.page(c.page);
    const std::string n = std::to_string(c.slot);
    // Watching starts after the page is open, because opening the index and opening the page each
    // save the record and would add to the count.
    qt::SaveWrites writes(h.dataDir());
    if (c.page == 4 && c.slot == 6) h.screenshot("gallery-page4");

    ASSERT_TRUE(h.press("Lock" + n + "b", &page));
    EXPECT_EQ(h.starts("ButtonSound"), 1);
    EXPECT_EQ(h.record()["bankScore"], 0);
    EXPECT_EQ(h.record()[key][c.entry], true);
    // Taking the count also empties it, so the later check for zero covers just what follows the
    // purchase: closing the viewer and leaving the page.
    EXPECT_EQ(writes.take(), 2);
    const auto file = h.fileRecord();
    EXPECT_EQ(file["bankScore"], 0);
    EXPECT_EQ(file[key][c.entry], true);
    // Only that flag.
    EXPECT_EQ(std::count(file[key].begin(), file[key].end(), true), 1);

    // The lock must be hidden, not removed: the lookup still has to find the node, or this line
    // would dereference null.
    EXPECT_FALSE(page.find("Lock" + n + "b")->visible());
    EXPECT_EQ(h.pageButton(c.page, "Button" + n)->text(), "UNLOCKED");
    // With no viewer open, shown() gives an empty string, so a failed purchase is reported here as
    // a wrong picture name and does not crash the test.
    EXPECT_EQ(qt::GalleryHarness::shown(h.viewer(c.page)), c.picture);
    const std::string zero = "Your Total Score:  0";
    EXPECT_EQ(page.find<qe::Label>("ScoreLabel")->text(), zero);
    // The index is still open under the page, and its bank line has to change along with the
    // page's own, before anyone returns to it.
    EXPECT_EQ(h.index()->scoreLabel().text(), zero);
    EXPECT_TRUE(h.tree().paused());

    // Back on the index, the bank reads as the page left it.
    h.key(qe::Key::Escape);  // the viewer
    h.frame();
    EXPECT_EQ(h.viewer(c.page), nullptr);
    // The page reference must not be used past this press, since the page leaves the tree with the
    // frame that follows. The checks after it look the page up afresh.
    ASSERT_TRUE(h.press("BackButton", &page));
    h.frame();
    EXPECT_EQ(h.page(c.page), nullptr);
    EXPECT_EQ(h.index()->scoreLabel().text(), zero);
    EXPECT_EQ(writes.take(), 0);
}

// The other side of the boundary: 2999 points against a price of 3000, or 499 against 500. The
// purchase must fail as a whole, leaving bank, flag, lock, labels and file as they were.
TEST_P(Buying, OneBelowThePriceOpensARefusalAndChangesNothing) {
    const Purchase& c = GetParam();
    const char* key = quorrin::galleryFlagKey(c.page);
    qt::GalleryHarness h(qt::Record{{"bankScore", c.price - 1}});
    h.openPage(c.page);
    quorrin::GalleryPage& page = *h.page(c.page);
    const std::string n = std::to_string(c.slot);
    // Taken once the page is open, so that the saves made on the way in are already part of the
    // text compared later.
    const std::string before = h.fileText();
    qt::SaveWrites writes(h.dataDir());

    ASSERT_TRUE(h.press("Lock" + n + "b", &page));
    h.frame();
    EXPECT_NE(h.refusal(c.page), nullptr);
    EXPECT_EQ(h.viewer(c.page), nullptr);
    EXPECT_EQ(h.starts("ButtonSound"), 0);
    // The count and the text check different things: a save that rewrote the same content would
    // leave the text equal but still be counted.
    EXPECT_EQ(writes.take(), 0);
    EXPECT_EQ(h.fileText(), before);
    EXPECT_EQ(h.record()["bankScore"], c.price - 1);
    EXPECT_EQ(h.record()[key][c.entry], false);
    EXPECT_TRUE(page.find("Lock" + n + "b")->visible());
    EXPECT_EQ(h.pageButton(c.page, "Button" + n)->text(), "");
    const std::string line = "Your Total Score:  " + std::to_string(c.price - 1);
    EXPECT_EQ(page.find<qe::Label>("ScoreLabel")->text(), line);
    EXPECT_EQ(h.index()->scoreLabel().text(), line);
}

// Two cases lie beyond the gap on page 4, where slot, entry and picture number drift apart; slot 9
// of page 2 reaches the last entry of a nine-flag array.
INSTANTIATE_TEST_SUITE_P(Slots, Buying,
                         ::testing::Values(Purchase{2, 9, 8, 3000, "L2-9.jpg"},
                                           Purchase{4, 6, 4, 1500, "G4-5.jpg"},
                                           Purchase{4, 8, 6, 3000, "G4-7.jpg"},
                                           Purchase{1, 1, 0, 500, "L1-1.jpg"},
                                           Purchase{3, 5, 4, 500, "G3-5.jpg"}));

// Entries 0, 4 and 8 of the flags are slots 1, 5 and 9. Those must come up unlocked from the
// record alone, with none of the effects of a purchase.
TEST(GalleryPage, SlotsBoughtBeforeShowUnlockedAtOnceWithoutSoundChargeOrViewer) {
    qt::GalleryHarness h(qt::Record{{"bankScore", 700}, {"g3", qt::flags(9, {0, 4, 8})}});
    h.openIndex();
    // Created between the index and the page, so the single save expected below is the one made by
    // opening the page.
    qt::SaveWrites writes(h.dataDir());
    ASSERT_TRUE(h.press("ButtonGal3", h.index()));
    h.frame();
    quorrin::GalleryPage& page = *h.page(3);
    EXPECT_EQ(writes.take(), 1);
    EXPECT_EQ(h.starts("ButtonSound"), 0);
    EXPECT_EQ(h.record()["bankScore"], 700);
    EXPECT_EQ(h.viewer(3), nullptr);
    EXPECT_EQ(h.refusal(3), nullptr);
    for (int slot = 1; slot <= 9; ++slot) {
        SCOPED_TRACE(slot);
        const bool bought = slot == 1 || slot == 5 || slot == 9;
        const std::string n = std::to_string(slot);
        EXPECT_EQ(page.find("Lock" + n + "b")->visible(), !bought);
        EXPECT_EQ(h.pageButton(3, "Button" + n)->text(), bought ? "UNLOCKED" : "");
    }
    // A lock that is gone lets the presses through to the picture and its twin.
    for (const char* button : {"Button5", "Button5b"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(h.press(button, &page));
        h.frame();
        EXPECT_EQ(qt::GalleryHarness::shown(h.viewer(3)), "G3-5.jpg");
        ASSERT_TRUE(h.press("PictureButton", h.viewer(3)));
        h.frame();
        EXPECT_EQ(h.viewer(3), nullptr);
    }
    EXPECT_EQ(writes.take(), 0);
    EXPECT_EQ(h.record()["bankScore"], 700);
}

// Asks the tree what lies at the centre of each picture button and its twin, and compares node
// pointers. The lock of the same slot must be on top at both places, or a click could reach a
// picture that was not paid for.
TEST(GalleryPage, LocksTakeThePressesAimedAtTheirPictureAndTwin) {
    qt::GalleryHarness h(qt::Record{{"bankScore", 100}});
    for (int p = 1; p <= 4; ++p) {
        SCOPED_TRACE(p);
        h.openPage(p);
        quorrin::GalleryPage& page = *h.page(p);
        for (const quorrin::GallerySlot& s : quorrin::gallerySlots(p)) {
            const std::string n = std::to_string(s.slot);
            for (const std::string& name : {"Button" + n, "Button" + n + "b"}) {
                qe::Rect r = page.find(name)->globalRect();
                qe::Node* hit = h.tree().hitTest({r.x + r.w / 2, r.y + r.h / 2});
                EXPECT_EQ(hit, page.find("Lock" + n + "b")) << name;
            }
        }
        // openPage() starts from the main menu each time, so both the page and the index are
        // closed before the next round.
        ASSERT_TRUE(h.press("BackButton", &page));
        h.frame();
        ASSERT_TRUE(h.press("BackButton", h.index()));
        h.frame();
    }
}

// Shows that the lock is the sole barrier: the buttons themselves never consult the flag. Just
// slot 2 is bought here, yet each slot's picture opens once its lock is hidden by hand.
TEST(GalleryPage, PictureButtonsOpenTheViewerWhateverTheFlag) {
    qt::GalleryHarness h(qt::Record{{"g4", qt::flags(7, {1})}});
    h.openPage(4);
    quorrin::GalleryPage& page = *h.page(4);
    // Page 4 has no fifth or ninth slot.
    for (const char* missing : {"Button5", "Button5b", "Lock5b", "Button9", "Button9b", "Lock9b"})
        EXPECT_EQ(page.find(missing), nullptr) << missing;
    // Pictures are numbered without a gap although the slots skip 5, so this counter runs apart
    // from the slot: slot 4 shows G4-4.jpg, slot 6 shows G4-5.jpg and slot 8 shows G4-7.jpg.
    int picture = 0;
    for (const int slot : {1, 2, 3, 4, 6, 7, 8}) {
        ++picture;
        const std::string n = std::to_string(slot);
        // With its lock out of the way and what it covered shown, a locked
        // slot's picture opens just the same.
        page.find("Lock" + n + "b")->hide();
        for (const std::string& name : {"Button" + n, "Button" + n + "b"}) page.find(name)->show();
        for (const std::string& name : {"Button" + n, "Button" + n + "b"}) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(h.press(name, &page));
            h.frame();
            EXPECT_EQ(qt::GalleryHarness::shown(h.viewer(4)),
                      "G4-" + std::to_string(picture) + ".jpg");
            h.key(qe::Key::Escape);
            h.frame();
            EXPECT_EQ(h.viewer(4), nullptr);
            ASSERT_NE(h.page(4), nullptr);
        }
    }
    // Hiding locks and viewing pictures must not count as buying: the flags still hold slot 2
    // alone.
    EXPECT_EQ(h.record()["g4"], qt::flags(7, {1}));
    EXPECT_EQ(h.starts("ButtonSound"), 0);
}

TEST(GalleryPage, LocksGrowAboutTheirCentreAndFadeUnderThePointer) {
    qt::GalleryHarness h;
    for (int p = 1; p <= 4; ++p) {
        SCOPED_TRACE(p);
        h.openPage(p);
        quorrin::GalleryPage& page = *h.page(p);
        const qe::Vec2 pivot = p == 4 ? qe::Vec2{150, 150} : qe::Vec2{120, 150};
        qe::Node& lock = *page.find("Lock3b");
        // Measured while the lock is at rest. Hovering scales it, so a rectangle read later could
        // differ; growth about the centre keeps this point under the pointer throughout.
        const qe::Rect r = lock.globalRect();
        const qe::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        // Reads the lock live through a reference, so each call checks the state after the latest
        // input. The fade is looked for in selfModulate and the absence of a tint in modulate,
        // which are separate values on the node.
        auto expectLock = [&](float scale, qe::Vec2 pv, float alpha, const char* when) {
            SCOPED_TRACE(when);
            EXPECT_FLOAT_EQ(lock.scale().x, scale);
            EXPECT_FLOAT_EQ(lock.scale().y, scale);
            EXPECT_FLOAT_EQ(lock.pivot().x, pv.x);
            EXPECT_FLOAT_EQ(lock.pivot().y, pv.y);
            EXPECT_FLOAT_EQ(lock.selfModulate().a, alpha);
            EXPECT_FLOAT_EQ(lock.selfModulate().r, 1.f);
            // Locks take no palette tint.
            EXPECT_FLOAT_EQ(lock.modulate().g, 1.f);
        };
        h.moveTo(centre);
        expectLock(1.2f, pivot, 0.8f, "pointer in");
        h.frame({{qe::InputEvent::Type::MouseDown, centre}});
        expectLock(1.3f, pivot, 0.5f, "held down");
        h.frame({{qe::InputEvent::Type::MouseUp, centre}});
        expectLock(1.2f, pivot, 0.8f, "let go");
        h.frame();
        // The bank was 0: the press was refused.
        ASSERT_NE(h.refusal(p), nullptr);
        h.key(qe::Key::Escape);
        h.frame();
        ASSERT_EQ(h.refusal(p), nullptr);
        // The refusal has to be closed first; then the pointer moves off the lock, which must
        // return to scale 1, full alpha and a pivot of zero, not keep the pivot used for growing.
        h.moveTo({640, 790});
        expectLock(1.f, {0, 0}, 1.f, "pointer out");
        ASSERT_TRUE(h.press("BackButton", &page));
        h.frame();
        ASSERT_TRUE(h.press("BackButton", h.index()));
        h.frame();
    }
}

// A lock made see-through by the pointer shows nothing of what it covers:
// a locked slot has no picture and no View beneath its lock, a bought one both.
TEST(GalleryPage, ALockedPictureIsNeverSeenNotEvenThroughAHeldLock) {
    qt::GalleryHarness h(qt::Record{{"bankScore", 100}, {"g2", qt::flags(9, {0})}});
    h.openPage(2);
    quorrin::GalleryPage& page = *h.page(2);
    const qe::Rect r = page.find("Lock3b")->globalRect();
    const qe::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    h.moveTo(centre);
    h.frame({{qe::InputEvent::Type::MouseDown, centre}});
    ASSERT_LT(page.find("Lock3b")->selfModulate().a, 1.f) << "held, the lock is see-through";
    h.screenshot("gallery-lock-held");
    for (const quorrin::GallerySlot& s : quorrin::gallerySlots(2)) {
        const std::string n = std::to_string(s.slot);
        const bool bought = s.slot == 1;
        SCOPED_TRACE(n);
        EXPECT_EQ(page.find("Lock" + n + "b")->isVisibleInTree(), !bought);
        for (const std::string& name : {"Button" + n, "Button" + n + "b"})
            EXPECT_EQ(page.find(name)->isVisibleInTree(), bought) << name;
    }
    // Let go after the loop, because the checks in it are about the lock while it is held.
    h.frame({{qe::InputEvent::Type::MouseUp, centre}});
}

TEST(GalleryPage, PictureButtonsTintThemselvesAndTheirTwinsTintThem) {
    // Entry 6 is slot 7. It has to be bought, since a lock would otherwise take the pointer before
    // Button7 or its twin.
    qt::GalleryHarness h(qt::Record{{"g1", qt::flags(9, {6})}});
    h.openPage(1);
    quorrin::GalleryPage& page = *h.page(1);
    ASSERT_TRUE(h.hover("Button7b", &page));
    EXPECT_FLOAT_EQ(page.find("Button7")->modulate().g, quorrin::Palette::btnColorHover.g);
    EXPECT_FLOAT_EQ(page.find("Button7b")->modulate().g, 1.f);
    ASSERT_TRUE(h.hover("Button7", &page));
    EXPECT_FLOAT_EQ(page.find("Button7")->modulate().g, quorrin::Palette::btnColorHover.g);
    ASSERT_TRUE(h.hover("BackButton", &page));
    EXPECT_FLOAT_EQ(page.find("Button7")->modulate().g, 1.f);
    EXPECT_FLOAT_EQ(page.find("BackButton")->modulate().g, quorrin::Palette::btnColorHover.g);
}

// What a tag says is what the lock charges: a bank one point short is refused,
// a bank of exactly the shown price buys the picture and is left empty.
TEST(GalleryPage, EveryTagShowsThePriceItsLockCharges) {
    qt::GalleryHarness h;
    h.openIndex();
    for (int p = 1; p <= 4; ++p) {
        SCOPED_TRACE(p);
        ASSERT_TRUE(h.press("ButtonGal" + std::to_string(p), h.index()));
        h.frame();
        quorrin::GalleryPage& page = *h.page(p);
        for (const quorrin::GallerySlot& s : quorrin::gallerySlots(p)) {
            const std::string lock = "Lock" + std::to_string(s.slot) + "b";
            SCOPED_TRACE(lock);
            const std::string tag = page.find<qe::Label>(lock + "/Price")->text();
            // Splits the tag at its first non-digit: "500 pts" gives 3, leaving " pts" as the rest
            // and 500 as the price.
            const std::size_t digits = tag.find_first_not_of("0123456789");
            ASSERT_GT(digits, 0u) << tag;
            ASSERT_EQ(tag.substr(digits), " pts");
            const std::int64_t shown = std::stoll(tag.substr(0, digits));
            // Sets the bank in the game's live record, which lets one harness try each slot at
            // both sides of its price: 499 is refused as 1 point short, then 500 buys and leaves
            // 0.
            h.record()["bankScore"] = shown - 1;
            ASSERT_TRUE(h.press(lock, &page));
            h.frame();
            ASSERT_NE(h.refusal(p), nullptr) << "bought below the shown price";
            EXPECT_EQ(h.refusal(p)->find<qe::Label>("Panel/Missing")->text(),
                      "You need 1 more point.");
            h.key(qe::Key::Escape);
            h.frame();
            h.record()["bankScore"] = shown;
            ASSERT_TRUE(h.press(lock, &page));
            h.frame();
            ASSERT_NE(h.viewer(p), nullptr) << "refused at the shown price";
            EXPECT_EQ(h.record()["bankScore"], 0);
            h.key(qe::Key::Escape);
            h.frame();
        }
        ASSERT_TRUE(h.press("BackButton", &page));
        h.frame();
    }
}

// Buys all 34 pictures from one bank. The page sums are 4500, 14000, 4500 and 10000, together
// 33000, so 66999 of the 99999 points must remain.
TEST(GalleryPage, TheWholeGalleryCostsLessThanAFullBank) {
    qt::GalleryHarness h(qt::Record{{"bankScore", 99999}});
    h.openIndex();
    int spent = 0;
    for (int p = 1; p <= 4; ++p) {
        SCOPED_TRACE(p);
        ASSERT_TRUE(h.press("ButtonGal" + std::to_string(p), h.index()));
        h.frame();
        quorrin::GalleryPage& page = *h.page(p);
        for (const quorrin::GallerySlot& s : quorrin::gallerySlots(p)) {
            ASSERT_TRUE(h.press("Lock" + std::to_string(s.slot) + "b", &page));
            h.frame();
            ASSERT_NE(h.viewer(p), nullptr) << s.slot;
            ASSERT_TRUE(h.press("PictureButton", h.viewer(p)));
            h.frame();
            // Adds up the table's prices, so comparing the bank with this sum also checks that the
            // locks charged what the table says.
            spent += static_cast<int>(s.price);
        }
        if (p == 2) h.screenshot("gallery-page-all-unlocked");
        if (p == 4) h.screenshot("gallery-page4-all-unlocked");
        ASSERT_TRUE(h.press("BackButton", &page));
        h.frame();
    }
    EXPECT_EQ(spent, 9 * 500 + (500 + 500 + 1000 + 1000 + 1500 + 2000 + 2000 + 2500 + 3000) +
                         9 * 500 + (500 + 500 + 1000 + 1000 + 1500 + 2500 + 3000));
    EXPECT_EQ(h.fileRecord()["bankScore"], 99999 - spent);
    EXPECT_EQ(h.index()->scoreLabel().text(),
              "Your Total Score:  " + std::to_string(99999 - spent));
    const auto onDisk = h.fileRecord();  // kept alive for the loops below
    for (const char* key : {"g1", "g2", "g3", "g4"})
        for (const auto& f : onDisk[key]) EXPECT_EQ(f, true) << key;
    // One sound for each purchase, 9 + 9 + 9 + 7; opening pages and closing viewers must add none.
    EXPECT_EQ(h.starts("ButtonSound"), 34);
}

}  // namespace
