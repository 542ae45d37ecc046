// The whole game played by the replay script (opening, title and menu, the duel, the pause, both
// tool screens, Escape), unpaced on the dummy drivers: its time and the peak resident memory.
#include "bench/BenchTools.h"
#include "session/SessionScript.h"
#include "support/TestSystem.h"

int main() {
    prepareBenchRun();
    testSystem(); // the test harness's start-up, whose record the script reads, outside the time
    const Bench_Clock::time_point start = Bench_Clock::now();
    _Session_Digest digest;
    playSession(digest);
    std::printf("full scripted session: %zu frames in %.2f s unpaced (dummy drivers)\n", digest.lines.size(),
                microsOf(Bench_Clock::now() - start) / 1e6);
    std::printf("  peak resident memory: %.1f MB (target under 120 MB)\n", double(statusKb("VmHWM")) / 1024);
    return 0;
}
