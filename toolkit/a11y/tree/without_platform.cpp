// Start and Stop of a build without a platform layer: the program stays as it is.
#include "toolkit/a11y/a11y.h"

namespace tk::a11y {

bool Start(std::string* why) {
    if (why) *why = "built without an accessibility layer";
    return false;
}

void Stop() {}

}  // namespace tk::a11y
