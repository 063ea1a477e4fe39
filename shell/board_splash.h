#pragma once
// The board cover: a full-window felt rectangle that hides the first deal
// until the first game starts.

#include "engine/scene/controls.h"
#include "engine/scene/screen_kit.h"

namespace quorrin {

class BoardSplash : public qe::ColorRect {
public:
    explicit BoardSplash(const qe::Template& tmpl);
    void onEnterTree() override;
};

}  // namespace quorrin
