// The misuse fuzzer's programs, replayed in every build: a fixed set of pseudo-random programs
// that hand every operation null, stale and live records, against the control built with
// assertions on. The refusals they cause are reported on stderr, which is kept out of the log.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "control/kiv.h"
#include "tests/control/model_test_support.h"
#include "tests/fuzz/misuse_program.h"
#include "toolkit/gadgets.h"

namespace {

using kivtest::KivModelTest;

// A fixed sequence, so that a failure names a program that fails again.
std::vector<uint8_t> Program(uint32_t seed, size_t size) {
    std::vector<uint8_t> bytes(size);
    uint32_t state = seed * 2654435761u + 1;
    for (uint8_t& b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(state >> 24);
    }
    return bytes;
}

class KivMisusePrograms : public KivModelTest, public ::testing::WithParamInterface<uint32_t> {};

// Each program ends with every record it made released; the fixture's own control is untouched.
TEST_P(KivMisusePrograms, RefuseEveryStaleRecordWithoutTouchingIt) {
    addColumns({100});
    KivItem* mine = add("mine");
    const std::vector<uint8_t> bytes = Program(GetParam(), 1500);
    ::testing::internal::CaptureStderr();
    kivfuzz::RunMisuse(kivtest::PlainSkin(), &barSkin_, tk::WindowID(window_), bytes.data(),
                       bytes.size());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("kiv: "), std::string::npos) << "the program misused nothing";
    EXPECT_EQ(KivCountItems(handle_), 1);
    EXPECT_EQ(KivGetCellText(mine, 0), "mine");
}

INSTANTIATE_TEST_SUITE_P(Seeds, KivMisusePrograms, ::testing::Range(uint32_t{1}, uint32_t{41}));

}  // namespace
