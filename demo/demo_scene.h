#pragma once
// The engine's demo: a board of 52 cards that light up under the pointer and
// turn over when pressed, with a sound, a burst of sparks, a pulse of the
// title, and a timer that turns the card back. M toggles the
// music. Nothing runs while nobody touches it.

#include <functional>

#include "engine/scene/node.h"

namespace qdemo {

// Builds the demo under `root` (the tree's root, or any full-canvas node).
// Escape calls `quit`.
void buildDemo(qe::Node& root, std::function<void()> quit = {});

}  // namespace qdemo
