#include <algorithm>
#include <iterator>

#include "toolkit/scale.h"

namespace tk {

// Here, below the painter, so that drawing can check a surface's scale without the window
// system.
bool IsAllowedScale(double scale) {
    return std::find(std::begin(AllowedScales), std::end(AllowedScales), scale) !=
           std::end(AllowedScales);
}

}  // namespace tk
