#include "files/browser.h"

#include <string_view>
#include <utility>
#include <vector>

#include "files/entry_text.h"
#include "files/folder_reader.h"
#include "skins/sheets.h"
#include "toolkit/dialog.h"
#include "toolkit/events.h"
#include "toolkit/font.h"
#include "toolkit/gadgets.h"
#include "toolkit/painter.h"

namespace {

// Cells: two hidden sort keys first, so that the last column of the list is a shown one (the
// last column takes the rest of the width).
constexpr intptr_t kSizeKeyCell = 0;
constexpr intptr_t kDateKeyCell = 1;
constexpr intptr_t kNameCell = 2;
constexpr intptr_t kSizeCell = 3;
constexpr intptr_t kModifiedCell = 4;
constexpr intptr_t kKindCell = 5;

// /usr expanded holds 100,000 rows and more: the large-tree layout keeps passes to the rows in
// view.
constexpr intptr_t kControlFlags = KivFlagRowSelect | KivFlagColumnLines | KivFlagLargeTree;
constexpr intptr_t kMinContentWidth = 560;
constexpr int kIconSize = 16;
constexpr int kMargin = 8;
constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 26;
constexpr int kControlTop = kMargin + kButtonHeight + kMargin;

struct ColumnLook {
    const char* title;
    intptr_t percent;
    intptr_t flags;
};
constexpr ColumnLook kLooks[kBrowserColumns] = {
    {"Name", 46, KivColumnTree}, {"Size", 14, 0}, {"Modified", 22, 0}, {"Kind", 18, 0}};

void DeleteChildren(KivItem* row) {
    while (KivItem* child = KivGetChild(row, 0))
        KivDeleteItem(child);
}

}  // namespace

FileBrowser::FileBrowser(std::string rootPath) : rootPath_(std::move(rootPath)) {}

FileBrowser::~FileBrowser() {
    close();
}

intptr_t FileBrowser::cellOf(BrowserColumn which) {
    return kNameCell + static_cast<intptr_t>(which);
}

const BrowserRow* FileBrowser::rowOf(KivItem* row) {
    return InfoOf(row);
}

BrowserRow* FileBrowser::InfoOf(KivItem* row) {
    return reinterpret_cast<BrowserRow*>(KivGetItemData(row));
}

bool FileBrowser::open() {
    const std::string title = "Files: " + DisplayName(rootPath_);
    window_ = tk::OpenWindow(
        tk::Any, 0, 0, 760, 520, title,
        tk::WindowCentred | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX);
    if (window_ == 0) return false;
    expandButton_ = tk::CanvasGadget(tk::Any, kMargin, kMargin, kButtonWidth, kButtonHeight);
    drawButton();
    icons_ = DrawFileIcons();
    if (!createControl()) return false;
    addColumns();
    {
        const kiv::Batch batch(control_);
        readFolder(KivGetRoot(control_), rootPath_);
        sortRows(KivGetRoot(control_), 0);
    }
    return true;
}

bool FileBrowser::createControl() {
    const EmbeddedSheet sheet = ControlSheet();
    const KivSkin skin = KivSkinCreate(sheet.data, sheet.size);
    const EmbeddedSheet barSheet = LightScrollBarSheet();
    bars_ = ScrollBarSkinCreate(barSheet.data, barSheet.size);
    control_ = KivCreate(-1, kMargin, kControlTop, tk::WindowWidth(window_) - 2 * kMargin,
                         tk::WindowHeight(window_) - kControlTop - kMargin, kMinContentWidth, skin,
                         &bars_, kControlFlags, nullptr, nullptr, nullptr);
    if (!KivFromHandle(control_)) return false;
    KivSetItemCallback(control_, &OnItem, this);
    KivSetHeaderCallback(control_, &OnHeader, this);
    return true;
}

void FileBrowser::addColumns() {
    for (intptr_t key = 0; key < 2; ++key)
        KivSetColumnVisible(KivAddColumn(control_, "", 0, 0, 0), 0);
    for (int i = 0; i < kBrowserColumns; ++i)
        columns_[i] =
            KivAddColumn(control_, kLooks[i].title, kLooks[i].percent, kLooks[i].flags, 40);
    showTitles();
}

void FileBrowser::drawButton() {
    tk::Painter p(tk::CanvasOutput(expandButton_));
    p.box(0, 0, kButtonWidth, kButtonHeight, tk::Rgb(236, 236, 236));
    p.setMode(tk::DrawOutlined);
    p.box(0, 0, kButtonWidth, kButtonHeight, tk::Rgb(150, 150, 150));
    p.setMode(tk::DrawTransparent);
    const std::string_view label = "Expand all";
    const int x = (kButtonWidth - tk::TextWidth(0, label)) / 2;
    const int y = (kButtonHeight - tk::TextHeight(0, label)) / 2;
    p.text(x, y, label, tk::Rgb(0, 0, 0));
}

void FileBrowser::fitToWindow() {
    tk::ResizeGadget(control_, kMargin, kControlTop, tk::WindowWidth(window_) - 2 * kMargin,
                     tk::WindowHeight(window_) - kControlTop - kMargin);
}

