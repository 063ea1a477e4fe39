// Quorrin: the desktop program. Opens the window and boots the game.
#include <cstdio>

#include "engine/app/app.h"
#include "engine/platform/platform.h"
#include "engine/scene/services.h"
#include "engine/scene/template.h"
#include "persistence/folder_lock.h"
#include "shell/language.h"
#include "shell/session.h"

int main() {
    // First: every message and screen from here on is in the player's language.
    quorrin::speakDesktopLanguage(qe::defaultAssetRoot());
    // Before the window opens: a second game on the same folder stops here.
    const std::filesystem::path dataDir = qe::userDataDir();
    const quorrin::FolderLock lock(dataDir);
    if (lock.taken()) {
        std::fprintf(stderr, "quorrin: %s\n", lock.takenMessage().c_str());
        return 1;
    }
    qe::App app;
    if (!app.init("Quorrin", {1280, 800}, "screens/title.json")) return 1;
    app.setWindowIcon(app.services().assetRoot / "icons" / "quorrin-128.png");
    app.setBackdrop("ui/felt.jpg");
    try {
        quorrin::Session session(app.tree(), dataDir, app.services().assetRoot / "screens");
        return app.run();
    } catch (const qe::TemplateError& e) {
        std::fprintf(stderr, "quorrin: %s\n", e.what());
        return 1;
    }
}
