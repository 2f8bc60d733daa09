// The fuzzer's committed corpus, replayed as ordinary tests: every seed and every input that once
// found a fault runs through the fuzzer's session with its invariants, in each build of the test
// command (the thread sanitizer's too, which the fuzzer itself never runs under). An invariant
// the control breaks aborts the test with the fuzzer's message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/differential.h"
#include "tests/fuzz/session.h"
#include "toolkit/app.h"

namespace {

std::vector<std::string> CorpusFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(KIV_FUZZ_CORPUS_DIR)) {
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<uint8_t> Bytes(const std::string& name) {
    std::ifstream file(std::string(KIV_FUZZ_CORPUS_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class FuzzCorpus : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override { ASSERT_TRUE(tk::Init(tk::BackendKind::Headless)); }
    void TearDown() override { tk::Shutdown(); }
};

TEST_P(FuzzCorpus, RunsWithTheControlsInvariantsKept) {
    const std::vector<uint8_t> input = Bytes(GetParam());
    ASSERT_FALSE(input.empty());
    kivfuzz::Resources resources = kivfuzz::MakeResources();
    {
        kivfuzz::Session session(resources);
        session.run(input.data(), input.size());
    }
    EXPECT_TRUE(tk::IsRunning());
}

// The same input on a control without KivFlagLargeTree and on one with it: every reading and
// every pixel agree after every step.
TEST_P(FuzzCorpus, ShowsTheSameWithAndWithoutTheLargeTreeFlag) {
    const std::vector<uint8_t> input = Bytes(GetParam());
    ASSERT_FALSE(input.empty());
    kivfuzz::Resources resources = kivfuzz::MakeResources();
    EXPECT_EQ(kivfuzz::RunDifferential(resources, input.data(), input.size()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, FuzzCorpus, ::testing::ValuesIn(CorpusFiles()), [](const auto& param) {
        std::string name = param.param;
        std::replace_if(
            name.begin(), name.end(),
            [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

}  // namespace
