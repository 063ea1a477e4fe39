#pragma once
// The card face chooser: stores the face set that the next deal draws its
// cards from.

#include "settings/option_chooser.h"

namespace quorrin {

class SettingsCfSplash : public OptionChooser {
public:
    explicit SettingsCfSplash(SettingsContextPtr ctx);
};

}  // namespace quorrin
