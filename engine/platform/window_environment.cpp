/*
 * Lists the settings an environment still lacks, then adds them to the process. Building the list
 * changes nothing, so it can be worked out for an invented environment too.
 */
#include "engine/platform/window_environment.h"

namespace qe {

std::vector<EnvironmentSetting> windowSettings(const std::vector<std::string_view>& environment) {
    std::vector<EnvironmentSetting> settings;
    if (!hasEntry(environment, "XCOMPOSEFILE")) settings.push_back({"XCOMPOSEFILE", "/dev/null"});
    return settings;
}

void prepareWindowLibraries() {
    for (const EnvironmentSetting& s : windowSettings(currentEnvironment())) addOwnSetting(s);
}

}  // namespace qe
