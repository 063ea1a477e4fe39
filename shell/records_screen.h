#pragma once
// The records screen: the records of the three difficulties side by side,
// each in a column built from one column template. Opened from the main menu
// (its button or the key R) under the menu; its back button or Escape closes it.

#include "engine/scene/controls.h"
#include "engine/scene/screen_kit.h"

namespace quorrin {

class Shell;

class RecordsSplash : public qe::Node {
public:
    RecordsSplash(const qe::Template& tmpl, const qe::Template& column, Shell& shell);

    void onEnterTree() override;
    // Writes every column from the records as they stand.
    void showRecords();
    void backPressed();

private:
    struct Column {
        int difficulty;
        qe::Label* won;
        qe::Label* time;
        qe::Label* moves;
        qe::Label* award;
    };

    Shell& shell_;
    qe::ImageButton* back_;
    std::vector<Column> columns_;
};

}  // namespace quorrin
