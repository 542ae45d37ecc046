// What the tests ask of the system, said once for Linux and Windows alike.
#pragma once

#include <filesystem>
#include <string>

// Sets a variable in this process's environment, where SDL reads its driver choices.
void setEnvironment(const char* name, const char* value);

// Makes a new, empty folder in the system's folder for temporary files, its name starting with
// `stem`. Throws std::runtime_error when it cannot.
std::filesystem::path makeTemporaryFolder(const std::string& stem);
