/*
 * Builds real files, folders and links under a unique temporary folder, whose path the constructor
 * stores in root_ and the other methods prefix to their relative paths. A step that fails throws
 * through Check and so ends the test at its cause. The destructor first restores permissions, then
 * deletes the tree.
 */
#include "files/test_tree.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

void Check(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error("test tree: cannot " + what);
}

// FTW_DP marks a folder whose contents were already visited. Anything else is unlinked, which
// removes a link and not its target.
int RemoveOne(const char* path, const struct stat*, int kind, struct FTW*) {
    if (kind == FTW_DP) return rmdir(path);
    return unlink(path);
}

// Gives the owner full rights on folders that lack them. Returns 0 even if chmod fails, so that
// the walk goes on.
int UnlockOne(const char* path, const struct stat* info, int kind, struct FTW*) {
    if (kind == FTW_DNR || (kind == FTW_D && (info->st_mode & S_IRWXU) != S_IRWXU))
        chmod(path, S_IRWXU);
    return 0;
}

}  // namespace

TestTree::TestTree() {
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp overwrites the six X in place, so it needs a writable string. An empty TMPDIR counts
    // as unset.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kivfiles.XXXXXX";
    Check(mkdtemp(pattern.data()) != nullptr, "make a temporary folder");
    root_ = pattern;
}

TestTree::~TestTree() {
    // Unlocking runs from the top down, because a locked folder cannot be listed or emptied;
    // removal runs depth first, because rmdir takes only empty folders. FTW_PHYS keeps both walks
    // from following links out of the tree.
    nftw(root_.c_str(), UnlockOne, 16, FTW_PHYS);
    nftw(root_.c_str(), RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
}

std::string TestTree::path(std::string_view relative) const {
    return root_ + "/" + std::string(relative);
}

void TestTree::folder(std::string_view relative) {
    Check(mkdir(path(relative).c_str(), S_IRWXU) == 0, "make a folder");
}

void TestTree::file(std::string_view relative, std::string_view content) {
    const int fd = open(path(relative).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    Check(fd >= 0, "make a file");
    const ssize_t written = write(fd, content.data(), content.size());
    // Closed before the check, which may throw and would leak the descriptor.
    close(fd);
    Check(written == static_cast<ssize_t>(content.size()), "write a file");
}

void TestTree::sparseFile(std::string_view relative, uint64_t size) {
    const int fd = open(path(relative).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    Check(fd >= 0, "make a file");
    const int result = ftruncate(fd, static_cast<off_t>(size));
    close(fd);
    Check(result == 0, "size a sparse file");
}

void TestTree::link(std::string_view relative, std::string_view target) {
    Check(symlink(std::string(target).c_str(), path(relative).c_str()) == 0, "make a link");
}

void TestTree::lockFolder(std::string_view relative) {
    Check(chmod(path(relative).c_str(), 0) == 0, "lock a folder");
}

void TestTree::setModified(std::string_view relative, int64_t secondsSince1970) {
    // Access time first, then modification time.
    const timespec times[2] = {{static_cast<time_t>(secondsSince1970), 0},
                               {static_cast<time_t>(secondsSince1970), 0}};
    Check(utimensat(AT_FDCWD, path(relative).c_str(), times, AT_SYMLINK_NOFOLLOW) == 0,
          "set a modification time");
}

int64_t StartOfYear(int year) {
    // Days from 1970 to the year, counting the leap days of the Gregorian calendar.
    const auto leapDaysBefore = [](int64_t y) { return y / 4 - y / 100 + y / 400; };
    // Counted up to the year before, as a year's own leap day comes after 1 January.
    const int64_t y = year - 1;
    // For 2001: 365 * 31 = 11315, plus 485 - 477 = 8 leap days, gives 11323 days or 978307200
    // seconds.
    const int64_t days = 365 * (year - 1970) + leapDaysBefore(y) - leapDaysBefore(1969);
    return days * 86400;
}
