// The differential run: one input on a control without KivFlagLargeTree and on one with it,
// which must agree in every reading and every pixel after every step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/session.h"

namespace kivfuzz {

// Compared up to the first step whose rows are taller in all than float holds exactly. Empty when
// the two controls agreed throughout; else the first step after which they did not,
// and how.
std::string RunDifferential(Resources& resources, const uint8_t* data, size_t size);

}  // namespace kivfuzz
