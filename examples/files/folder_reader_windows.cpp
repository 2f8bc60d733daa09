// Windows: FindFirstFileExW lists a folder with each entry's kind, size and time at once. A
// reparse point (a symbolic link or a junction) is a link here and is never followed. Names
// arrive in UTF-16 and are kept in UTF-8.
#include <windows.h>

#include <string>

#include "files/folder_reader.h"

namespace {

// The first call measures and the second fills. The length is passed explicitly, so no terminator
// is counted, and empty input gives n = 0 and an empty result.
std::wstring Wide(const std::string& utf8) {
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

// With length -1 the count includes the terminator: "a.txt" gives n = 6 and a string of 5 bytes,
// whose own terminator takes the sixth. n is 1 for an empty name and 0 for a failed conversion.
std::string Utf8(const wchar_t* wide) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string utf8(static_cast<size_t>(n - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), n, nullptr, nullptr);
    return utf8;
}

bool IsDotOrDotDot(const wchar_t* name) {
    return std::wstring_view(name) == L"." || std::wstring_view(name) == L"..";
}

EntryKind KindOf(DWORD attributes) {
    // Tested first, because a junction or a link to a folder carries the directory attribute too.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return EntryKind::Link;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EntryKind::Folder;
    if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return EntryKind::Other;
    return EntryKind::File;
}

// FILETIME counts 100-nanosecond steps from 1601.
int64_t UnixSeconds(const FILETIME& time) {
    // The two halves form one 64-bit count. 116444736010000000 steps, for example, is 10000000
    // past the start of 1970 and gives 1; parts of a second are dropped.
    const uint64_t steps = (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    constexpr uint64_t StepsFrom1601To1970 = 116444736000000000ULL;
    return static_cast<int64_t>((steps - StepsFrom1601To1970) / 10000000ULL);
}

bool IsLink(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set and would pass the reparse test, so it is ruled
    // out first. A path that cannot be looked up is thus no link, and the search in ReadFolder
    // reports its error.
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace

FolderListing ReadFolder(const std::string& path) {
    FolderListing listing;
    // A search for "path\*" would go through a link and list its target, so links are turned away
    // before it starts.
    if (IsLink(path)) {
        listing.error = ERROR_CANT_ACCESS_FILE;
        return listing;
    }
    WIN32_FIND_DATAW item{};
    HANDLE search = FindFirstFileExW(Wide(ChildPath(path, "*")).c_str(), FindExInfoBasic, &item,
                                     FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        listing.error = static_cast<int>(GetLastError());
        return listing;
    }
    listing.readable = true;
    // FindFirstFileExW has already delivered the first entry in item, so the body runs before
    // FindNextFileW is asked for another. A continue still reaches that call.
    do {
        if (IsDotOrDotDot(item.cFileName)) continue;
        FolderEntry entry;
        entry.name = Utf8(item.cFileName);
        entry.kind = KindOf(item.dwFileAttributes);
        if (entry.kind == EntryKind::File) {
            entry.size = (static_cast<uint64_t>(item.nFileSizeHigh) << 32) | item.nFileSizeLow;
        }
        entry.modified = UnixSeconds(item.ftLastWriteTime);
        listing.entries.push_back(std::move(entry));
    } while (FindNextFileW(search, &item));
    // A folder that fails part way shows what it gave; the failure itself is no entry.
    if (GetLastError() != ERROR_NO_MORE_FILES) listing.error = static_cast<int>(GetLastError());
    // The search is closed only after the error has been read, as another call may replace the
    // last error.
    FindClose(search);
    return listing;
}

std::string ChildPath(const std::string& folder, const std::string& name) {
    // Keeps a drive root from getting two separators: "C:\" and "a" give "C:\a", and "C:\b" and
    // "a" give "C:\b\a".
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) return folder + name;
    return folder + "\\" + name;
}

// Starts a real search and drops it, so the system itself decides. Unlike ReadFolder, it does not
// turn links away.
bool MayReadFolder(const std::string& path) {
    WIN32_FIND_DATAW item{};
    HANDLE search = FindFirstFileExW(Wide(ChildPath(path, "*")).c_str(), FindExInfoBasic, &item,
                                     FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return true;
}
