// Card backs, cardsBack/cardBack<code>.png: 1 red, 2 blue, 3 logo, 4 toys, 6 fruits.
#pragma once

#include "assetgen/jobs.h"

namespace assetgen {

void addCardBackJobs(JobList& jobs);

}  // namespace assetgen
