// Frees the toolkit's images and fonts after the last test, so that leak checkers see only
// what the code under test lost.
#include <gtest/gtest.h>

#include "toolkit/font.h"
#include "toolkit/image.h"

namespace {

class ReleaseDrawingResources : public ::testing::Environment {
  public:
    void TearDown() override {
        tk::detail::ReleaseAllImages();
        tk::detail::ReleaseAllFonts();
    }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new ReleaseDrawingResources);

}  // namespace
