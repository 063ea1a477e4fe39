#pragma once
// The layout chooser: stores the board layout and places the board at once,
// even under a paused game.

#include "settings/option_chooser.h"

namespace quorrin {

class SettingsLaySplash : public OptionChooser {
public:
    explicit SettingsLaySplash(SettingsContextPtr ctx);
};

}  // namespace quorrin
