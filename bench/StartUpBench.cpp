// Start-up cost: the catalogue's load of its 417 pictures, taken several times, and the memory
// the loaded catalogue holds.
#include "bench/BenchTools.h"
#include "content/Database.h"
#include "shell/ImageLoader.h"

// Builds and deletes a whole _Database in each run, so no earlier catalogue is alive during a
// load, and times the constructor alone by wall clock and by thread processor time. The picture
// tally keeps counting across runs, so each run checks its difference.
int main(int argc, char** argv) {
    startBenchGame();
    // An argument that is not a number reads as 0 and is raised to 1, so millis[0] below exists.
    const int Runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10; // optional: how many runs
    std::vector<double> millis, cpuMillis;
    long heldKb = 0;
    for (int i = 0; i < Runs; ++i) {
        const unsigned long loadedBefore = imageTally().loaded;
        const long before = statusKb("VmRSS");
        const Bench_Clock::time_point start = Bench_Clock::now();
        const double cpuStart = cpuMicros(CLOCK_THREAD_CPUTIME_ID);
        auto* database = new _Database;
        millis.push_back(microsOf(Bench_Clock::now() - start) / 1000);
        cpuMillis.push_back((cpuMicros(CLOCK_THREAD_CPUTIME_ID) - cpuStart) / 1000);
        heldKb = statusKb("VmRSS") - before;
        if (imageTally().loaded - loadedBefore != 417)
            std::printf("  warning: %lu pictures loaded, not 417\n", imageTally().loaded - loadedBefore);
        delete database;
    }
    std::printf("catalogue start-up load, 417 pictures, %d runs\n", Runs);
    // percentile sorts its own copy, so millis[0] is still the first run; with 10 runs the median
    // is the sixth smallest.
    std::printf("  first run %.1f ms, median %.1f ms, slowest %.1f ms (target under 250 ms)\n", millis[0],
                percentile(millis, 0.5), percentile(millis, 1.0));
    std::printf("  processor time of the loading thread: median %.1f ms\n", percentile(cpuMillis, 0.5));
    std::printf("  resident memory the loaded catalogue holds: %.1f MB\n", double(heldKb) / 1024);
    return 0;
}
