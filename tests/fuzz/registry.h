// The fuzzer's own record of the live rows, columns and widgets of the control: every handle it
// passes to an operation comes from here, and after every step the control's lists must hold
// exactly these records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "control/kiv.h"

namespace kivfuzz {

struct LiveWidget {
    KivItem* row;
    KivCellWidget* widget;
};

class Registry {
  public:
    void clear();

    // A row the control handed out, unless it was deleted while the operation that made it
    // still ran (a callback inside it): deletions since `deletionsBefore` tell.
    void addRow(KivItem* row, uint64_t deletionsBefore);
    bool hasRow(const KivItem* row) const { return rowIndex_.count(row) != 0; }
    // The row and every row below it (found through the children lists, as they are before the
    // delete) are about to go, with their widgets. The root itself stays.
    void forgetSubtree(KivItem* row, const KivItem* root);
    // A row by a byte, modulo the number of rows; null when there are none.
    KivItem* row(uint8_t pick) const;
    const std::vector<KivItem*>& rows() const { return rows_; }
    uint64_t deletions() const { return deletions_; }

    void addColumn(KivColumn* column) { columns_.push_back(column); }
    void forgetColumn(const KivColumn* column);
    KivColumn* column(uint8_t pick) const;
    const std::vector<KivColumn*>& columns() const { return columns_; }

    void addWidget(KivItem* row, KivCellWidget* widget) { widgets_.push_back({row, widget}); }
    void forgetWidget(const KivCellWidget* widget);
    // Null row and widget when there are none.
    LiveWidget widget(uint8_t pick) const;
    const std::vector<LiveWidget>& widgets() const { return widgets_; }

  private:
    void forgetRow(const KivItem* row);

    std::vector<KivItem*> rows_;
    std::unordered_map<const KivItem*, size_t> rowIndex_;
    std::unordered_map<const KivItem*, uint64_t> deletedAt_;
    uint64_t deletions_ = 0;
    std::vector<KivColumn*> columns_;
    std::vector<LiveWidget> widgets_;
};

}  // namespace kivfuzz
