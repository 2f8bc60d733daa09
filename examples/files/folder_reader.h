// Reads one folder's entries without following symbolic links. Names and paths are bytes, as
// the file system keeps them; nothing here assumes they are text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class EntryKind { Folder, File, Link, Other };

struct FolderEntry {
    std::string name;  // the bytes of the name, not necessarily UTF-8
    EntryKind kind = EntryKind::Other;
    uint64_t size = 0;     // in bytes; 0 for anything but files
    int64_t modified = 0;  // seconds since 1970, UTC
};

struct FolderListing {
    bool readable = false;
    int error = 0;  // the errno (on Windows GetLastError) of the failure when not readable
    std::vector<FolderEntry> entries;
};

// The entries of the folder at path, "." and ".." left out, in the order the system gives them.
// A path whose last part is a symbolic link is not read (it is not a folder here).
FolderListing ReadFolder(const std::string& path);

// The path of an entry inside a folder.
std::string ChildPath(const std::string& folder, const std::string& name);

// Whether this process may list the folder at path (read and search permission).
bool MayReadFolder(const std::string& path);
