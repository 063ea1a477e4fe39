/*
 * Runs the credits as three nested pages, each later one made as a child of the page before it.
 * The shared base builds a page, colours it and sets the first focus, while the pages wire their
 * own buttons. The way leads only forward until the last page, whose close button frees the first
 * and with it the whole chain.
 */
#include "shell/credits.h"

#include <string>

#include "engine/platform/platform.h"
#include "engine/scene/scene_tree.h"
#include "match/palette.h"
#include "shell/main_menu.h"
#include "shell/shell.h"

namespace quorrin {

CreditsPage::CreditsPage(std::string name, const qe::Template& t, Shell& s)
    : qe::Node(std::move(name)), shell(s) {
    qe::buildScreen(*this, t).get<qe::ColorRect>("Background");
    // Pages 1 and 2 have no way back; page 3 sets its own.
    onCancel = [] { return true; };
}

void CreditsPage::onEnterTree() {
    find<qe::ColorRect>("Background")->setColor(Palette::boardColor);
    if (firstFocus) tree()->setFocus(firstFocus, tree()->focusVisible());
}

CreditsSplash::CreditsSplash(const qe::Template& t, Shell& s) : CreditsPage("CreditsSplash", t, s) {
    // The base constructor has already built the page, so its parts can be looked up here.
    const qe::Parts parts(*this, t);
    auto& next = parts.get<qe::ImageButton>("NextButton");
    giveFeedback(next, {&next});
    next.pressed.connect([this] { nextPressed(); });
    firstFocus = &next;
    for (const CreditLink& link : kCreditLinks) {
        // A link tints its icon and its backing shape, never itself.
        std::string base(link.button);
        // The names are derived: a button called X goes with parts called XIcon and XPlate.
        auto& button = parts.get<qe::ImageButton>(base);
        auto& icon = parts.get<qe::Node>(base + "Icon");
        auto& plate = parts.get<qe::Node>(base + "Plate");
        giveFeedback(button, {&icon, &plate});
        button.pressed.connect([this, url = link.url] { linkPressed(url); });
    }
}

void CreditsSplash::nextPressed() {
    // The next page becomes a child of this one, so a second press finds it and makes no
    // duplicate.
    if (!find("CreditsSplash2")) make<CreditsSplash2>(*shell.catalogue().creditsSplash2, shell);
}

void CreditsSplash::linkPressed(std::string_view url) {
    // The answer does not matter: a browser that will not open changes nothing here.
    qe::openUrl(std::string(url));
}

CreditsSplash2::CreditsSplash2(const qe::Template& t, Shell& s)
    : CreditsPage("CreditsSplash2", t, s) {
    const qe::Parts parts(*this, t);
    auto& next = parts.get<qe::ImageButton>("NextButton");
    giveFeedback(next, {&next});
    next.pressed.connect([this] { nextPressed(); });
    firstFocus = &next;
}

void CreditsSplash2::nextPressed() {
    if (!find("CreditsSplash3")) make<CreditsSplash3>(*shell.catalogue().creditsSplash3, shell);
}

CreditsSplash3::CreditsSplash3(const qe::Template& t, Shell& s)
    : CreditsPage("CreditsSplash3", t, s) {
    const qe::Parts parts(*this, t);
    auto& close = parts.get<qe::ImageButton>("CloseButton");
    giveFeedback(close, {&close});
    close.pressed.connect([this] { closePressed(); });
    firstFocus = &close;
    // Replaces the base's handler, which swallows cancel. The base constructor has run by now, so
    // this one stays.
    onCancel = [this] {
        closePressed();
        return true;
    };
}

void CreditsSplash3::onEnterTree() {
    CreditsPage::onEnterTree();
    page1_ = shell.game().find("MainMenu/CreditsSplash");
}

void CreditsSplash3::closePressed() {
    // Freeing page 1 takes pages 2 and 3 along, since they sit inside it. The test turns a second
    // close into nothing, and the focus moves only if there is a menu to take it.
    if (!page1_ || page1_->isQueuedForDeletion()) return;
    page1_->queueFree();
    if (MainMenu* menu = shell.mainMenu())
        tree()->setFocus(&menu->creditsButton(), tree()->focusVisible());
}

}  // namespace quorrin
