/*
 * Turns a table of options into a screen and keeps its check mark in step with the record. The
 * constructor wires both buttons of an option to one handler; a press stores the code, runs the
 * table's follow-up if it has one, and places the mark again. The choice is read from the record
 * when needed and not cached.
 */
#include "settings/option_chooser.h"

#include "engine/scene/scene_tree.h"
#include "match/game_manager.h"
#include "match/palette.h"
#include "settings/button_wiring.h"

namespace quorrin {

namespace {
// The check sits over the top right corner of the chosen picture.
constexpr float kMarkSize = 52.f;
constexpr float kMarkOverhang = 16.f;
}  // namespace

// The table is kept by reference, so it must outlive the screen.
OptionChooser::OptionChooser(SettingsContextPtr ctx, const ChooserTable& table)
    : qe::Node(table.screen), ctx_(std::move(ctx)), table_(table) {
    const qe::Template& t = *(ctx_.get()->*table_.tmpl);
    const qe::Parts parts = qe::buildScreen(*this, t);
    parts.get<qe::ColorRect>("Background");
    mark_ = &parts.get<qe::ImageRect>("ChosenMark");
    bindBackButton(*this, parts, [this] { backPressed(); });
    for (const ChooserOption& o : table_.options) {
        std::vector<qe::Node*> targets{&parts.get<qe::ImageButton>(o.picture)};
        if (o.note) targets.push_back(&parts.get<qe::Label>(o.note));
        bindPair(parts, o.picture, o.plate, targets,
                 [this, code = o.code] { optionPressed(code); });
    }
}

void OptionChooser::onEnterTree() {
    find<qe::ColorRect>("Background")->setColor(Palette::boardColor);
    markCurrent();
    const ChooserOption* at = current();
    auto* focus = find<qe::Button>(at ? at->picture : table_.options.front().picture);
    tree()->setFocus(focus, tree()->focusVisible());
}

const ChooserOption* OptionChooser::current() const {
    const auto& rec = ctx_->gm.g_data();
    const auto it = rec.find(table_.key);
    // A missing key, a value that is no integer and a code outside the table count as no choice:
    // no mark, and the focus goes to the first option.
    if (it == rec.end() || !it->is_number_integer()) return nullptr;
    for (const ChooserOption& o : table_.options)
        if (o.code == it->get<int>()) return &o;
    return nullptr;
}

void OptionChooser::markCurrent() {
    const ChooserOption* at = current();
    mark_->setVisible(at != nullptr);
    if (!at) return;
    // For a picture 100 wide at 0, 0 the mark starts at 100 - 52 + 16 = 64 across and -16 down, so
    // it sticks out 16 past the top and right edges.
    const qe::Rect r = find(at->picture)->localRect();
    mark_->setRect(
        {r.x + r.w - kMarkSize + kMarkOverhang, r.y - kMarkOverhang, kMarkSize, kMarkSize});
}

void OptionChooser::optionPressed(int code) {
    chooseOption(ctx_->gm, table_.key, code);
    if (table_.chosen) table_.chosen(ctx_->gm);
    markCurrent();
}

void OptionChooser::backPressed() {
    closeScreen(*this, &ctx_->game, table_.focusBack);
}

}  // namespace quorrin
