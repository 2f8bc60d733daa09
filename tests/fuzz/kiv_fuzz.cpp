// libFuzzer entry: every input is a program of user actions, operations and callback plans
// (fuzz_program.h), run against a control on the headless backend with the control's invariants
// checked after every step.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/differential.h"
#include "tests/fuzz/invariants.h"
#include "tests/fuzz/session.h"
#include "toolkit/app.h"

namespace {

// Made once: the toolkit runs for the whole process, and the skins with it.
kivfuzz::Resources* resources = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string error;
    if (!tk::Init(tk::BackendKind::Headless, &error)) {
        std::fprintf(stderr, "kiv_fuzz: the toolkit does not start: %s\n", error.c_str());
        std::abort();
    }
    resources = new kivfuzz::Resources(kivfuzz::MakeResources());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        kivfuzz::Session session(*resources);
        session.run(data, size);
    }
    const std::string difference = kivfuzz::RunDifferential(*resources, data, size);
    if (!difference.empty()) kivfuzz::Fail("large-tree mode differs %s", difference.c_str());
    return 0;
}
