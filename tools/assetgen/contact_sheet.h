// The contact sheet: every generated picture, scaled down and grouped by
// section, on the board green, for reviewing the art at a glance.
#pragma once

#include <filesystem>
#include <vector>

#include "assetgen/jobs.h"

namespace assetgen {

void writeContactSheet(const std::filesystem::path& assetDir,
                       const std::vector<SheetEntry>& entries, const std::filesystem::path& out);

}  // namespace assetgen
