#include "shell/GameFolder.h"

#include <string>
#include <unistd.h>

bool enterGameFolder() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return false;
    const std::string executable(path, size_t(length));
    const size_t slash = executable.rfind('/');
    if (slash == std::string::npos) return false;
    return chdir(executable.substr(0, slash + 1).c_str()) == 0;
}
