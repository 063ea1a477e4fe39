// The program's icon in icons/: a pair of cards on the felt, one face down,
// one face up, as PNG at the desktop's sizes and as SVG. The window, the
// launcher and the package all show it.
#pragma once

#include "assetgen/jobs.h"

namespace assetgen {

// The sizes of icons/quorrin-<size>.png.
inline constexpr int kAppIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

void addAppIconJobs(JobList& jobs);

}  // namespace assetgen
