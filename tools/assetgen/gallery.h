// Gallery pictures, gallery/<letter><page>-<n>.jpg at 1280 x 800: series L
// (landscapes) on pages 1 and 2, series G (generative art) on pages 3 and 4.
#pragma once

#include "assetgen/jobs.h"

namespace assetgen {

inline constexpr char kLandscapeSeries = 'L';
inline constexpr char kGenerativeSeries = 'G';
inline constexpr int kGalleryWidth = 1280;
inline constexpr int kGalleryHeight = 800;

void addGalleryJobs(JobList& jobs);

}  // namespace assetgen
