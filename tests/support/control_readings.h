// What a caller can read of a control, written out as text, one line per record, so that two
// controls driven alike can be compared and their first difference shown. Rows are named by
// their place in display order (pre-order over the tree), not by address. Geometry is read for
// laid-out rows only: rows inside collapsed subtrees keep whatever a past pass left there.
#pragma once

#include <cstdint>
#include <string>

namespace kivtest {

std::string ControlReadings(intptr_t handle);

// The first line where two readings differ, with its number, or empty when they agree.
std::string FirstDifference(const std::string& a, const std::string& b);

}  // namespace kivtest
