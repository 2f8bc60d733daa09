/*
 * Shows people in one list control and keeps their data only there: ages and invitations are read
 * back from the rows' cells and check boxes, so no second copy has to be kept in step. open must
 * succeed first, as it makes the window, skins, callbacks and columns that the rest relies on.
 * fill, deleteSelected and sortBy then change the rows inside a batch. The control reports clicks
 * through OnItem and OnHeader, which find the object again through the context pointer.
 */
#include "people/people.h"

#include <cstdint>
#include <string>
#include <vector>

#include "control/kiv.h"
#include "skins/sheets.h"
#include "toolkit/app.h"
#include "toolkit/events.h"
#include "toolkit/gadgets.h"
#include "toolkit/scale.h"

namespace {

constexpr intptr_t kFlags = KivFlagRowSelect | KivFlagColumnLines | KivFlagMultiSelect |
                            KivFlagKeyboard | KivFlagCheckBoxState;
constexpr const char* kNames[] = {"Ada", "Byron", "Charles", "Dora", "Emil", "Fay", "Gus"};
constexpr const char* kCities[] = {"London", "Paris", "Oslo", "Rome", "Lima"};

// Builds the same person for the same number, with a tab between cells. For i = 10 the name is
// kNames[3] with the number, the age 18 + 370 % 70 = 38 and the city kCities[0]: "Dora 10", "38",
// "London". Ages run from 18 to 87.
std::string PersonText(int i) {
    const std::string name = std::string(kNames[i % 7]) + " " + std::to_string(i);
    const int age = 18 + (i * 37) % 70;
    return name + "\t" + std::to_string(age) + "\t" + kCities[i % 5];
}

}  // namespace

// Also closes the window left by an open that failed after making it.
PeopleList::~PeopleList() {
    close();
}

bool PeopleList::open() {
    window_ = tk::OpenWindow(tk::Any, 0, 0, 520, 420, "People",
                             tk::WindowCentred | WS_CAPTION | WS_SYSMENU);
    if (window_ == 0) return false;
    // The skins carry the sheets drawn at the scale windows open at, so they are sharp there.
    const std::vector<ScaledSheet> sheets = ScaledSheetsFor(SheetKind::Control, tk::DefaultScale());
    const KivSkin skin =
        KivSkinCreateScaled(ControlSheet().data, ControlSheet().size, sheets.data(), sheets.size());
    const std::vector<ScaledSheet> barSheets =
        ScaledSheetsFor(SheetKind::LightScrollBar, tk::DefaultScale());
    // The control copies skin, which can therefore be local, but it goes on using the scroll-bar
    // skin, so that one is a member and must outlive the control.
    bars_ = ScrollBarSkinCreateScaled(LightScrollBarSheet().data, LightScrollBarSheet().size,
                                      barSheets.data(), barSheets.size());
    control_ = KivCreate(-1, 10, 10, 500, 400, 400, skin, &bars_, kFlags, nullptr, nullptr,
                         tk::WindowID(window_));
    // KivCreate returns 0 when it cannot make the control; every operation would do nothing.
    if (!KivFromHandle(control_)) return false;
    // The control holds this as the context, so the object must stay at its address while the
    // control lives.
    KivSetItemCallback(control_, &OnItem, this);
    KivSetHeaderCallback(control_, &OnHeader, this);
    // Added in the order of PeopleColumn, so that a column's place here is also its cell index;
    // sortBy and OnHeader depend on that.
    columns_ = {KivAddColumn(control_, "Name", 45, KivColumnTree, 20),
                KivAddColumn(control_, "Age", 20, KivColumnCentred, 20),
                KivAddColumn(control_, "City", 35, 0, 20)};
    KivSetSortIndicator(columns_[0], KivSortIndicatorAscending);
    return true;
}

void PeopleList::fill(int count) {
    // Lives until the function returns, so the control catches up once for all the rows and not
    // once for each.
    const kiv::Batch batch(control_);
    for (int i = 0; i < count; ++i) {
        KivItem* row = KivAddItem(control_, -1, PersonText(i), nullptr, 1);
        KivAddCellWidget(row, 0, static_cast<intptr_t>(PeopleColumn::Name), KivWidgetCheckBox, 0, 0,
                         0);
    }
}

