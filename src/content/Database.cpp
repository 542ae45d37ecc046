#include "content/Database.h"

#include <cstring>

// Filled by the catalogue's own work; until then the catalogue is empty.
_Database::_Database() { std::memset(static_cast<void*>(this), 0, sizeof *this); }

_Database::~_Database() = default;
