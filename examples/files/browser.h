// A file browser on one folder tree: a control with the columns Name (the tree, with a folder or
// file icon), Size, Modified and Kind. A folder's entries are read when it is first expanded;
// until then it has one empty child so that it shows an expander. Folders that cannot be read
// are locked and have no children. Symbolic links are shown, never followed. Clicking a header
// sorts every folder's rows by that column, sizes and dates by value; a second click reverses.
// Double clicking a file shows its path in a message box, double clicking a folder opens or
// closes it; the "Expand all" button reads and expands the whole tree, in slices between which
// the window shows the rows read so far and answers, under a busy cursor.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "control/kiv.h"
#include "files/expand_all.h"
#include "files/file_icons.h"
#include "files/folder_reader.h"
#include "scrolling/scrollbar_skin.h"
#include "toolkit/basics.h"
#include "toolkit/winapi.h"

// What the browser keeps of a row: its path (bytes) and whether its entries have been read.
struct BrowserRow {
    std::string path;
    bool folder = false;
    bool read = false;
};

// The shown columns, in their display order.
enum class BrowserColumn { Name, Size, Modified, Kind };
constexpr int kBrowserColumns = 4;

class FileBrowser {
  public:
    explicit FileBrowser(std::string rootPath);
    ~FileBrowser();
    FileBrowser(const FileBrowser&) = delete;
    FileBrowser& operator=(const FileBrowser&) = delete;

    // Opens the window with the root folder's entries. The toolkit must be running.
    bool open();
    // Handles one event of the application loop; false at the window's close request.
    bool handleEvent(intptr_t event);
    void close();

    // Reads and expands the whole tree before it returns.
    void expandAll();
    // What the button does: starts reading the whole tree, a slice each time the application's
    // loop comes round; each slice tells the loop with an event from the button
    // (EventTypeChange). True while that goes on.
    void beginExpandAll();
    bool expanding() const { return expandJob_.active(); }
    // Slices of at most this many folders (tests); 0: as many as a few hundredths of a second
    // allow.
    void setExpandSlice(size_t folders) { expandJob_.setSliceFolders(folders); }
    // What a header click does.
    void sortBy(BrowserColumn column);

    intptr_t control() const { return control_; }
    tk::WindowNumber window() const { return window_; }
    tk::Gadget expandButton() const { return expandButton_; }
    KivColumn* column(BrowserColumn which) const { return columns_[static_cast<int>(which)]; }
    // The cell index that shows a column.
    static intptr_t cellOf(BrowserColumn which);
    // Null for the placeholder child of a folder not read yet.
    static const BrowserRow* rowOf(KivItem* row);

  private:
    static void OnItem(intptr_t control, KivItem* row, intptr_t columnIndex, intptr_t kind,
                       void* context);
    static void OnHeader(intptr_t control, KivColumn* column, void* context);
    static BrowserRow* InfoOf(KivItem* row);
    static LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    bool createControl();
    void addColumns();
    void fitToWindow();
    void drawButton(bool pressed);
    void buttonEvent(intptr_t type);
    bool pointerOnButton() const;
    bool openForExpandAll(KivItem* row);
    void expandSlice();
    void finishExpandAll();
    void toggleFolder(KivItem* row);
    void readFolder(KivItem* row, const std::string& path);
    void readChildren(KivItem* row);
    KivItem* addEntryRow(KivItem* parent, const std::string& parentPath, const FolderEntry& entry);
    void lock(KivItem* row);
    void sortRows(KivItem* row, uint8_t wholeSubtree);
    void showTitles();
    void showPath(KivItem* row);

    std::string rootPath_;
    tk::WindowNumber window_ = 0;
    tk::Gadget expandButton_ = 0;
    intptr_t control_ = 0;
    ScrollBarSkin bars_{};
    FileIcons icons_;
    KivColumn* columns_[kBrowserColumns] = {};
    std::deque<BrowserRow> rows_;  // stable addresses: rows keep pointers to theirs
    BrowserColumn sortColumn_ = BrowserColumn::Name;
    bool descending_ = false;
    ExpandAllJob expandJob_;
    WNDPROC buttonPrevious_ = nullptr;
    bool buttonHeld_ = false;
};
