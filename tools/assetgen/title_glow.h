// The title's glow, worked out once here instead of on every frame: for each
// bright thing on the title (the card fan, the logo) a halo
// picture of its blurred light, which the title adds over the thing with an
// animated strength. The tagline's thin letters make too little light to show.
#pragma once

#include "assetgen/image.h"
#include "assetgen/jobs.h"

namespace assetgen {

// How far a halo may reach past the thing it is made from, on every side.
inline constexpr int kHaloReach = 40;

// A halo's picture, cut to its light, and where its top-left corner lies
// from the thing's: the title's template places it there, drawn added.
struct Halo {
    Canvas picture;
    int x, y;
};

// The halo of `picture` (drawn one to one on the title): its bright parts
// kept, shrunk to a quarter, blurred wide and brought back to full size. The
// light is in the colour and alpha together (colour × alpha is what adds).
Halo haloOf(const Canvas& picture);

void addTitleGlowJobs(JobList& jobs);

}  // namespace assetgen
