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
#include "toolkit/scale.h"
#include "toolkit/winapi.h"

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
// Posted to the button while "Expand all" has work left: the next slice runs once the loop has
// dispatched what came meanwhile (input, repaints).
constexpr UINT kExpandSliceMessage = WM_USER + 1;
constexpr const char* kBrowserProperty = "kivfiles.browser";

struct ColumnLook {
    const char* title;
    intptr_t percent;
    intptr_t flags;
};
// Indexed by BrowserColumn, so the entries must keep that enum's order. The widths are percentages
// and add up to 100.
constexpr ColumnLook kLooks[kBrowserColumns] = {
    {"Name", 46, KivColumnTree}, {"Size", 14, 0}, {"Modified", 22, 0}, {"Kind", 18, 0}};

// KivExpandItem and KivCollapseItem act on the path to a row: the row's ancestors. A folder
// opens by expanding the path to its first child, and closes alone when the path to that
// child is collapsed and the path to the folder itself expanded again.
KivItem* FirstChild(KivItem* row) {
    for (KivItem* child : KivChildren(row))
        return child;
    return nullptr;
}

void OpenFolder(KivItem* row) {
    if (KivItem* child = FirstChild(row)) KivExpandItem(child, 0);
}

void CloseFolder(KivItem* row) {
    KivItem* child = FirstChild(row);
    if (!child) return;
    KivCollapseItem(child, 0);
    KivExpandItem(row, 0);
}

// Takes the child at index 0 each time because the remaining ones move up after a deletion.
void DeleteChildren(KivItem* row) {
    while (KivItem* child = KivGetChild(row, 0))
        KivDeleteItem(child);
}

}  // namespace

FileBrowser::FileBrowser(std::string rootPath) : rootPath_(std::move(rootPath)) {}

FileBrowser::~FileBrowser() {
    close();
}

// Works because the shown cells follow the enum's order without gaps: Size is 1, so its cell is 2
// + 1 = 3, kSizeCell.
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
    drawButton(false);
    HWND button = tk::GadgetID(expandButton_);
    SetPropW(button, kBrowserProperty, reinterpret_cast<HANDLE>(this));
    buttonPrevious_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ButtonProc)));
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
    // The skins carry the sheets drawn at the scale windows open at, so they are sharp there.
    const EmbeddedSheet sheet = ControlSheet();
    const std::vector<ScaledSheet> sheets = ScaledSheetsFor(SheetKind::Control, tk::DefaultScale());
    const KivSkin skin = KivSkinCreateScaled(sheet.data, sheet.size, sheets.data(), sheets.size());
    const EmbeddedSheet barSheet = LightScrollBarSheet();
    const std::vector<ScaledSheet> barSheets =
        ScaledSheetsFor(SheetKind::LightScrollBar, tk::DefaultScale());
    bars_ =
        ScrollBarSkinCreateScaled(barSheet.data, barSheet.size, barSheets.data(), barSheets.size());
    control_ = KivCreate(-1, kMargin, kControlTop, tk::WindowWidth(window_) - 2 * kMargin,
                         tk::WindowHeight(window_) - kControlTop - kMargin, kMinContentWidth, skin,
                         &bars_, kControlFlags, nullptr, nullptr, nullptr);
    if (!KivFromHandle(control_)) return false;
    KivSetItemCallback(control_, &OnItem, this);
    KivSetHeaderCallback(control_, &OnHeader, this);
    return true;
}

// The order of the calls has to match the cell constants: the two key columns take cells 0 and 1,
// then Name to Kind take 2 to 5.
void FileBrowser::addColumns() {
    for (intptr_t key = 0; key < 2; ++key)
        KivSetColumnVisible(KivAddColumn(control_, "", 0, 0, 0), 0);
    for (int i = 0; i < kBrowserColumns; ++i)
        columns_[i] =
            KivAddColumn(control_, kLooks[i].title, kLooks[i].percent, kLooks[i].flags, 40);
    showTitles();
}

