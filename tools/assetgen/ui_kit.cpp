#include "assetgen/ui_kit.h"

namespace assetgen {

void addUiKitJobs(JobList&) {}

}  // namespace assetgen
