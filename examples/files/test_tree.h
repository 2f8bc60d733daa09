// A folder tree made by a test in a fresh temporary folder, and removed with everything in it
// when the test ends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TestTree {
  public:
    TestTree();
    ~TestTree();
    TestTree(const TestTree&) = delete;
    TestTree& operator=(const TestTree&) = delete;

    const std::string& root() const { return root_; }
    std::string path(std::string_view relative) const;

    void folder(std::string_view relative);
    void file(std::string_view relative, std::string_view content);
    // A file of that size with no data written: it takes almost no space.
    void sparseFile(std::string_view relative, uint64_t size);
    void link(std::string_view relative, std::string_view target);
    // Takes every permission away from a folder (given back before the removal).
    void lockFolder(std::string_view relative);
    // The modification time, of a link itself rather than its target.
    void setModified(std::string_view relative, int64_t secondsSince1970);

  private:
    std::string root_;
};

// Seconds since 1970 of midnight UTC on the first of January of a year.
int64_t StartOfYear(int year);
