// kivpeople: a list of people with check boxes, sorting by any column and deleting many rows at
// once; what a program reaches for beside the basic operations, in one window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "control/kiv.h"
#include "scrolling/scrollbar_skin.h"
#include "toolkit/app.h"

// The columns, by cell index.
enum class PeopleColumn : intptr_t { Name = 0, Age = 1, City = 2 };

class PeopleList {
  public:
    PeopleList() = default;
    ~PeopleList();
    PeopleList(const PeopleList&) = delete;
    PeopleList& operator=(const PeopleList&) = delete;

    // Opens the window with the control; false when it cannot be made.
    bool open();
    // Adds `count` people, each with an "invited" check box, in one batch.
    void fill(int count);
    // Deletes the selected rows, in one batch.
    void deleteSelected();
    // Sorts by a column (the same column again reverses), ages by their number, and marks the
    // column's header with the direction.
    void sortBy(PeopleColumn column);
    void setInvited(KivItem* row, bool invited);
    bool invited(KivItem* row) const;
    // How many are invited now, read from the boxes; and how many clicks on a box were heard.
    int countInvited() const;
    int checksHeard() const { return checksHeard_; }
    // The window went; false once the program should end.
    bool handleEvent(intptr_t event);
    void close();

    intptr_t control() const { return control_; }
    tk::WindowNumber window() const { return window_; }

  private:
    static void OnItem(intptr_t control, KivItem* row, intptr_t columnIndex, intptr_t kind,
                       void* context);
    static void OnHeader(intptr_t control, KivColumn* column, void* context);
    static bool YoungerFirst(const KivItem* a, const KivItem* b, intptr_t, void*);
    KivCellWidget* box(KivItem* row) const;

    tk::WindowNumber window_ = 0;
    intptr_t control_ = 0;
    ScrollBarSkin bars_{};
    std::vector<KivColumn*> columns_;
    PeopleColumn sortColumn_ = PeopleColumn::Name;
    bool descending_ = false;
    int checksHeard_ = 0;
};
