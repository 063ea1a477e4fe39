// Quorrin: the desktop program. Opens the window and boots the game.
#include <cstdio>

#include "engine/app/app.h"
#include "engine/platform/platform.h"
#include "engine/scene/template.h"
#include "shell/session.h"

int main() {
    qe::App app;
    if (!app.init("Quorrin", {1280, 800}, "screens/title.json")) return 1;
    app.setWindowIcon(app.services().assetRoot / "icons" / "quorrin-128.png");
    app.setBackdrop("ui/felt.png");
    try {
        quorrin::Session session(app.tree(), qe::userDataDir(),
                                 app.services().assetRoot / "screens");
        return app.run();
    } catch (const qe::TemplateError& e) {
        std::fprintf(stderr, "quorrin: %s\n", e.what());
        return 1;
    }
}
