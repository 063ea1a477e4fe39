// The gallery by keyboard: the keyboard reaches exactly what the pointer can,
// so a picture under its lock is out of reach and the lock is what Tab and
// Enter find; pressing it refuses or buys as a click does.
#include <gtest/gtest.h>

#include <string>

#include "tests/gallery/gallery_fixture.h"

namespace {

std::string focusedName(qt::GalleryHarness& h) {
    const qe::Button* f = h.tree().focused();
    return f ? f->name() : std::string("nothing");
}

bool isLock(const std::string& name) {
    return name.rfind("Lock", 0) == 0;
}

TEST(GalleryKeys, APictureUnderItsLockTakesNoFocusWithAnEmptyBank) {
    qt::GalleryHarness h;
    h.openPage(1);
    // Three Tabs and Enter used to open the second locked picture for free.
    for (int i = 0; i < 3; ++i) h.key(qe::Key::Tab);
    EXPECT_TRUE(isLock(focusedName(h))) << focusedName(h);
    h.screenshot("gallery-lock-focus");
    h.key(qe::Key::Enter);
    h.frame();
    EXPECT_EQ(h.viewer(1), nullptr);
    EXPECT_NE(h.refusal(1), nullptr) << "the lock refuses, as a click on it does";
    h.key(qe::Key::Escape);
    h.frame();
    ASSERT_EQ(h.refusal(1), nullptr);
    // Round the whole page and back, by Tab and by arrows: only locks and the way back.
    for (qe::Key k : {qe::Key::Tab, qe::Key::Right, qe::Key::Down, qe::Key::Left, qe::Key::Up}) {
        for (int i = 0; i < 12; ++i) {
            h.key(k);
            const std::string name = focusedName(h);
            EXPECT_TRUE(isLock(name) || name == "BackButton") << name;
        }
    }
    EXPECT_EQ(h.viewer(1), nullptr);
    EXPECT_EQ(h.record()["g1"], qt::flags(9, {}));
}

TEST(GalleryKeys, EnterOnALockBuysAsAClickDoesAndThenThePictureIsReachable) {
    qt::GalleryHarness h(qt::Record{{"bankScore", 99999}});
    h.openPage(1);
    ASSERT_EQ(focusedName(h), "BackButton");
    h.key(qe::Key::Tab);
    ASSERT_EQ(focusedName(h), "BackButton") << "the first key shows the ring";
    h.key(qe::Key::Tab);
    ASSERT_EQ(focusedName(h), "Lock1b");
    h.key(qe::Key::Enter);
    h.frame();
    EXPECT_EQ(h.record()["g1"], qt::flags(9, {0}));
    EXPECT_NE(h.viewer(1), nullptr) << "bought, the picture shows";
    h.key(qe::Key::Escape);
    h.frame();
    ASSERT_EQ(h.viewer(1), nullptr);
    // With its lock gone the picture and its View button take the focus.
    h.page(1)->find<qe::ImageButton>("BackButton")->grabFocus();
    h.key(qe::Key::Tab);
    EXPECT_EQ(focusedName(h), "Button1");
    h.key(qe::Key::Tab);
    EXPECT_EQ(focusedName(h), "Button1b");
    h.key(qe::Key::Tab);
    EXPECT_EQ(focusedName(h), "Lock2b");
    h.key(qe::Key::Tab, true);
    h.key(qe::Key::Enter);
    h.frame();
    EXPECT_EQ(qt::GalleryHarness::shown(h.viewer(1)), "L1-1.jpg");
}

}  // namespace
