#pragma once
// A thread of our own that calls into SDL holds a SdlWorkerScope for its whole
// run. SDL keeps some state for each thread that uses it (the last error's
// message among it) and lets go of it only for the threads it starts itself;
// for any other thread it stays allocated after the thread has gone, unless
// the thread hands it back before it ends, which the scope does.

namespace qe {

// SDL works out what the processor can do the first time it is asked, with
// no lock: a thread that asks while another is still finding out can be told
// "nothing", and that answer stays. Its blitters then lose their fast paths
// and its sample converters are missing altogether, so no sound loads. Called
// once on the main thread before any thread of ours starts.
void settleProcessorFeatures();

class SdlWorkerScope {
public:
    SdlWorkerScope() = default;
    ~SdlWorkerScope();
    SdlWorkerScope(const SdlWorkerScope&) = delete;
    SdlWorkerScope& operator=(const SdlWorkerScope&) = delete;
};

}  // namespace qe
