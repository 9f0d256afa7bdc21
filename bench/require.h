// Work that fails is quick, so a figure counts only when the work behind it was done.
#pragma once

#include <stdexcept>

#define REQUIRE(condition) ((condition) ? void() : throw std::runtime_error("Nothing measured. Failed: " #condition))
