#pragma once
// What the program gives back as screens come and go, said once for the
// program's window and for the engine without one (tests, benchmarks). How
// the heap hands large blocks back is set once as the program starts
// (returnLargeBlocksWhenFreed, in App::init).

namespace qe {

class SceneTree;
struct Services;

// Once the tree has freed nodes, the pictures only they showed keep their
// bytes but no decoded copy, and the font sizes only their texts were drawn
// in are closed. Once the first frame after that with nothing moving is
// drawn, the pictures it shows keep only the copies it shows, not those at
// another screen's or layout's size. After each, the heap's free pages go
// back to the system (returnFreePages).
void followFreedNodes(SceneTree& tree, Services& services);

}  // namespace qe
