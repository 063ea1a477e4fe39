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

    // The gallery's and the settings' screens plug their templates in here
    // when they load them; until then they stay empty and nothing opens them.
    TemplatePtr gallerySplash;
    TemplatePtr galleryPg1Splash;
    TemplatePtr galleryPg2Splash;
    TemplatePtr galleryPg3Splash;
    TemplatePtr galleryPg4Splash;
    TemplatePtr galleryPopUpSplash;
    TemplatePtr galleryPopUpSplashErr;
    TemplatePtr settingsSplash;
    TemplatePtr settingsLaySplash;
    TemplatePtr settingsCfSplash;
    TemplatePtr settingsCbSplash;
    TemplatePtr settingsDelSplash;
    // Held and never opened; it has no template of its own yet.
    TemplatePtr settingsMusicSplashErr;
};

}  // namespace quorrin
