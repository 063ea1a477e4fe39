#pragma once
// The shell's screen catalogue: one template per screen, read at start-up
// and checked once through its screen's class. Opening a screen builds a
// fresh copy of its template.

#include "engine/scene/screen_kit.h"

namespace quorrin {

class Shell;

struct ScreenCatalogue {
    // Reads the shell's templates from `templates`, naming for each the screen
    // that the start-up check builds it through; throws qe::TemplateError
    // naming the file when one is missing or cannot be read.
    static ScreenCatalogue read(qe::ScreenTemplates& templates, Shell& shell);

    qe::TemplatePtr titleSplash;
    qe::TemplatePtr boardSplash;
    qe::TemplatePtr mainMenu;
    qe::TemplatePtr winSplash;
    qe::TemplatePtr creditsSplash;
    qe::TemplatePtr creditsSplash2;
    qe::TemplatePtr creditsSplash3;
    qe::TemplatePtr recordsSplash;
    qe::TemplatePtr recordsColumn;  // one difficulty's column, three times
    qe::TemplatePtr howToPlaySplash;
    qe::TemplatePtr howToPlayColumn;  // one difficulty's figures, three times side by side

    // Held and never opened; it has no template of its own.
    qe::TemplatePtr settingsMusicSplashErr;
};

}  // namespace quorrin
