/*
 * Hides the differences between systems in setting environment variables, and makes uniquely named
 * temporary folders by trying random numbers.
 */
#include "support/Portable.h"

#include <cstdlib>
#include <random>
#include <stdexcept>
#include <system_error>

void setEnvironment(const char* name, const char* value) {
#ifdef _WIN32
    _putenv_s(name, value);
#else
    // The 1 replaces a value that is already set, as _putenv_s does.
    setenv(name, value, 1);
#endif
}

std::filesystem::path makeTemporaryFolder(const std::string& stem) {
    std::random_device entropy;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    // create_directory fails on a name already taken, so two tests never share a folder.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = base / (stem + "-" + std::to_string(entropy()));
        // With an error code a failed attempt does not throw, so the loop goes on to another
        // number and only the hundredth failure ends in the exception below.
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error)) return candidate;
    }
    throw std::runtime_error("cannot make a temporary folder " + stem + "-* in " + base.string());
}
