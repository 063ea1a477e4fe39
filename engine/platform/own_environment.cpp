/*
 * Adds settings to the process's environment and remembers them, so that they can be told apart
 * from what was there at the start.
 */
#include "engine/platform/own_environment.h"

#include <algorithm>
#include <cstdlib>

extern char** environ;

namespace qe {

namespace {

// What addOwnSetting added, as NAME=value entries.
std::vector<std::string>& added() {
    static std::vector<std::string> entries;
    return entries;
}

}  // namespace

std::vector<std::string_view> currentEnvironment() {
    std::vector<std::string_view> environment;
    // The views point into the environment's own strings, so they must not be kept across changes
    // to it.
    for (char** e = environ; e && *e; ++e) environment.emplace_back(*e);
    return environment;
}

bool hasEntry(const std::vector<std::string_view>& environment, std::string_view name) {
    return std::any_of(environment.begin(), environment.end(), [name](std::string_view entry) {
        return entry.substr(0, entry.find('=')) == name;
    });
}

void addOwnSetting(const EnvironmentSetting& setting) {
    if (std::getenv(setting.name.c_str())) return;
    if (setenv(setting.name.c_str(), setting.value.c_str(), 0) != 0) return;
    // Recorded only once setenv has succeeded; addedForOwnUse() compares the whole entry, value
    // included.
    added().push_back(setting.name + "=" + setting.value);
}

bool addedForOwnUse(std::string_view entry) {
    const auto& a = added();
    return std::find(a.begin(), a.end(), entry) != a.end();
}

}  // namespace qe
