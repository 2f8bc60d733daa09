// The control as a tree table for assistive technology: column headers, and one cell object
// per laid-out row and shown column, made only when a client asks for it and kept until its
// row is released or collapsed away, so that a client of a million-row control costs only what
// it reads.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "control/a11y/accessible_table.h"
#include "control/a11y/cell_acts.h"
#include "control/kiv.h"
#include "toolkit/accessible.h"

class KivAccessibleTable;
class KivCellProvider;

class KivColumnHeaderProvider final : public tk::a11y::Provider {
  public:
    KivColumnHeaderProvider(KivAccessibleTable& table, KivColumn* column)
        : table_(table), column_(column) {}
    tk::a11y::Role role() const override { return tk::a11y::Role::ColumnHeader; }
    std::string name() const override { return column_->title; }
    uint32_t states() const override;
    uint32_t interfaces() const override { return tk::a11y::InterfaceComponent; }
    tk::a11y::Provider* parent() const override;
    bool extents(tk::a11y::ScreenRect& out) override;

  private:
    KivAccessibleTable& table_;
    KivColumn* column_;
};

// One widget of a cell's strip: a button, a toggle button, a check box or an image, named by
// KivSetWidgetName. It refers to its widget by address and checks that the cell still holds it
// before each use, since KivRemoveCellWidget tells no one.
class KivWidgetProvider final : public tk::a11y::Provider {
  public:
    KivWidgetProvider(KivCellProvider& cell, const KivCellWidget* widget)
        : cell_(cell), widget_(widget) {}
    const KivCellWidget* widget() const;  // null once the cell no longer holds it
    const KivCellWidget* address() const { return widget_; }

    tk::a11y::Role role() const override;
    std::string name() const override;
    uint32_t states() const override;
    uint32_t interfaces() const override {
        return tk::a11y::InterfaceComponent | tk::a11y::InterfaceAction;
    }
    tk::a11y::Provider* parent() const override;
    int indexInParent() override;
    bool extents(tk::a11y::ScreenRect& out) override;
    std::vector<std::string> actions() override;
    bool doAction(int index) override;

    uint32_t reported = 0;

  private:
    KivCellProvider& cell_;
    const KivCellWidget* widget_;
};

class KivCellProvider final : public tk::a11y::Provider {
  public:
    KivCellProvider(KivAccessibleTable& table, KivItem* row, intptr_t cellIndex)
        : table_(table), row_(row), cellIndex_(cellIndex) {}
    KivItem* row() const { return row_; }
    intptr_t cellIndex() const { return cellIndex_; }

    tk::a11y::Role role() const override { return tk::a11y::Role::TableCell; }
    std::string name() const override;
    uint32_t states() const override;
    uint32_t interfaces() const override {
        return tk::a11y::InterfaceComponent | tk::a11y::InterfaceAction |
               tk::a11y::InterfaceTableCell;
    }
    tk::a11y::Provider* parent() const override;
    int indexInParent() override;
    bool extents(tk::a11y::ScreenRect& out) override;
    std::vector<std::string> actions() override;
    bool doAction(int index) override;
    bool cellPosition(int& row, int& column) override;
    // The widgets of its strip that are drawn, in strip order.
    int childCount() override;
    tk::a11y::Provider* child(int index) override;

    KivAccessibleTable& table() const { return table_; }
    const KivCell* cell() const;
    std::vector<const KivCellWidget*> shownWidgets() const;
    int indexOfWidget(const KivCellWidget* widget) const;
    KivWidgetProvider* widgetProvider(const KivCellWidget* widget);
    // The widget's object if a client has asked for it, else null.
    KivWidgetProvider* madeWidgetProvider(const KivCellWidget* widget) const;
    // Drops the objects of widgets no longer in the cell; tells the others' changed states.
    void refreshWidgets();

    // The states last reported, to tell the changes after a pass.
    uint32_t reported = 0;

  private:
    bool expandable() const;
    std::vector<KivCellAct> acts() const;
    KivAccessibleTable& table_;
    KivItem* row_;
    intptr_t cellIndex_;
    std::vector<std::unique_ptr<KivWidgetProvider>> widgets_;
};

class KivAccessibleTable final : public tk::a11y::Provider {
  public:
    explicit KivAccessibleTable(KivControl* control) : control_(control) {}
    ~KivAccessibleTable() override;
    KivControl* control() const { return control_; }

    tk::a11y::Role role() const override { return tk::a11y::Role::TreeTable; }
    std::string name() const override { return control_->accessibleName; }
    uint32_t states() const override;
    uint32_t interfaces() const override {
        return tk::a11y::InterfaceComponent | tk::a11y::InterfaceTable |
               tk::a11y::InterfaceSelection;
    }
    tk::a11y::Provider* parent() const override;
    int indexInParent() override { return tk::a11y::IndexInParent(*this); }
    int childCount() override { return rowCount() * columnCount(); }
    tk::a11y::Provider* child(int index) override;
    bool extents(tk::a11y::ScreenRect& out) override;

    int rowCount() override;
    int columnCount() override { return static_cast<int>(shownColumns().size()); }
    tk::a11y::Provider* cellAt(int row, int column) override;
    tk::a11y::Provider* columnHeader(int column) override;

    int selectedCount() override;
    tk::a11y::Provider* selectedChild(int index) override;
    bool selectChild(int index) override;
    bool deselectChild(int index) override;
    bool clearSelection() override;
    bool isChildSelected(int index) override;

    // The laid-out row at a position, and a row's position (-1: not laid out).
    KivItem* rowAt(int index);
    int indexOfRow(KivItem* row);
    // The visible columns in display order.
    std::vector<KivColumn*> shownColumns() const;
    int displayColumnOf(intptr_t cellIndex) const;
    KivCellProvider* cell(KivItem* row, intptr_t cellIndex);
    // The cell objects made for clients and still held (for tests).
    size_t cellObjectCount() const;

    void forgetRow(KivItem* row);
    void noteChange(KivItem* row, KivRowsChange change);
    void refresh();
    // An act for the event loop, so that the client's call is answered before it runs.
    void defer(KivItem* row, intptr_t cellIndex, KivCellAct act, const KivCellWidget* widget);
    void act();
    void widgetRenamed(const KivCellWidget* widget);

  private:
    struct Deferred {
        KivItem* row;
        intptr_t cellIndex;
        KivCellAct act;
        const KivCellWidget* widget;
    };
    // A place where rows changed since the last refresh: the position of `row` plus `offset`
    // (null: the top).
    struct ChangeMark {
        KivItem* row;
        int offset;
    };
    std::vector<KivItem*> selectedRows();
    void countRows();
    int changePosition(int before, int count);

    KivControl* control_;
    std::unordered_map<KivItem*, std::vector<std::unique_ptr<KivCellProvider>>> cells_;
    std::unordered_map<KivColumn*, std::unique_ptr<KivColumnHeaderProvider>> headers_;
    std::vector<Deferred> deferred_;
    // Up to a few places; more changes between two refreshes report at the end, as a client
    // then reads the rows anew anyway.
    std::vector<ChangeMark> marks_;
    bool marksOverflowed_ = false;
    // A position known under the layout stamp it was found in, where the next lookup starts.
    uint64_t stamp_ = ~uint64_t{0};
    int rowCount_ = 0;
    int anchorIndex_ = -1;
    KivItem* anchorRow_ = nullptr;
    // What the last refresh saw.
    int reportedCount_ = -1;
    KivItem* reportedCurrent_ = nullptr;
    size_t reportedSelected_ = 0;
    KivItem* reportedSelectedRow_ = nullptr;
};
