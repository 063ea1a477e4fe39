// The picture decks: cards2 Furry (animal faces), cards3 Fruits, cards4 Anim
// (creatures of sea, air and garden: fins, feathers and shells). Each is
// card-1-<value>.png for values 1..13, one picture per value.
#pragma once

#include <array>
#include <string>

#include "assetgen/jobs.h"

namespace assetgen {

// The emoji drawn for values 1..13 of face set 2, 3 or 4.
const std::array<std::string, 13>& themedPictures(int faceSet);

void addThemedCardJobs(JobList& jobs);

}  // namespace assetgen
