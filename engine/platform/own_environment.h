#pragma once
// Settings the game adds to its own environment for the libraries it starts
// (libX11), read by them when they start. They are meant
// for the game's own process: the programs it starts (the browser) get the
// environment as the game was started with it.

#include <string>
#include <string_view>
#include <vector>

namespace qe {

struct EnvironmentSetting {
    std::string name;
    std::string value;
    bool operator==(const EnvironmentSetting&) const = default;
};

// This process's environment, as NAME=value entries.
std::vector<std::string_view> currentEnvironment();

// Whether the environment has an entry named `name`, empty or not.
bool hasEntry(const std::vector<std::string_view>& environment, std::string_view name);

// Adds the setting to this process's environment unless the name is set
// already. Called on the main thread before any other thread starts: adding
// to the environment is not safe while another thread reads it.
void addOwnSetting(const EnvironmentSetting& setting);

// Whether an environment entry (NAME=value) is one the game added for itself.
bool addedForOwnUse(std::string_view entry);

}  // namespace qe
