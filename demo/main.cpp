// quorrin_demo: the engine's demo scene in a real window.
#include "demo/demo_scene.h"
#include "engine/app/app.h"

int main() {
    qe::App app;
    if (!app.init("Quorrin engine demo")) return 1;
    qdemo::buildDemo(app.tree().root(), [&app] { app.quit(); });
    return app.run();
}
