// Screen templates: every kind of mistake is caught at load with a message
// naming the file and the node, and each instance is a fresh subtree.
#include "engine/scene/template.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/scene/animation.h"
#include "engine/scene/controls.h"
#include "engine/scene/timer.h"
#include "tests/harness/headless.h"

namespace {

// One broken template and what its error message has to contain. `what` also becomes the test's
// name.
struct Malformed {
    const char* what;
    const char* text;
    const char* node;    // the node the message must name ("" when there is none)
    const char* detail;  // and a word of what is wrong
};

// The same screen, broken in one place each time.
#define SCREEN(box)                                                                                        \
    R"({"name": "Popup", "modal": true, "children": [{"type": "Rect", "name": "Panel", "children": [)" box \
    "]}]}"

// SCREEN puts the box between two string literals, so a row's node sits at Popup/Panel/Box, or
// Popup/Panel/? when it has no name. The node is "" in the two rows where the text itself cannot
// be parsed, as there is no node yet to name. The patch rows add up opposite sides: 40 + 30 = 70
// across and 60 + 5 = 65 down are both more than the 64 pixels of the picture. The number rows go
// past a type's limit, such as 1e39 for a float or 10000000000 for a 32-bit int.
const Malformed kMalformed[] = {
    {"unknown type", SCREEN(R"({"type": "Sprite", "name": "Box"})"), "Popup/Panel/Box", "Sprite"},
    {"unknown property", SCREEN(R"({"type": "Rect", "name": "Box", "colour": [1, 0, 0]})"),
     "Popup/Panel/Box", "colour"},
    {"number as text", SCREEN(R"({"type": "Grid", "name": "Box", "columns": "four"})"),
     "Popup/Panel/Box", "columns"},
    {"bad colour", SCREEN(R"({"type": "Rect", "name": "Box", "color": "red"})"), "Popup/Panel/Box",
     "color"},
    {"short rect", SCREEN(R"({"type": "Label", "name": "Box", "rect": [0, 0, 10]})"),
     "Popup/Panel/Box", "rect"},
    {"unknown font", SCREEN(R"({"type": "Label", "name": "Box", "font": "comic"})"),
     "Popup/Panel/Box", "comic"},
    {"no name", SCREEN(R"({"type": "Rect"})"), "Popup/Panel/?", "name"},
    {"bad animation path",
     SCREEN(R"({"type": "AnimationPlayer", "name": "Box", "animations": {"show": {"length": 1,
        "tracks": [{"path": "Missing", "property": "modulate", "keys": [[0, [1, 1, 1, 1]]]}]}}})"),
     "Popup/Panel/Box", "Missing"},
    {"animation length as text",
     SCREEN(
         R"({"type": "AnimationPlayer", "name": "Box", "animations": {"show": {"length": "long"}}})"),
     "Popup/Panel/Box", "wrong type"},
    {"track path as a number",
     SCREEN(R"({"type": "AnimationPlayer", "name": "Box", "animations": {"show": {
        "tracks": [{"path": 3, "property": "modulate", "keys": []}]}}})"),
     "Popup/Panel/Box", "wrong type"},
    {"key of the wrong kind",
     SCREEN(R"({"type": "AnimationPlayer", "name": "Box", "animations": {"show": {
        "tracks": [{"path": ".", "property": "visible", "keys": [[0, 1]]}]}}})"),
     "Popup/Panel/Box", "visible"},
    {"misspelt track field",
     SCREEN(R"({"type": "AnimationPlayer", "name": "Box", "animations": {"show": {
        "tracks": [{"path": ".", "property": "visible", "keys": [], "discreet": true}]}}})"),
     "Popup/Panel/Box", "discreet"},
    {"children not a list", SCREEN(R"({"type": "Node", "name": "Box", "children": {}})"),
     "Popup/Panel/Box", "children"},
    {"not JSON", R"({"name": "Popup", "children": [)", "", "JSON"},
    {"number beyond a double", SCREEN(R"({"type": "Rect", "name": "Box", "radius": 1e400})"), "",
     "1e400"},
    {"number beyond a float", SCREEN(R"({"type": "Rect", "name": "Box", "radius": -1e300})"),
     "Popup/Panel/Box", "radius"},
    {"whole number beyond an int",
     SCREEN(R"({"type": "Grid", "name": "Box", "columns": 10000000000})"), "Popup/Panel/Box",
     "columns"},
    {"colour beyond a float", SCREEN(R"({"type": "Rect", "name": "Box", "color": [1e300, 0, 0]})"),
     "Popup/Panel/Box", "color"},
    {"position beyond a float",
     SCREEN(R"({"type": "Rect", "name": "Box", "rect": [0, 0, 1e39, 1]})"), "Popup/Panel/Box",
     "rect"},
    {"patch beyond an int", SCREEN(R"({"type": "Image", "name": "Box", "patch": [1e30, 0, 0, 0]})"),
     "Popup/Panel/Box", "patch"},
    {"negative patch", SCREEN(R"({"type": "Image", "name": "Box", "patch": [0, -4, 0, 0]})"),
     "Popup/Panel/Box", "patch"},
    {"patch of part pixels", SCREEN(R"({"type": "Image", "name": "Box", "patch": [1.5, 0, 0, 0]})"),
     "Popup/Panel/Box", "whole"},
    {"patch past its picture",
     SCREEN(R"({"type": "Image", "name": "Box", "image": "ui/gallery_frame.png",
        "patch": [40, 0, 30, 0]})"),
     "Popup/Panel/Box", "64 x 64"},
    {"a button's patch past its picture",
     SCREEN(R"({"type": "Button", "name": "Box", "image": "ui/gallery_frame.png",
        "patch": [0, 60, 0, 5]})"),
     "Popup/Panel/Box", "64 x 64"},
    {"font of two billion", SCREEN(R"({"type": "Label", "name": "Box", "font_size": 2000000000})"),
     "Popup/Panel/Box", "font_size"},
    {"font of no size", SCREEN(R"({"type": "Label", "name": "Box", "font_size": 0})"),
     "Popup/Panel/Box", "font_size"},
    {"place many canvases away",
     SCREEN(R"({"type": "Rect", "name": "Box", "rect": [100000, 0, 10, 10]})"), "Popup/Panel/Box",
     "rect"},
    {"size of less than nothing",
     SCREEN(R"({"type": "Rect", "name": "Box", "rect": [0, 0, -5, 10]})"), "Popup/Panel/Box",
     "rect"},
    {"anchors far outside the parent",
     SCREEN(R"({"type": "Rect", "name": "Box", "anchors": [0, 0, 100, 1]})"), "Popup/Panel/Box",
     "anchors"},
    {"margins many canvases away",
     SCREEN(R"({"type": "Rect", "name": "Box", "margins": [0, 0, 1e7, 0]})"), "Popup/Panel/Box",
     "margins"},
    {"negative least size", SCREEN(R"({"type": "Rect", "name": "Box", "min_size": [-1, 0]})"),
     "Popup/Panel/Box", "min_size"},
    {"scale past all reason", SCREEN(R"({"type": "Rect", "name": "Box", "scale": [1000, 1]})"),
     "Popup/Panel/Box", "scale"},
    {"negative radius", SCREEN(R"({"type": "Rect", "name": "Box", "radius": -3})"),
     "Popup/Panel/Box", "radius"},
    {"no columns", SCREEN(R"({"type": "Grid", "name": "Box", "columns": 0})"), "Popup/Panel/Box",
     "columns"},
    {"timer of no wait", SCREEN(R"({"type": "Timer", "name": "Box", "wait": 0})"),
     "Popup/Panel/Box", "wait"},
    {"particles of a million a second",
     SCREEN(R"({"type": "Particles", "name": "Box", "rate": 1e7})"), "Popup/Panel/Box", "rate"},
    {"animation key beyond a float",
     SCREEN(R"({"type": "AnimationPlayer", "name": "Box", "animations": {"show": {
        "tracks": [{"path": ".", "property": "scale", "keys": [[0, [1e300, 1]]]}]}}})"),
     "Popup/Panel/Box", "scale"},
};

