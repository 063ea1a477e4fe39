#pragma once
// The screen catalogue: one template per screen, read and checked once at
// start-up. Opening a screen builds a fresh copy of its template.

#include <filesystem>
#include <memory>

#include "engine/template.h"

namespace quorrin {

struct ScreenCatalogue {
    using TemplatePtr = std::shared_ptr<qe::Template>;

    // Reads every template of the folder; throws qe::TemplateError naming the
    // file (and node) when one is missing or malformed.
    static ScreenCatalogue load(const std::filesystem::path& screensDir);

    TemplatePtr titleSplash;
    TemplatePtr boardSplash;
    TemplatePtr mainMenu;
    TemplatePtr winSplash;
    TemplatePtr creditsSplash;
    TemplatePtr creditsSplash2;
    TemplatePtr creditsSplash3;

    // The gallery's and the settings' screens keep their templates with their
    // own code (gallery/, settings/), read at start-up alongside these.

    // Held and never opened; it has no template of its own.
    TemplatePtr settingsMusicSplashErr;
};

}  // namespace quorrin
