// The asset tree sits beside the executable; its paths are relative to that folder.
#pragma once

// Makes the folder of the running executable the working folder, wherever the game was started
// from. Returns false when the folder cannot be found or entered (the paths then stay as they are).
bool enterGameFolder();
