#pragma once
// The card back chooser: stores the back that the next deal puts on every card.

#include "settings/option_chooser.h"

namespace quorrin {

class SettingsCbSplash : public OptionChooser {
public:
    explicit SettingsCbSplash(SettingsContextPtr ctx);
};

}  // namespace quorrin
