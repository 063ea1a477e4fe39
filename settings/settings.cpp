#include "settings/settings.h"

#include "settings/settings_cb_splash.h"
#include "settings/settings_cf_splash.h"
#include "settings/settings_del_splash.h"
#include "settings/settings_lay_splash.h"
#include "settings/settings_splash.h"

namespace quorrin {

Settings::Settings(GameManager& gm, qe::Node& game, const std::filesystem::path& screensDir)
    : ctx_(SettingsContext::load(gm, game, screensDir)) {
    SettingsSplash settings(ctx_);
    SettingsLaySplash layout(ctx_);
    SettingsCfSplash faces(ctx_);
    SettingsCbSplash backs(ctx_);
    SettingsDelSplash reset(ctx_);
}

SettingsSplash* Settings::open(qe::Node& menu) const {
    if (menu.find("SettingsSplash")) return nullptr;
    return menu.make<SettingsSplash>(ctx_);
}

}  // namespace quorrin
