// The tags that decide which rows may receive which dragged rows.
#include <string_view>

#include "control/gestures/drag_drop.h"
#include "control/kiv.h"
#include "toolkit/text.h"

bool KivAcceptsDrop(const KivItem* d, const KivItem* r) {
    if (r->dropFilter.empty()) return true;
    const std::string_view filter = r->dropFilter;
    bool accepted = false;
    // The filter is not split: each field is looked for anywhere in it, inside words too.
    tk::ForEachField(d->dragTags, "&", static_cast<intptr_t>(d->dragTags.size()) + 1,
                     [&](std::string_view field) {
                         if (!field.empty() && filter.find(field) != std::string_view::npos) {
                             accepted = true;
                         }
                     });
    return accepted;
}
