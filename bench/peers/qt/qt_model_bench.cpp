// Qt's stronger side of the comparison: the same workloads on a QTreeView over a
// QAbstractItemModel of its own, the way a Qt user with a million rows writes it: no item
// objects, the rows in one array of compact nodes, the texts kept as one UTF-8 line a row and
// turned into a QString only when the view asks for a cell. Same four columns, 1280 x 1024,
// 20-pixel rows, uniform row heights and offscreen platform as qt_tree_bench (qt_view.h).
//
// The model is told of a build once (a reset), of a delete or an insertion by the rows it
// touches, as QAbstractItemModel asks.
#include <QAbstractItemModel>
#include <QModelIndex>
#include <QString>
#include <QTreeView>
#include <QVariant>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qt_view.h"

namespace {

using peers::Shape;

// A node's number in the model's array; 0 is the invisible root.
using NodeId = uint32_t;

class RowModel : public QAbstractItemModel {
  public:
    RowModel() { clearNodes(); }

    // The peers' rows, in one reset.
    void build(int64_t rows, Shape shape) {
        beginResetModel();
        peers::RowText text;
        nodes_.reserve(nodes_.size() + static_cast<size_t>(rows));
        const auto first = static_cast<NodeId>(nodes_.size());
        for (int64_t i = 0; i < rows; ++i) {
            const int64_t parent = peers::ParentOf(shape, i);
            append(parent < 0 ? 0 : first + static_cast<NodeId>(parent), text.line(i));
        }
        endResetModel();
    }
    void deleteAll() {
        beginResetModel();
        clearNodes();
        endResetModel();
    }
    // A leaf row out of its parent (the workloads delete leaves only).
    void deleteLeaf(NodeId id) {
        const NodeId parent = nodes_[id].parent;
        const int row = static_cast<int>(nodes_[id].row);
        beginRemoveRows(indexOf(parent), row, row);
        std::vector<NodeId>& siblings = nodes_[parent].children;
        siblings.erase(siblings.begin() + row);
        for (size_t k = static_cast<size_t>(row); k < siblings.size(); ++k)
            nodes_[siblings[k]].row = static_cast<uint32_t>(k);
        nodes_[id] = Node{};
        endRemoveRows();
    }
    void addChildren(NodeId id, int64_t count) {
        const int first = static_cast<int>(nodes_[id].children.size());
        beginInsertRows(indexOf(id), first, first + static_cast<int>(count) - 1);
        for (int64_t i = 0; i < count; ++i)
            append(id, "Child\t" + std::to_string(i));
        endInsertRows();
    }

    NodeId topLevel(int64_t n) const { return nodes_[0].children[static_cast<size_t>(n)]; }
    NodeId child(NodeId id, int64_t n) const { return nodes_[id].children[static_cast<size_t>(n)]; }
    int64_t topLevelCount() const { return static_cast<int64_t>(nodes_[0].children.size()); }
    QModelIndex indexOf(NodeId id) const {
        return id == 0 ? QModelIndex() : createIndex(static_cast<int>(nodes_[id].row), 0, id);
    }

    QModelIndex index(int row, int column, const QModelIndex& parent) const override {
        const std::vector<NodeId>& children = nodes_[idOf(parent)].children;
        if (row < 0 || column < 0 || column >= peers::kColumns ||
            static_cast<size_t>(row) >= children.size()) {
            return {};
        }
        return createIndex(row, column, children[static_cast<size_t>(row)]);
    }
    QModelIndex parent(const QModelIndex& index) const override {
        return index.isValid() ? indexOf(nodes_[idOf(index)].parent) : QModelIndex();
    }
    int rowCount(const QModelIndex& parent) const override {
        if (parent.column() > 0) return 0;
        return static_cast<int>(nodes_[idOf(parent)].children.size());
    }
    int columnCount(const QModelIndex&) const override { return peers::kColumns; }
    bool hasChildren(const QModelIndex& parent) const override {
        return parent.column() <= 0 && !nodes_[idOf(parent)].children.empty();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || role != Qt::DisplayRole) return {};
        const std::string_view cell = field(nodes_[idOf(index)].line, index.column());
        return QString::fromUtf8(cell.data(), static_cast<int>(cell.size()));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= peers::kColumns) {
            return {};
        }
        return QString::fromUtf8(peers::kTitles[static_cast<size_t>(section)]);
    }

  private:
    struct Node {
        NodeId parent = 0;
        uint32_t row = 0;  // the place among the parent's children
        std::vector<NodeId> children;
        std::string line;  // the cells' texts, separated by tabs
    };

    static NodeId idOf(const QModelIndex& index) {
        return index.isValid() ? static_cast<NodeId>(index.internalId()) : 0;
    }
    // Cell c of a tab-separated line; empty past its last cell.
    static std::string_view field(std::string_view line, int c) {
        for (; c > 0; --c) {
            const size_t tab = line.find('\t');
            if (tab == std::string_view::npos) return {};
            line.remove_prefix(tab + 1);
        }
        return line.substr(0, line.find('\t'));
    }
    void append(NodeId parent, std::string_view line) {
        const auto id = static_cast<NodeId>(nodes_.size());
        std::vector<NodeId>& siblings = nodes_[parent].children;
        nodes_.push_back(
            Node{parent, static_cast<uint32_t>(siblings.size()), {}, std::string(line)});
        // The reference may have moved with the push.
        nodes_[parent].children.push_back(id);
    }
    void clearNodes() {
        std::vector<Node>().swap(nodes_);
        nodes_.emplace_back();
    }

    std::vector<Node> nodes_;
};

// One shown tree view over the model, with the peers' four columns, in the font the control uses.
class QtModelPeer {
  public:
    QtModelPeer() {
        tree_.setModel(&model_);
        view_.setUp();
    }

    void build(int64_t rows, Shape shape) { model_.build(rows, shape); }
    void expandAll() { tree_.expandAll(); }
    void collapseAll() { tree_.collapseAll(); }
    void deleteAll() { model_.deleteAll(); }
    int64_t rowCount() const { return model_.topLevelCount(); }
    void show() { QApplication::processEvents(); }
    void settle() { QApplication::processEvents(); }

    peers::Repaint moveAndRepaint(int k) { return view_.moveAndRepaint(k); }
    NodeId topLevel(int64_t n) const { return model_.topLevel(n); }
    NodeId child(NodeId row, int64_t n) const { return model_.child(row, n); }
    void addChildren(NodeId row, int64_t count) { model_.addChildren(row, count); }
    void scrollToMiddle() { view_.scrollToMiddle(); }
    void scrollToRow(NodeId row) { view_.scrollTo(model_.indexOf(row)); }
    void deleteRow(NodeId row) { model_.deleteLeaf(row); }
    peers::Repaint wheelAndRepaint(int notches) { return view_.wheelAndRepaint(notches); }
    peers::Repaint toggleAndRepaint(NodeId row) {
        return view_.toggleAndRepaint(model_.indexOf(row));
    }
    void selectRow(NodeId row) { view_.select(model_.indexOf(row)); }
    bool keyAndSettle(peers::Key key) { return view_.keyAndSettle(key); }
    bool screenshot(const std::string& path) const { return view_.screenshot(path); }

  private:
    // The model outlives the view that shows it, the driver the view whose delegate it holds.
    RowModel model_;
    qtpeer::ViewDriver view_{tree_};
    QTreeView tree_;
};

}  // namespace

int main(int argc, char** argv) {
    return qtpeer::Main<QtModelPeer>(argc, argv);
}
