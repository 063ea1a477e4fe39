#include "engine/platform/window_environment.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace qe {

std::vector<EnvironmentSetting> windowSettings(const std::vector<std::string_view>& environment,
                                               bool busInRuntimeDir) {
    std::vector<EnvironmentSetting> settings;
    if (!hasEntry(environment, "XCOMPOSEFILE")) settings.push_back({"XCOMPOSEFILE", "/dev/null"});
    // An address of no kind libdbus knows: refused at once, nothing started.
    if (!hasEntry(environment, "DBUS_SESSION_BUS_ADDRESS") && !busInRuntimeDir)
        settings.push_back({"DBUS_SESSION_BUS_ADDRESS", "disabled:"});
    return settings;
}

void prepareWindowLibraries() {
    bool bus = false;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        std::error_code ec;
        bus = std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
    }
    for (const EnvironmentSetting& s : windowSettings(currentEnvironment(), bus)) addOwnSetting(s);
}

}  // namespace qe