// Pressed (held by the pointer, or while its work goes on): a darker face, a darker edge and the
// label a pixel down and right, as pushed buttons look.
void FileBrowser::drawButton(bool pressed) {
    tk::Painter p(tk::CanvasOutput(expandButton_));
    p.box(0, 0, kButtonWidth, kButtonHeight,
          pressed ? tk::Rgb(200, 208, 218) : tk::Rgb(236, 236, 236));
    p.setMode(tk::DrawOutlined);
    p.box(0, 0, kButtonWidth, kButtonHeight,
          pressed ? tk::Rgb(90, 100, 115) : tk::Rgb(150, 150, 150));
    p.setMode(tk::DrawTransparent);
    const std::string_view label = "Expand all";
    const int shift = pressed ? 1 : 0;
    const int x = (kButtonWidth - tk::TextWidth(0, label)) / 2 + shift;
    const int y = (kButtonHeight - tk::TextHeight(0, label)) / 2 + shift;
    p.text(x, y, label, tk::Rgb(0, 0, 0));
}

bool FileBrowser::pointerOnButton() const {
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(tk::GadgetID(expandButton_), &at);
    return at.x >= 0 && at.y >= 0 && at.x < kButtonWidth && at.y < kButtonHeight;
}

// A button: pressed while held on it, fires when released on it.
void FileBrowser::buttonEvent(intptr_t type) {
    switch (type) {
        case tk::EventTypeLeftButtonDown:
        case tk::EventTypeLeftDoubleClick:
            buttonHeld_ = true;
            drawButton(true);
            break;
        case tk::EventTypeMouseMove:
            if (buttonHeld_) drawButton(pointerOnButton() || expanding());
            break;
        case tk::EventTypeLeftButtonUp: {
            if (!buttonHeld_) break;
            buttonHeld_ = false;
            const bool fire = pointerOnButton();
            drawButton(fire || expanding());
            if (fire) beginExpandAll();
            break;
        }
        default:
            break;
    }
}

LRESULT FileBrowser::ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* browser = reinterpret_cast<FileBrowser*>(GetPropW(hwnd, kBrowserProperty));
    if (!browser) return 0;
    if (msg == kExpandSliceMessage) {
        browser->expandSlice();
        return 0;
    }
    return CallWindowProcW(browser->buttonPrevious_, hwnd, msg, wParam, lParam);
}

// Uses the same size formula as createControl, so change both together. An inner size of 760 by
// 520 gives a control of 744 by 470.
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
            if (tk::EventGadget() == expandButton_) buttonEvent(tk::EventType());
            return true;
        default:
            return true;
    }
}

void FileBrowser::close() {
    if (expanding()) finishExpandAll();
    // Closing the window frees the control and the button.
    if (window_ != 0) tk::CloseWindow(window_);
    window_ = 0;
    control_ = 0;
    ScrollBarSkinFree(&bars_);
    FreeFileIcons(icons_);
    rows_.clear();
}

// Only appends rows; clearing old children before and sorting after are the caller's work. If the
// root itself cannot be read, the list just stays empty.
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
    // Keeps the path in its raw bytes. The shown name may have bytes replaced and could not be
    // used to find the file.
    rows_.push_back({ChildPath(parentPath, entry.name), folder, false});
    KivSetItemData(row, reinterpret_cast<intptr_t>(&rows_.back()));
    KivAddCellWidget(row, 0, kNameCell, KivWidgetImage, kIconSize,
                     folder ? icons_.folder : icons_.file, 0);
    if (!folder) return row;
    // The empty child gives the row its expander. An empty folder has one too, until it is read.
    if (MayReadFolder(rows_.back().path)) {
        KivAddItem(control_, -1, "", row, 0);
    } else {
        lock(row);
    }
    return row;
}

// Reached from addEntryRow when the permission check fails, and from readFolder when the reading
// itself does. The text must match what KindText gives for an unreadable folder.
void FileBrowser::lock(KivItem* row) {
    KivSetCellText(row, kKindCell, "Folder, unreadable");
    KivSetLocked(row, 1, 1, -1);
}

void FileBrowser::expandAll() {
    const kiv::Batch batch(control_);
    expandJob_.start(KivGetRoot(control_));
    while (expandJob_.slice([this](KivItem* row) { return openForExpandAll(row); })) {
    }
}

