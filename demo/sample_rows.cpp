#include "demo/sample_rows.h"

#include <string>

namespace {

struct ColumnSpec {
    const char* title;
    // The four shares used below, 40, 10, 20 and 30, add up to 100.
    intptr_t percent;
    intptr_t flags;
};

constexpr intptr_t kMinColumnWidth = 20;
constexpr intptr_t kGroupRowHeight = 47;
// Together with the 5 person rows, the group row and its 7 rows, this makes 114.
constexpr int kTestRows = 101;

// Only the group row chosen to travel carries the tag, and only the archive accepts it.
constexpr const char* kArchiveTag = "&archive";

// A group row: its text, and how many check boxes follow its icon.
struct GroupRowSpec {
    const char* text;
    int checkBoxes;
};

// The first five are children of the group row; the last two are children of the fifth.
constexpr GroupRowSpec kGroupRows[7] = {
    {"Documents\t18\tBergen\tNorway", 0},   {"Pictures\t18\tFlorence\tItaly", 1},
    {"Music\t18\tVienna\tAustria", 2},      {"Favourites\t18\tKyoto\tJapan", 0},
    {"System\t18\tZurich\tSwitzerland", 0}, {"Network\t18\tDublin\tIreland", 0},
    {"Archive\t18\tLisbon\tPortugal", 0},
};
// These three are indices into kGroupRows and groupRows alike: 4 is System, 0 Documents and 6
// Archive. Reordering the table means changing them too.
constexpr int kLockedGroupRow = 4;
constexpr int kTravellingGroupRow = 0;
constexpr int kArchiveGroupRow = 6;

KivItem* AddRow(const DemoState& state, std::string_view text, KivItem* parent = nullptr) {
    return KivAddItem(state.control, -1, text, parent, 0);
}

void AddCheckBox(KivItem* row, intptr_t columnIndex) {
    KivAddCellWidget(row, 0, columnIndex, KivWidgetCheckBox, 0, 0, 0);
}

void AddPersonRows(DemoState& state) {
    KivItem* first = AddRow(state, "Emma Larsen\t12\tCopenhagen\tDenmark");
    AddRow(state, "Sofie Larsen\t9\tCopenhagen\tDenmark", first);
    AddRow(state, "Jonas Larsen\t15\t?\tDenmark", first);

    // The text stops after the age, so the city cell has no text of its own and is free for the
    // button added below.
    KivItem* second = AddRow(state, "Lukas Weber\t18");
    AddRow(state, "Clara Weber\t16", second);
    KivAddCellWidget(second, 0, state.columns.city, KivWidgetButton, 80, 0, 0);

    state.rows.firstPerson = first;
    state.rows.secondPerson = second;
}

// The group row: a folder icon, a search button and a flat lock toggle.
void AddGroupRow(DemoState& state) {
    KivItem* group = AddRow(state, "Library", state.rows.secondPerson);
    const intptr_t name = state.columns.name;
    KivAddCellWidget(group, 0, name, KivWidgetImage, 20, state.images.dir, 0);
    // The buttons show only images: screen readers say these names for them.
    KivSetWidgetName(KivAddCellWidget(group, 1, name, KivWidgetButton, 20, state.images.search, 0),
                     "Search");
    KivSetWidgetName(KivAddCellWidget(group, 2, name, KivWidgetButton, 20, state.images.lock,
                                      KivWidgetFlat | KivWidgetToggle),
                     "Lock");
    // The lock button's callback finds the demo's lock state through the row it sits on.
    KivSetItemData(group, reinterpret_cast<intptr_t>(&state));
    state.rows.group = group;
}

void AddGroupRows(DemoState& state) {
    for (int i = 0; i < 7; ++i) {
        // Rows 5 and 6 hang under row 4, which an earlier pass of this loop has already stored.
        // Index 4 therefore serves as their parent as well as the row that gets locked.
        KivItem* parent = i < 5 ? state.rows.group : state.rows.groupRows[kLockedGroupRow];
        KivItem* row = AddRow(state, kGroupRows[i].text, parent);
        KivSetItemHeight(row, kGroupRowHeight);
        KivAddCellWidget(row, 0, state.columns.name, KivWidgetImage, 0, state.images.rowIcons[i],
                         0);
        for (int box = 0; box < kGroupRows[i].checkBoxes; ++box)
            AddCheckBox(row, state.columns.name);
        // Stored in table order, which is what the parent lookup above and the later locking and
        // drag set-up rely on.
        state.rows.groupRows[i] = row;
    }
}

void AddTestRows(const DemoState& state) {
    const intptr_t rows = kTestRows + state.options.extraRows;
    for (intptr_t n = 0; n < rows; ++n) {
        const std::string number = std::to_string(n);
        // The number appears in both the name and the age cell: n = 7 gives "Test7" and "7".
        AddCheckBox(AddRow(state, "Test" + number + "\t" + number), state.columns.name);
    }
}

}  // namespace

void AddDemoColumns(DemoState& state) {
    constexpr ColumnSpec kColumns[4] = {
        {"Name", 40, KivColumnCentred | KivColumnTree | KivColumnEditable},
        {"Age", 10, KivColumnCentred | KivColumnTree},
        {"City", 20, KivColumnCentred},
        {"Country", 30, KivColumnCentred},
    };
    // Must keep the order of kColumns, as position i decides which field receives the index of
    // column i.
    intptr_t* indices[4] = {&state.columns.name, &state.columns.age, &state.columns.city,
                            &state.columns.country};
    for (int i = 0; i < 4; ++i) {
        const ColumnSpec& c = kColumns[i];
        KivColumn* column =
            KivAddColumn(state.control, c.title, c.percent, c.flags, kMinColumnWidth);
        *indices[i] = KivGetColumnIndex(column);
    }
}

// Person rows, group row and group rows have to be added in this order, since each step takes its
// parent from the one before. The locking and drag settings come last because they need the stored
// group rows.
void AddDemoRows(DemoState& state) {
    AddPersonRows(state);
    AddGroupRow(state);
    AddGroupRows(state);
    KivExpandItem(state.rows.group, 1);
    AddTestRows(state);
    KivSetLocked(state.rows.groupRows[kLockedGroupRow], 1, 1, -1);
    // The filter on Archive and the tag on Documents must be the same string for the drop to
    // match.
    KivSetDropFilter(state.rows.groupRows[kArchiveGroupRow], kArchiveTag);
    KivSetDragTags(state.rows.groupRows[kTravellingGroupRow], kArchiveTag);
}
