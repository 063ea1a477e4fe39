/*
 * Keeps a list of named jobs and runs them on a pool of threads that claim them in list order.
 * That list has no lock, so all adding must be done before run() starts. Sound reports arrive
 * while jobs run and therefore have their own mutex.
 */
#include "assetgen/jobs.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>

namespace assetgen {

void JobList::add(std::string name, std::function<void()> job) {
    jobs_.emplace_back(std::move(name), std::move(job));
}

void JobList::addHeavy(std::string name, std::function<void()> job) {
    // Goes after the earlier heavy jobs and before the light ones: with heavies H1, H2 queued, a
    // third lands at index 2.
    jobs_.emplace(jobs_.begin() + static_cast<long>(heavyCount_++), std::move(name),
                  std::move(job));
}

void JobList::reportSound(SoundStats stats) {
    std::lock_guard<std::mutex> lock(soundMutex_);
    sounds_.push_back(std::move(stats));
}

std::vector<SoundStats> JobList::sounds() const {
    std::lock_guard<std::mutex> lock(soundMutex_);
    auto out = sounds_;
    std::sort(out.begin(), out.end(),
              [](const SoundStats& a, const SoundStats& b) { return a.path < b.path; });
    return out;
}

bool JobList::run(unsigned threads) {
    std::atomic<size_t> nextJob{0};
    std::atomic<bool> ok{true};
    std::mutex errMutex;
    auto worker = [&] {
        // The atomic increment hands each index to one worker.
        for (size_t i = nextJob++; i < jobs_.size(); i = nextJob++) {
            try {
                jobs_[i].second();
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(errMutex);
                std::fprintf(stderr, "assetgen: %s failed: %s\n", jobs_[i].first.c_str(), e.what());
                // A failure is recorded, and the worker goes on to the next job.
                ok = false;
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::max(1u, threads); ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    return ok;
}

unsigned JobList::threadsWanted() {
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    const char* cap = std::getenv("QUORRIN_JOBS");
    if (!cap || !*cap) return cores;
    char* end = nullptr;
    const unsigned long n = std::strtoul(cap, &end, 10);
    // strtoul accepts a minus sign and wraps the value, hence the separate test; *end rejects
    // trailing text such as "8x".
    if (*end || n < 1 || n > 1024 || cap[0] == '-') {
        std::fprintf(stderr, "assetgen: QUORRIN_JOBS=%s is not a number of jobs; using %u\n", cap,
                     cores);
        return cores;
    }
    return static_cast<unsigned>(n);
}

}  // namespace assetgen
