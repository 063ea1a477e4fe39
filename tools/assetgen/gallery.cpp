/*
 * Queues a painting job and a sheet entry for each gallery picture, with a small page table
 * deciding the series, the number of pictures and the file names.
 */
#include "assetgen/gallery.h"

#include <string>

#include "assetgen/gallery_art.h"

namespace assetgen {

void addGalleryJobs(JobList& jobs) {
    // Pages 1 and 2 hold nine pictures each, page 3 nine and page 4 seven.
    struct Page {
        char series;
        int page, count, firstIndex;
    };
    const Page pages[] = {{kLandscapeSeries, 1, 9, 0},
                          {kLandscapeSeries, 2, 9, 9},
                          {kGenerativeSeries, 3, 9, 0},
                          {kGenerativeSeries, 4, 7, 9}};
    for (const Page& p : pages) {
        for (int n = 1; n <= p.count; ++n) {
            std::string rel = std::string("gallery/") + p.series + std::to_string(p.page) + "-" +
                              std::to_string(n) + ".jpg";
            jobs.showOnSheet({std::string("Gallery page ") + std::to_string(p.page) + " (series " +
                                  p.series + ")",
                              rel, 132, 82});
            // n counts from 1, index from 0 across both pages of a series: picture 7 of page 4
            // gives 9 + 7 - 1 = 15.
            int index = p.firstIndex + n - 1;
            bool landscape = p.series == kLandscapeSeries;
            // The job holds copies, since p and n no longer exist once the loops have ended.
            jobs.addHeavy(rel, [path = jobs.asset(rel), index, landscape] {
                Canvas c(kGalleryWidth, kGalleryHeight);
                if (landscape) {
                    paintLandscape(c, index);
                } else {
                    paintGenerative(c, index);
                }
                c.saveJpeg(path, 90);
            });
        }
    }
}

}  // namespace assetgen
