#pragma once
// The credits: three pages, each opened over the one before, forward only.
// Page 1 links to the makers of what the game is built from; page 3 closes
// all three at once.

#include <array>
#include <string_view>

#include "engine/scene/controls.h"
#include "engine/scene/screen_kit.h"

namespace quorrin {

class Shell;

// The pages the three links of page 1 open, in the order of their buttons.
struct CreditLink {
    std::string_view button;
    std::string_view url;
};
inline constexpr std::array<CreditLink, 3> kCreditLinks{{
    {"SdlLink", "https://www.libsdl.org/"},
    {"FontsLink", "https://dejavu-fonts.github.io/"},
    {"EmojiLink", "https://github.com/googlefonts/noto-emoji"},
}};

// What every page shares: the felt background and Escape.
class CreditsPage : public qe::Node {
public:
    CreditsPage(std::string name, const qe::Template& tmpl, Shell& shell);
    void onEnterTree() override;

protected:
    // The button that takes the focus when the page shows.
    qe::ImageButton* firstFocus = nullptr;
    Shell& shell;
};

class CreditsSplash : public CreditsPage {
public:
    CreditsSplash(const qe::Template& tmpl, Shell& shell);
    void nextPressed();
    void linkPressed(std::string_view url);
};

class CreditsSplash2 : public CreditsPage {
public:
    CreditsSplash2(const qe::Template& tmpl, Shell& shell);
    void nextPressed();
};

class CreditsSplash3 : public CreditsPage {
public:
    CreditsSplash3(const qe::Template& tmpl, Shell& shell);
    void onEnterTree() override;
    void closePressed();

private:
    qe::Node* page1_ = nullptr;
};

}  // namespace quorrin