bool FileBrowser::handleEvent(intptr_t event) {
    switch (event) {
        case tk::EventCloseWindow:
            return false;
        case tk::EventSizeWindow:
            fitToWindow();
            return true;
        case tk::EventFromGadget:
            if (tk::EventGadget() == expandButton_ && tk::EventType() == tk::EventTypeLeftButtonUp)
                expandAll();
            return true;
        default:
            return true;
    }
}

void FileBrowser::close() {
    // Closing the window frees the control and the button.
    if (window_ != 0) tk::CloseWindow(window_);
    window_ = 0;
    control_ = 0;
    ScrollBarSkinFree(&bars_);
    FreeFileIcons(icons_);
    rows_.clear();
}

void FileBrowser::readFolder(KivItem* row, const std::string& path) {
    const FolderListing listing = ReadFolder(path);
    if (!listing.readable) {
        if (row != KivGetRoot(control_)) lock(row);
        return;
    }
    for (const FolderEntry& entry : listing.entries)
        addEntryRow(row, path, entry);
}

// The placeholder goes, the entries come, in the current order.
void FileBrowser::readChildren(KivItem* row) {
    BrowserRow* info = InfoOf(row);
    if (!info || !info->folder || info->read) return;
    info->read = true;
    const kiv::Batch batch(control_);
    DeleteChildren(row);
    readFolder(row, info->path);
    sortRows(row, 0);
}

KivItem* FileBrowser::addEntryRow(KivItem* parent, const std::string& parentPath,
                                  const FolderEntry& entry) {
    KivItem* row = KivAddItem(control_, -1, "", parent, 0);
    // Cell by cell, so that a tab in a name stays in the name.
    KivSetCellText(row, kSizeKeyCell, SizeKey(entry));
    KivSetCellText(row, kDateKeyCell, DateKey(entry.modified));
    KivSetCellText(row, kNameCell, DisplayName(entry.name));
    KivSetCellText(row, kSizeCell, SizeText(entry));
    KivSetCellText(row, kModifiedCell, DateText(entry.modified));
    KivSetCellText(row, kKindCell, KindText(entry, false));
    const bool folder = entry.kind == EntryKind::Folder;
    rows_.push_back({ChildPath(parentPath, entry.name), folder, false});
    KivSetItemData(row, reinterpret_cast<intptr_t>(&rows_.back()));
    KivAddCellWidget(row, 0, kNameCell, KivWidgetImage, kIconSize,
                     folder ? icons_.folder : icons_.file, 0);
    if (!folder) return row;
    if (MayReadFolder(rows_.back().path)) {
        KivAddItem(control_, -1, "", row, 0);
    } else {
        lock(row);
    }
    return row;
}

void FileBrowser::lock(KivItem* row) {
    KivSetCellText(row, kKindCell, "Folder, unreadable");
    KivSetLocked(row, 1, 1, -1);
}

void FileBrowser::expandAll() {
    const kiv::Batch batch(control_);
    std::vector<KivItem*> pending{KivGetRoot(control_)};
    while (!pending.empty()) {
        KivItem* row = pending.back();
        pending.pop_back();
        readChildren(row);
        const intptr_t count = KivCountChildren(row);
        for (intptr_t i = 0; i < count; ++i)
            pending.push_back(KivGetChild(row, i));
    }
    KivExpandItem(KivGetRoot(control_), 1);
}

void FileBrowser::sortBy(BrowserColumn column) {
    descending_ = column == sortColumn_ ? !descending_ : false;
    sortColumn_ = column;
    const kiv::Batch batch(control_);
    showTitles();
    sortRows(KivGetRoot(control_), 1);
}

void FileBrowser::sortRows(KivItem* row, uint8_t wholeSubtree) {
    intptr_t cell = cellOf(sortColumn_);
    uint8_t flags = descending_ ? KivSortDescending : 0;
    if (sortColumn_ == BrowserColumn::Size) cell = kSizeKeyCell;
    if (sortColumn_ == BrowserColumn::Modified) cell = kDateKeyCell;
    if (cell == kNameCell || cell == kKindCell) flags |= KivSortNoCase;
    KivSortChildren(row, cell, flags, wholeSubtree);
}

// The sorted column's title carries an arrow pointing the way the values grow.
void FileBrowser::showTitles() {
    for (int i = 0; i < kBrowserColumns; ++i) {
        std::string title = kLooks[i].title;
        if (static_cast<int>(sortColumn_) == i) title += descending_ ? " \u25BC" : " \u25B2";
        columns_[i]->title = title;
    }
}

void FileBrowser::showPath(KivItem* row) {
    const BrowserRow* info = rowOf(row);
    if (!info || info->folder) return;
    tk::MessageRequester("File", DisplayName(info->path));
}

void FileBrowser::OnItem(intptr_t, KivItem* row, intptr_t, intptr_t kind, void* context) {
    auto* browser = static_cast<FileBrowser*>(context);
    if (kind == KivEventToggle && KivIsExpanded(row)) browser->readChildren(row);
    if (kind == KivEventLeftDoubleClick) browser->showPath(row);
}

void FileBrowser::OnHeader(intptr_t, KivColumn* column, void* context) {
    auto* browser = static_cast<FileBrowser*>(context);
    for (int i = 0; i < kBrowserColumns; ++i) {
        if (browser->columns_[i] == column) browser->sortBy(static_cast<BrowserColumn>(i));
    }
}
