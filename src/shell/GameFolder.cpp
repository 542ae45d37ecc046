/*
 * Each platform's version asks the system for the executable's path, cuts it after the last
 * separator and enters that folder.
 */
#include "shell/GameFolder.h"

#include <string>

#ifdef _WIN32
#include <windows.h>

bool enterGameFolder() {
    // Long paths are allowed past MAX_PATH; the buffer holds the longest the system gives.
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    // A path too long for the buffer is cut and reported as the full buffer size, so that length
    // fails too.
    if (length == 0 || length >= path.size()) return false;
    path.resize(length);
    const size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return false;
    return SetCurrentDirectoryW(path.substr(0, slash + 1).c_str()) != 0;
}

#else
#include <unistd.h>

bool enterGameFolder() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return false;
    // `readlink` adds no terminator, so the string is built from the returned length.
    const std::string executable(path, size_t(length));
    const size_t slash = executable.rfind('/');
    if (slash == std::string::npos) return false;
    // Keeping the slash turns "/game" into "/", not an empty path.
    return chdir(executable.substr(0, slash + 1).c_str()) == 0;
}
#endif