// Needs no state of its own; it only ties the rows of kMalformed to the test below.
class MalformedTemplate : public ::testing::TestWithParam<Malformed> {};

// Goes through a real file and not fromJson, so the message can be checked for the full path as
// well as for the node and the detail.
TEST_P(MalformedTemplate, GivesAMessageNamingTheFileAndTheNode) {
    const Malformed& c = GetParam();
    qt::Headless h;
    auto file = h.dataDir() / "popup_splash.json";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before load opens the file.
    std::ofstream(file) << c.text;
    try {
        qe::Template::load(file);
        // Reached only when load returns without throwing.
        FAIL() << "loaded a broken template";
    } catch (const qe::TemplateError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find(file.string()), std::string::npos) << msg;
        // Rows with an empty node skip this check, as their text fails before any node is read.
        if (*c.node) {
            // The quotes are part of what is looked for, so the whole path must match: a message
            // about 'Popup/Panel' alone does not pass for Popup/Panel/Box.
            EXPECT_NE(msg.find(std::string("'") + c.node + "'"), std::string::npos) << msg;
        }
        EXPECT_NE(msg.find(c.detail), std::string::npos) << msg;
    } catch (const std::exception& e) {
        // An exception of another type fails the case even if its words happen to be right.
        FAIL() << "not a TemplateError: " << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedTemplate, ::testing::ValuesIn(kMalformed),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so "a button's patch past its picture" becomes
                             // a_button_s_patch_past_its_picture. Names must also differ, so two
                             // rows may not have texts that come out the same.
                             std::string n = info.param.what;
                             // The cast in the loop matters, since isalnum is undefined for a
                             // negative char.
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(Template, AMissingFileIsAClearError) {
    qt::Headless h;
    // The directory is there and only the file is missing, and the caller gets the same error type
    // as for a broken template.
    EXPECT_THROW(qe::Template::load(h.dataDir() / "nope.json"), qe::TemplateError);
}

// Each at the far end of what it may be, as a screen may well have it.
TEST(Template, NumbersAtTheEdgesOfTheirRangesAreTaken) {
    qt::Headless h;
    auto file = h.dataDir() / "edges.json";
    // The text passed in holds three sibling nodes, which SCREEN places together under Panel. The
    // patch fills the 64 x 64 picture exactly, 32 + 32 across and 0 + 64 down, where one pixel
    // more would be refused. A rect of height 0 and a least width of 0 are also taken, as only
    // negative sizes are errors.
    std::ofstream(file) << SCREEN(
        R"({"type": "Image", "name": "Box", "image": "ui/gallery_frame.png",
        "patch": [32, 0, 32, 64], "rect": [-16384, 16384, 16384, 0], "anchors": [-4, 0, 4, 1],
        "scale": [-64, 64], "min_size": [0, 16384]},
        {"type": "Label", "name": "Big", "font_size": 800},
        {"type": "Grid", "name": "Grid", "columns": 1000})");
    EXPECT_NO_THROW(qe::Template::load(file));
}

