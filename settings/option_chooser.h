#pragma once
// A chooser, opened under `Game` over the menu: a row of options, each a
// picture button and the plate beneath it, that store their code under one
// key of the record. The current choice carries a check mark and takes the
// keyboard focus when the chooser opens. The layout, card face and card back
// choosers are this screen with their own table.

#include <span>

#include "engine/scene/controls.h"
#include "engine/scene/node.h"
#include "settings/settings_context.h"

namespace quorrin {

struct ChooserOption {
    const char* picture;  // the option's picture button: either button tints it
    const char* plate;    // the plate with its name
    const char* note;     // a text that answers the pointer with the option, or null
    int code;
};

struct ChooserTable {
    const char* screen;                         // the chooser's node name
    qe::TemplatePtr SettingsContext::*tmpl;     // its template
    const char* key;                            // where the code is stored
    const char* focusBack;                      // the settings button that opened it
    std::span<const ChooserOption> options;     // in the order they stand on the screen
    void (*chosen)(GameManager& gm) = nullptr;  // after a code is stored and saved
};

class OptionChooser : public qe::Node {
public:
    OptionChooser(SettingsContextPtr ctx, const ChooserTable& table);

    // The check on the current choice and the focus on it.
    void onEnterTree() override;

    // Either button of an option.
    void optionPressed(int code);
    void backPressed();

private:
    // The option whose code the record holds, or null.
    const ChooserOption* current() const;
    void markCurrent();

    SettingsContextPtr ctx_;
    const ChooserTable& table_;
    qe::ImageRect* mark_;
};

}  // namespace quorrin