// A folder is read and opened; files and unreadable folders have nothing to open.
bool FileBrowser::openForExpandAll(KivItem* row) {
    const BrowserRow* info = InfoOf(row);
    if (!info || !info->folder || row->locked) return false;
    readChildren(row);
    OpenFolder(row);
    return true;
}

void FileBrowser::beginExpandAll() {
    if (expanding()) return;
    expandJob_.start(KivGetRoot(control_));
    if (!expanding()) return;
    tk::SetOverrideCursor(tk::CursorBusy);
    drawButton(true);
    PostMessageW(tk::GadgetID(expandButton_), kExpandSliceMessage, 0, 0);
}

// Each slice ends its batch, so the rows it read are laid out and drawn before the next one.
void FileBrowser::expandSlice() {
    if (!expanding()) return;
    bool more = false;
    {
        const kiv::Batch batch(control_);
        more = expandJob_.slice([this](KivItem* row) { return openForExpandAll(row); });
    }
    if (more) {
        PostMessageW(tk::GadgetID(expandButton_), kExpandSliceMessage, 0, 0);
    } else {
        finishExpandAll();
    }
    tk::PostApplicationEvent(tk::EventFromGadget, window_, expandButton_, tk::EventTypeChange);
}

void FileBrowser::finishExpandAll() {
    expandJob_.stop();
    tk::SetOverrideCursor(-1);
    if (window_ != 0) drawButton(buttonHeld_ && pointerOnButton());
}

// A double click on a folder's row opens it, or closes it when open, as file managers do. On
// the expander it is two clicks there, which have toggled it already.
void FileBrowser::toggleFolder(KivItem* row) {
    const BrowserRow* info = InfoOf(row);
    if (!info || !info->folder || row->locked) return;
    KivRect cell;
    KivGetCellRect(row, kNameCell, &cell, KivRectCanvas);
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(tk::GadgetID(KivFromHandle(control_)->canvas), &at);
    if (static_cast<float>(at.x) < cell.left) return;
    const kiv::Batch batch(control_);
    if (KivIsExpanded(row)) {
        CloseFolder(row);
    } else {
        readChildren(row);
        OpenFolder(row);
    }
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
    // The shown texts would sort wrongly, with "10 bytes" before "3 bytes", so these two columns
    // use their hidden keys.
    if (sortColumn_ == BrowserColumn::Size) cell = kSizeKeyCell;
    if (sortColumn_ == BrowserColumn::Modified) cell = kDateKeyCell;
    if (cell == kNameCell || cell == kKindCell) flags |= KivSortNoCase;
    KivSortChildren(row, cell, flags, wholeSubtree);
}

// The sorted column's title carries an arrow pointing the way the values grow.
void FileBrowser::showTitles() {
    for (int i = 0; i < kBrowserColumns; ++i) {
        // Starts from the plain title each time, which drops the arrow of the column sorted
        // before.
        std::string title = kLooks[i].title;
        if (static_cast<int>(sortColumn_) == i) title += descending_ ? " \u25BC" : " \u25B2";
        columns_[i]->title = title;
    }
}

void FileBrowser::showPath(KivItem* row) {
    const BrowserRow* info = rowOf(row);
    // Links and other entries are not folders here, so their paths are shown as well.
    if (!info || info->folder) return;
    tk::MessageRequester("File", DisplayName(info->path));
}

void FileBrowser::OnItem(intptr_t, KivItem* row, intptr_t, intptr_t kind, void* context) {
    auto* browser = static_cast<FileBrowser*>(context);
    if (kind == KivEventToggle && KivIsExpanded(row)) browser->readChildren(row);
    if (kind == KivEventLeftDoubleClick) {
        browser->showPath(row);
        browser->toggleFolder(row);
    }
}

void FileBrowser::OnHeader(intptr_t, KivColumn* column, void* context) {
    auto* browser = static_cast<FileBrowser*>(context);
    for (int i = 0; i < kBrowserColumns; ++i) {
        if (browser->columns_[i] == column) browser->sortBy(static_cast<BrowserColumn>(i));
    }
}
