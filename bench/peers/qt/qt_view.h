// What the two Qt peers share: the view's setup (four columns, 1280 x 1024, the control's
// 20-pixel rows, uniform row heights), the measured interactions on a QTreeView, and main().
// qt_tree_bench puts a QTreeWidget in it, qt_model_bench a QTreeView over a model of its own.
#pragma once

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QWheelEvent>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../common/peer_bench.h"

namespace qtpeer {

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

// A shown QTreeView (or QTreeWidget) with the peers' geometry, and what every workload does to
// it the same way in both Qt programs. The view must have its columns (a model or, for the tree
// widget, setColumnCount) before Setup.
class ViewDriver {
  public:
    explicit ViewDriver(QTreeView& view)
        : view_(view),
          image_(peers::kViewWidth, peers::kViewHeight, QImage::Format_ARGB32_Premultiplied) {}

    void setUp() {
        view_.setItemDelegate(&delegate_);
        view_.setUniformRowHeights(true);
        view_.resize(peers::kViewWidth, peers::kViewHeight);
        for (int c = 0; c + 1 < peers::kColumns; ++c) {
            view_.header()->resizeSection(
                c, peers::kViewWidth * peers::kPercents[static_cast<size_t>(c)] / 100);
        }
        view_.show();
        QApplication::processEvents();
    }

    // Lets Qt finish what it has queued (deferred layouts, update requests), then measures a
    // mouse move and a render of the whole widget.
    peers::Repaint moveAndRepaint(int k) {
        QApplication::processEvents();
        const peers::Point p = peers::PointerAt(k);
        return measured([&] {
            QMouseEvent move(QEvent::MouseMove, QPointF(p.x, p.y), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(view_.viewport(), &move);
            view_.render(&image_);
        });
    }

    void scrollToMiddle() {
        QScrollBar* bar = view_.verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        QApplication::processEvents();
    }
    void scrollTo(const QModelIndex& index) {
        view_.scrollTo(index, QAbstractItemView::PositionAtTop);
        QApplication::processEvents();
    }

    // One notch over the viewport and a render of the whole widget.
    peers::Repaint wheelAndRepaint(int notches) {
        QApplication::processEvents();
        const peers::Point p = peers::PointerAt(0);
        return measured([&] {
            QWheelEvent wheel(QPointF(p.x, p.y), view_.viewport()->mapToGlobal(QPoint(p.x, p.y)),
                              QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(view_.viewport(), &wheel);
            QApplication::processEvents();
            view_.render(&image_);
        });
    }

    // The row collapsed or expanded as its branch indicator does it, the deferred layout run and
    // the whole widget rendered.
    peers::Repaint toggleAndRepaint(const QModelIndex& index) {
        QApplication::processEvents();
        return measured([&] {
            if (view_.isExpanded(index)) {
                view_.collapse(index);
            } else {
                view_.expand(index);
            }
            QApplication::processEvents();
            view_.render(&image_);
        });
    }

    // The row current and alone selected, in view, with the focus on the view.
    void select(const QModelIndex& index) {
        view_.setFocus();
        view_.setCurrentIndex(index);
        view_.scrollTo(index);
        QApplication::processEvents();
    }

    // A key pressed and released on the view, and its event loop, which paints what changed
    // into the window's backing store.
    bool keyAndSettle(peers::Key key) {
        const int code = key == peers::Key::Down ? Qt::Key_Down : Qt::Key_PageDown;
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(&view_, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier);
        QApplication::sendEvent(&view_, &release);
        QApplication::processEvents();
        return true;
    }

    bool screenshot(const std::string& path) const {
        return image_.save(QString::fromStdString(path), "PNG");
    }

  private:
    template <typename Fn>
    peers::Repaint measured(Fn&& fn) {
        const int64_t start = peers::CpuNanoseconds();
        fn();
        peers::Repaint result;
        result.cpuNanoseconds = static_cast<double>(peers::CpuNanoseconds() - start);
        return result;
    }

    QTreeView& view_;
    RowHeightDelegate delegate_;
    QImage image_;
};

// Parses the peers' command line, starts Qt on its offscreen platform in the control's font and
// runs the workload on a Peer made then.
template <typename Peer>
int Main(int argc, char** argv) {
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
    Peer peer;
    return peers::RunWorkload(peer, *options);
}

}  // namespace qtpeer
