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
// large trees.
//
// The repaint is a mouse move sent to the viewport followed by QWidget::render of the whole
// widget into a 1280 x 1024 image.
#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QList>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QWheelEvent>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../common/peer_bench.h"

namespace {

using peers::Shape;

constexpr int kRowHeight = 20;

// The item delegate with the control's row height.
class RowHeightDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(kRowHeight);
        return size;
    }
};

// One shown tree widget with the peers' four columns, in the font the control uses.
class QtPeer {
  public:
    QtPeer() : image_(peers::kViewWidth, peers::kViewHeight, QImage::Format_ARGB32_Premultiplied) {
        tree_.setColumnCount(peers::kColumns);
        tree_.setItemDelegate(&delegate_);
        tree_.setUniformRowHeights(true);
        QStringList titles;
        for (const char* title : peers::kTitles)
            titles << QString::fromUtf8(title);
        tree_.setHeaderLabels(titles);
        tree_.resize(peers::kViewWidth, peers::kViewHeight);
        for (int c = 0; c + 1 < peers::kColumns; ++c) {
            tree_.header()->resizeSection(
                c, peers::kViewWidth * peers::kPercents[static_cast<size_t>(c)] / 100);
        }
        tree_.show();
        QApplication::processEvents();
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

    // Lets Qt finish what it has queued (deferred layouts, update requests), then measures a
    // mouse move and a render of the whole widget.
    peers::Repaint moveAndRepaint(int k) {
        QApplication::processEvents();
        const peers::Point p = peers::PointerAt(k);
        const int64_t start = peers::CpuNanoseconds();
        QMouseEvent move(QEvent::MouseMove, QPointF(p.x, p.y), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(tree_.viewport(), &move);
        tree_.render(&image_);
        peers::Repaint result;
        result.cpuNanoseconds = static_cast<double>(peers::CpuNanoseconds() - start);
        return result;
    }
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
    void scrollToMiddle() {
        QScrollBar* bar = tree_.verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        QApplication::processEvents();
    }
    void scrollToRow(QTreeWidgetItem* row) {
        tree_.scrollToItem(row, QAbstractItemView::PositionAtTop);
        QApplication::processEvents();
    }
    void deleteRow(QTreeWidgetItem* row) { delete row; }

    // One notch over the viewport and a render of the whole widget.
    peers::Repaint wheelAndRepaint(int notches) {
        QApplication::processEvents();
        const peers::Point p = peers::PointerAt(0);
        const int64_t start = peers::CpuNanoseconds();
        QWheelEvent wheel(QPointF(p.x, p.y), tree_.viewport()->mapToGlobal(QPoint(p.x, p.y)),
                          QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(tree_.viewport(), &wheel);
        QApplication::processEvents();
        tree_.render(&image_);
        peers::Repaint result;
        result.cpuNanoseconds = static_cast<double>(peers::CpuNanoseconds() - start);
        return result;
    }

    // The row collapsed or expanded as its branch indicator does it, the deferred layout run and
    // the whole widget rendered.
    peers::Repaint toggleAndRepaint(QTreeWidgetItem* row) {
        QApplication::processEvents();
        const int64_t start = peers::CpuNanoseconds();
        if (row->isExpanded()) {
            tree_.collapseItem(row);
        } else {
            tree_.expandItem(row);
        }
        QApplication::processEvents();
        tree_.render(&image_);
        peers::Repaint result;
        result.cpuNanoseconds = static_cast<double>(peers::CpuNanoseconds() - start);
        return result;
    }

    bool screenshot(const std::string& path) const {
        return image_.save(QString::fromStdString(path), "PNG");
    }

  private:
    RowHeightDelegate delegate_;  // outlives the tree, which uses it to the end
    QTreeWidget tree_;
    QImage image_;
};

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = peers::ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::fprintf(stderr, peers::kUsage, argv[0]);
        return 2;
    }
    // The offscreen platform: no display, like Kiv's headless backend.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setFont(QFont(QStringLiteral("Arial"), 8));
    QtPeer peer;
    return peers::RunWorkload(peer, *options);
}
