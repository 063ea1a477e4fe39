// The classic deck: 52 playing cards in cards1/card-<suit>-<value>.png.
// Suits: 1 spades, 2 hearts, 3 clubs, 4 diamonds; values 1 ace .. 13 king.
#pragma once

#include "assetgen/jobs.h"

namespace assetgen {

void addClassicCardJobs(JobList& jobs);

}  // namespace assetgen
