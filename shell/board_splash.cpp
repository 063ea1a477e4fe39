#include "shell/board_splash.h"

#include "match/palette.h"

namespace quorrin {

BoardSplash::BoardSplash(const qe::Template& tmpl) : qe::ColorRect("BoardSplash") {
    qe::buildScreen(*this, tmpl);
    // Escape over the cover does nothing: the title or the menu is on its way.
    onCancel = [] { return true; };
}

void BoardSplash::onEnterTree() {
    setColor(Palette::boardColor);
}

}  // namespace quorrin
