// Qt's side of the comparison: the same workloads as kiv_tree_bench on a QTreeWidget of four
// columns, 1280 x 1024, on Qt's offscreen platform (see ../common/peer_bench.h).
//
// Rows are built the way a Qt user builds many of them for speed: every item is made without a
// parent and filled with setText, children go to their still detached parents with addChild, and
// the top-level items enter the widget in one insertTopLevelItems call, so that the model is told
// of the new rows once instead of once per row.
//
// Rows are 20 pixels high as in the control, so that both views show the same rows, and the view
// is told they all have the same height (uniformRowHeights), the setting a Qt user turns on for
// large trees (qt_view.h).
//
// The repaint is a mouse move sent to the viewport followed by QWidget::render of the whole
// widget into a 1280 x 1024 image.
#include <QList>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <cstdint>
#include <string>
#include <vector>

#include "qt_view.h"

namespace {

using peers::Shape;

// The tree widget with its items' model indexes in reach, for the view's own calls.
class TreeWidget : public QTreeWidget {
  public:
    using QTreeWidget::indexFromItem;
};

// One shown tree widget with the peers' four columns, in the font the control uses.
class QtPeer {
  public:
    QtPeer() {
        tree_.setColumnCount(peers::kColumns);
        QStringList titles;
        for (const char* title : peers::kTitles)
            titles << QString::fromUtf8(title);
        tree_.setHeaderLabels(titles);
        view_.setUp();
    }

    void build(int64_t rows, Shape shape) {
        peers::RowText text;
        QList<QTreeWidgetItem*> topLevel;
        std::vector<QTreeWidgetItem*> made;
        if (shape == Shape::Tree) made.reserve(static_cast<size_t>(rows));
        for (int64_t i = 0; i < rows; ++i) {
            text.line(i);
            auto* item = new QTreeWidgetItem();
            for (int c = 0; c < peers::kColumns; ++c) {
                const std::string_view field = text.field(c);
                item->setText(c, QString::fromUtf8(field.data(), static_cast<int>(field.size())));
            }
            const int64_t parent = peers::ParentOf(shape, i);
            if (parent < 0) {
                topLevel.append(item);
            } else {
                made[static_cast<size_t>(parent)]->addChild(item);
            }
            if (shape == Shape::Tree) made.push_back(item);
        }
        tree_.insertTopLevelItems(0, topLevel);
    }
    void expandAll() { tree_.expandAll(); }
    void collapseAll() { tree_.collapseAll(); }
    void deleteAll() { tree_.clear(); }
    int64_t rowCount() const { return tree_.topLevelItemCount(); }

    // Lets Qt do the layout it deferred while the rows came in.
    void show() { QApplication::processEvents(); }

    // Runs what the event loop has pending: the repaint Qt queued for a change.
    void settle() { QApplication::processEvents(); }

    peers::Repaint moveAndRepaint(int k) { return view_.moveAndRepaint(k); }
    QTreeWidgetItem* topLevel(int64_t n) { return tree_.topLevelItem(static_cast<int>(n)); }
    QTreeWidgetItem* child(QTreeWidgetItem* row, int64_t n) {
        return row->child(static_cast<int>(n));
    }
    void addChildren(QTreeWidgetItem* row, int64_t count) {
        for (int64_t i = 0; i < count; ++i) {
            auto* item = new QTreeWidgetItem(row);
            item->setText(0, QStringLiteral("Child"));
            item->setText(1, QString::number(i));
        }
    }
    void scrollToMiddle() { view_.scrollToMiddle(); }
    void scrollToRow(QTreeWidgetItem* row) { view_.scrollTo(tree_.indexFromItem(row)); }
    void deleteRow(QTreeWidgetItem* row) { delete row; }
    peers::Repaint wheelAndRepaint(int notches) { return view_.wheelAndRepaint(notches); }
    peers::Repaint toggleAndRepaint(QTreeWidgetItem* row) {
        return view_.toggleAndRepaint(tree_.indexFromItem(row));
    }
    void selectRow(QTreeWidgetItem* row) { view_.select(tree_.indexFromItem(row)); }
    bool keyAndSettle(peers::Key key) { return view_.keyAndSettle(key); }
    bool screenshot(const std::string& path) const { return view_.screenshot(path); }

  private:
    // Made before the tree and gone after it: it holds the tree's item delegate.
    qtpeer::ViewDriver view_{tree_};
    TreeWidget tree_;
};

}  // namespace

int main(int argc, char** argv) {
    return qtpeer::Main<QtPeer>(argc, argv);
}
