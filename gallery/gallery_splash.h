#pragma once
// The gallery index `GallerySplash`, opened under the main menu: the bank and
// the four page buttons, each with a twin, under two captions (pages 1 and 2,
// pages 3 and 4). Pages open under `Game`, above the index.

#include <cstdint>
#include <memory>

#include "engine/scene/controls.h"

namespace quorrin {

class Gallery;

class GallerySplash : public qe::Node {
public:
    explicit GallerySplash(std::shared_ptr<Gallery> gallery);

    // Background to the felt colour, then the label refreshed through _setScore(0).
    void onEnterTree() override;

    // Takes `score` off the bank without a check, saves the record and shows
    // the new bank. Called with 0 to refresh the label.
    bool _setScore(std::int64_t score);

    void backPressed();
    void pageButtonPressed(int page);

    qe::Label& scoreLabel() const { return *score_; }

private:
    std::shared_ptr<Gallery> gallery_;
    qe::ColorRect* background_;
    qe::Label* score_;
    qe::ImageButton* back_;
    qe::ImageButton* first_;
};

}  // namespace quorrin
