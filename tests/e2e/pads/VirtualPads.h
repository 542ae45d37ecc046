// The virtual pads of the pad tests: attached in SDL 2 before the game starts SDL, driven by
// commands (VirtualPads.cpp says which).
#pragma once

// Attaches the pads that BRAKMOR_VIRTUAL_PADS asks for (1 to 4) and starts reading commands from
// the FIFO named by BRAKMOR_VIRTUAL_PADS_FIFO; does nothing without the first. Only the first call
// does anything.
void attachVirtualPads();

// Called before SDL shuts down, after which commands are refused.
void forgetVirtualPads();

// Applies one command line; 0 when done, -1 (with the reason on the error stream) when not. For a
// program that drives the pads from inside, found with dlsym.
extern "C" int virtualPadCommand(const char* line);
