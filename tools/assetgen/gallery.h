// Gallery pictures, gallery/<letter><page>-<n>.jpg: series L (landscapes) on pages 1-2, series G
// (generative art) on pages 3-4.
#pragma once

#include "assetgen/jobs.h"

namespace assetgen {

void addGalleryJobs(JobList& jobs);

}  // namespace assetgen