void PeopleList::deleteSelected() {
    // The selection is collected in full before anything is deleted, so the deletions cannot
    // disturb the walk over it.
    tk::CursorList<KivItem*> selected;
    KivCollectSelected(control_, selected);
    const kiv::Batch batch(control_);
    for (KivItem* row : selected)
        KivDeleteItem(row);
}

// Compares numbers because as text "9" would come after "10". std::stoi throws on text that does
// not begin with a number, so every row's cell in this column must hold one. Equal ages give false
// both ways, as a sort order requires.
bool PeopleList::YoungerFirst(const KivItem* a, const KivItem* b, intptr_t column, void*) {
    // The comparator reads the records it is given; it changes nothing.
    const auto age = [column](const KivItem* row) {
        return std::stoi(row->cells[static_cast<size_t>(column)].text);
    };
    return age(a) < age(b);
}

void PeopleList::sortBy(PeopleColumn column) {
    // A new column starts ascending and a repeated one flips: Age, Age, City gives ascending,
    // descending, ascending.
    descending_ = column == sortColumn_ ? !descending_ : false;
    sortColumn_ = column;
    const intptr_t cell = static_cast<intptr_t>(column);
    const uint8_t direction = descending_ ? KivSortDescending : 0;
    const kiv::Batch batch(control_);
    // The comparator knows only the ascending order; the direction flag makes the control reverse
    // it. The other columns are compared as text, ignoring case.
    if (column == PeopleColumn::Age) {
        KivSortChildren(KivGetRoot(control_), cell, &YoungerFirst, nullptr, direction, 0);
    } else {
        KivSortChildren(KivGetRoot(control_), cell, direction | KivSortNoCase, 0);
    }
    for (KivColumn* c : columns_) {
        // Every header is set, so the mark on the previously sorted column is cleared as well.
        const bool sorted = KivGetColumnIndex(c) == KivGetColumnIndex(columns_[cell]);
        KivSetSortIndicator(c, !sorted       ? KivSortIndicatorNone
                               : descending_ ? KivSortIndicatorDescending
                                             : KivSortIndicatorAscending);
    }
}

// Null when the name cell has no widget; setInvited then does nothing and invited answers false.
// The pointer leads into the row's own cell, so it must not be kept after the row is deleted.
KivCellWidget* PeopleList::box(KivItem* row) const {
    const KivCell& cell = row->cells[static_cast<size_t>(PeopleColumn::Name)];
    return cell.widgets.empty() ? nullptr : &cell.widgets.firstEntry()->value;
}

void PeopleList::setInvited(KivItem* row, bool invited) {
    if (KivCellWidget* b = box(row)) KivSetWidgetState(b, invited ? 1 : 0);
}

bool PeopleList::invited(KivItem* row) const {
    KivCellWidget* b = box(row);
    return b && KivGetWidgetState(b) != 0;
}

int PeopleList::countInvited() const {
    int count = 0;
    for (KivItem* row : KivRows(control_))
        count += invited(row) ? 1 : 0;
    return count;
}

// Counts only check events the control reports, such as a click on a box; setting a box through
// setInvited adds nothing.
void PeopleList::OnItem(intptr_t, KivItem*, intptr_t, intptr_t kind, void* context) {
    auto* list = static_cast<PeopleList*>(context);
    if (kind == KivEventCheck) ++list->checksHeard_;
}

void PeopleList::OnHeader(intptr_t, KivColumn* column, void* context) {
    auto* list = static_cast<PeopleList*>(context);
    // Turns the clicked column's pointer into its PeopleColumn by its place in columns_. A column
    // that is not among them sorts nothing.
    for (size_t i = 0; i < list->columns_.size(); ++i) {
        if (list->columns_[i] == column) list->sortBy(static_cast<PeopleColumn>(i));
    }
}

bool PeopleList::handleEvent(intptr_t event) {
    if (event != tk::EventCloseWindow) return true;
    close();
    return false;
}

// window_ doubles as the mark of being open, so a second call, such as the destructor's after a
// close event, returns at once.
void PeopleList::close() {
    if (window_ == 0) return;
    // Closing the window frees the control with it.
    tk::CloseWindow(window_);
    window_ = 0;
    // Cleared because the handle died with the window; calls made on 0 do nothing.
    control_ = 0;
}