// The pictures a screen's Image nodes show, found without building it, at
// any depth; a file that cannot be read names none.
TEST(Template, NamesThePicturesItsImagesShow) {
    qt::Headless h;
    const auto file = h.dataDir() / "first.json";
    // Text has the word "image" as its caption, which must not be mistaken for a picture, and Logo
    // sits one level further down than Felt.
    std::ofstream(file) << R"({"name": "First", "children": [
        {"type": "Image", "name": "Felt", "image": "ui/felt.jpg"},
        {"type": "Label", "name": "Text", "text": "image"},
        {"type": "Rect", "name": "Box", "children": [
            {"type": "Image", "name": "Logo", "image": "ui/logo.png"}]}]})";
    // The order counts in the comparison: pictures come in the order of the document, with Felt
    // before the nested Logo.
    const std::vector<std::string> named{"ui/felt.jpg", "ui/logo.png"};
    EXPECT_EQ(qe::picturesNamedIn(file), named);
    // The quick look at the file and the loaded template must give the same list, so a caller may
    // use either.
    EXPECT_EQ(qe::Template::load(file)->pictures(), named) << "as read";
    std::ofstream(h.dataDir() / "broken.json") << "{ not json";
    // Unlike load, this does not throw for text that is not JSON or for a missing file; the caller
    // just gets an empty list.
    EXPECT_TRUE(qe::picturesNamedIn(h.dataDir() / "broken.json").empty());
    EXPECT_TRUE(qe::picturesNamedIn(h.dataDir() / "missing.json").empty());
}

