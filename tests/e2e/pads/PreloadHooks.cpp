// Loaded before SDL 1.2 (LD_PRELOAD), this library stands in front of the game's first calls into
// SDL 1.2 and attaches the virtual pads just before them, so the game's own start-up counts them.
// No SDL header here: these are SDL 1.2's entry points, passed on unchanged to the next library.
#include "VirtualPads.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

template <typename Call>
Call nextCall(const char* name) {
    Call call = reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
    if (!call) {
        std::fprintf(stderr, "virtual pads: no %s behind this library\n", name);
        std::abort();
    }
    return call;
}

} // namespace

extern "C" int SDL_Init(uint32_t flags) {
    static const auto next = nextCall<int (*)(uint32_t)>("SDL_Init");
    attachVirtualPads();
    return next(flags);
}

extern "C" int SDL_InitSubSystem(uint32_t flags) {
    static const auto next = nextCall<int (*)(uint32_t)>("SDL_InitSubSystem");
    attachVirtualPads();
    return next(flags);
}

extern "C" void SDL_Quit() {
    static const auto next = nextCall<void (*)()>("SDL_Quit");
    forgetVirtualPads();
    next();
}
