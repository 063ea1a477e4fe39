/*
 * Hooks two scene tree signals to cache trimming, each ending with returnFreePages; services is
 * captured by reference, so it must outlive the connections.
 */
#include "engine/app/memory.h"

#include "engine/platform/heap.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/services.h"

namespace qe {

void followFreedNodes(SceneTree& tree, Services& services) {
    tree.nodesFreed.connect([&services] {
        services.images.releaseUnused();
        services.fonts.closeUnused();
        returnFreePages();
    });
    tree.settled.connect([&services](uint64_t frame) {
        services.images.keepOnlyShown(frame);
        returnFreePages();
    });
}

}  // namespace qe