// Each value here is read back in the next test or drives something in it, so changing a number
// means changing the matching check. The double space at the end of Bank's text is deliberate
// input: the text must come through untrimmed.
const char* kScreen = R"({
  "name": "GallerySplash", "full_rect": true, "modal": true, "process_mode": "always",
  "children": [
    {"type": "Rect", "name": "Back", "full_rect": true, "color": "#10201880"},
    {"type": "Label", "name": "Bank", "rect": [40, 20, 600, 40], "text": "Your Total Score:  ",
     "font": "sans-bold", "font_size": 28, "align": "center", "shadow": true},
    {"type": "Grid", "name": "Grid", "rect": [100, 100, 800, 500], "columns": 3,
     "separation": [12, 12],
     "children": [
        {"type": "Button", "name": "Lock1", "text": "100", "disabled": true},
        {"type": "Button", "name": "Lock2", "self_modulate": [1, 0.5, 0.5, 1]}]},
    {"type": "Timer", "name": "Blink", "wait": 0.25, "one_shot": true, "autostart": true},
    {"type": "Particles", "name": "Sparks", "rate": 30, "colors": ["#ff0000", [0, 1, 0, 1]]},
    {"type": "Image", "name": "Pic", "anchors": [0.5, 0.5, 0.5, 0.5], "margins": [-10, -10, 10, 10],
     "min_size": [30, 30], "stretch": "scale", "pivot": [15, 15], "scale": [2, 2]},
    {"type": "AnimationPlayer", "name": "Anim", "animations": {
        "show": {"length": 0.5, "tracks": [{"path": "Grid/Lock2", "property": "modulate",
                                            "keys": [[0, [1, 1, 1, 0]], [0.5, [1, 1, 1, 1]]]}],
                 "calls": [[0.5, "shown"]]}}}
  ]})";

