/*
 * Lists a folder through one descriptor: ReadFolder opens it and wraps it in a directory stream,
 * and Describe looks up each name relative to that same descriptor, so a folder renamed meanwhile
 * still yields its own entries.
 */
#include "files/folder_reader.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

EntryKind KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return EntryKind::Folder;
    if (S_ISREG(mode)) return EntryKind::File;
    if (S_ISLNK(mode)) return EntryKind::Link;
    return EntryKind::Other;
}

bool IsDotOrDotDot(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// lstat's view of one entry: a link is described, never its target.
FolderEntry Describe(int folder, const char* name) {
    FolderEntry entry;
    entry.name = name;
    struct stat info {};
    // An entry that vanished after readdir named it stays in the list, with kind Other, size 0 and
    // time 0.
    if (fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return entry;
    entry.kind = KindOf(info.st_mode);
    if (entry.kind == EntryKind::File) entry.size = static_cast<uint64_t>(info.st_size);
    entry.modified = static_cast<int64_t>(info.st_mtim.tv_sec);
    return entry;
}

}  // namespace

FolderListing ReadFolder(const std::string& path) {
    FolderListing listing;
    const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        listing.error = errno;
        return listing;
    }
    DIR* stream = fdopendir(folder);
    if (!stream) {
        // Saved before close, which may change errno.
        listing.error = errno;
        close(folder);
        return listing;
    }
    listing.readable = true;
    // readdir returns null both at the end and on failure, and only errno tells them apart. It is
    // cleared before each call because fstatat in Describe may have set it.
    errno = 0;
    while (const dirent* item = readdir(stream)) {
        if (!IsDotOrDotDot(item->d_name)) listing.entries.push_back(Describe(folder, item->d_name));
        errno = 0;
    }
    // A folder that fails part way shows what it gave; the failure itself is no entry.
    if (errno != 0) listing.error = errno;
    closedir(stream);  // closes folder too
    return listing;
}

std::string ChildPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

bool MayReadFolder(const std::string& path) {
    // AT_EACCESS asks for the effective user, the one open is judged by.
    return faccessat(AT_FDCWD, path.c_str(), R_OK | X_OK, AT_EACCESS) == 0;
}