// Builds two copies, changes the first and then builds a third, which shows whether a change can
// leak back into the template. After that the first copy goes into the tree and is run.
TEST(Template, InstantiateBuildsAFreshCopyEachTime) {
    qt::Headless h;
    auto t = qe::Template::fromJson(nlohmann::json::parse(kScreen), "gallery.json");
    auto a = t->instantiate();
    auto b = t->instantiate();
    // Both are dereferenced below, so the test has to stop here if either is null.
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->name(), "GallerySplash");
    EXPECT_TRUE(a->modal());
    EXPECT_EQ(a->processMode(), qe::ProcessMode::Always);
    auto* lockA = a->find<qe::ImageButton>("Grid/Lock1");
    auto* lockB = b->find<qe::ImageButton>("Grid/Lock1");
    ASSERT_TRUE(lockA && lockB);
    EXPECT_NE(lockA, lockB);
    EXPECT_TRUE(lockA->disabled());
    EXPECT_EQ(lockA->text(), "100");
    // If instances shared their nodes or wrote to the template, these two changes would turn up in
    // c, which is built after them.
    lockA->setDisabled(false);
    lockA->setText("changed");
    auto c = t->instantiate();
    EXPECT_TRUE(c->find<qe::ImageButton>("Grid/Lock1")->disabled()) << "instances share nothing";
    EXPECT_EQ(c->find<qe::ImageButton>("Grid/Lock1")->text(), "100");

    EXPECT_EQ(a->find<qe::Label>("Bank")->text(), "Your Total Score:  ");
    EXPECT_EQ(a->find<qe::Label>("Bank")->style().face, "sans-bold");
    EXPECT_EQ(a->find<qe::GridContainer>("Grid")->columns(), 3);
    // The tint is set on Lock2 alone; Lock1 has none in the text.
    EXPECT_EQ(a->find("Grid/Lock2")->selfModulate(), (qe::Color{1, 0.5f, 0.5f, 1}));
    // The hex digits are read in pairs as red, green, blue and alpha, so the trailing 80 is the
    // alpha.
    EXPECT_EQ(a->find<qe::ColorRect>("Back")->color(), qe::Color::rgba8(0x10, 0x20, 0x18, 0x80));
    // All four anchors are at 0.5, so the margins alone give 10 - (-10) = 20 each way, and
    // min_size then raises that to 30. The scale of 2 is kept apart and does not enter into
    // size().
    EXPECT_EQ(a->find("Pic")->size(), (qe::Vec2{30, 30}));
    EXPECT_EQ(a->find("Pic")->scale(), (qe::Vec2{2, 2}));

    // Shown, the timer runs and the animation drives its node and calls back.
    auto* screen = h.root().addChild(std::move(a));
    // The tree owns the first copy from here on, and `a` is empty, so everything below goes
    // through `screen`.
    int shown = 0, blinks = 0;
    // The animation's calls entry at 0.5 s finds this handler by its name, so the two spellings
    // must agree.
    screen->bindMethod("shown", [&] { ++shown; });
    // Blink starts by itself, so the handler is connected before any time passes; its only firing
    // comes at 0.25 s.
    screen->find<qe::Timer>("Blink")->timeout.connect([&] { ++blinks; });
    screen->find<qe::AnimationPlayer>("Anim")->play("show");
    // play applies the key at time 0 immediately, before any frame has run, so the node does not
    // show at full strength first.
    EXPECT_EQ(screen->find("Grid/Lock2")->modulate().a, 0.f);
    // One second goes past both the 0.25 s wait and the 0.5 s animation.
    h.advance(1.0);
    // Four periods would fit into the second, but the timer is one-shot.
    EXPECT_EQ(blinks, 1);
    EXPECT_EQ(shown, 1);
    // After its end the animation leaves the node at the last key's value.
    EXPECT_EQ(screen->find("Grid/Lock2")->modulate().a, 1.f);
}

// A screen class of the game's kind: it makes its own root and binds handlers by name.
class PopupSplash : public qe::Node {
public:
    // The node exists, with its name, before any template is applied to it.
    PopupSplash() : Node("PopupSplash") {}
    int closes = 0;
};

// The other way to use a template: the caller makes the root, and the template fills it in.
TEST(Template, InstantiateIntoAScreenClass) {
    qt::Headless h;
    auto t = qe::Template::fromJson(nlohmann::json::parse(R"({"name": "PopupSplash", "type": "Node",
        "full_rect": true, "modal": true, "children": [
        {"type": "Button", "name": "Close", "rect": [600, 400, 80, 40], "text": "OK"}]})"),
                                    "popup.json");
    auto* p = h.root().make<PopupSplash>();
    // The properties of the template's root, such as modal, are set on p itself, and the children
    // are made below it. No second root appears, so Close is found directly under p.
    t->instantiateInto(*p);
    EXPECT_TRUE(p->modal());
    auto* close = p->find<qe::ImageButton>("Close");
    ASSERT_NE(close, nullptr);
    // Capturing p is sound here because the tree keeps the node until h goes away at the end of
    // the test.
    close->pressed.connect([p] { ++p->closes; });
    EXPECT_TRUE(h.press("PopupSplash/Close"));
    EXPECT_EQ(p->closes, 1);
}

}  // namespace
