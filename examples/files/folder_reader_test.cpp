// Reading one folder: names as bytes, links described and never followed, failures reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "files/folder_reader.h"
#include "files/test_tree.h"

namespace {

// The pointer leads into the listing, so it holds only while that listing lives unchanged.
const FolderEntry* Find(const FolderListing& listing, const std::string& name) {
    const auto it = std::find_if(listing.entries.begin(), listing.entries.end(),
                                 [&](const FolderEntry& e) { return e.name == name; });
    return it == listing.entries.end() ? nullptr : &*it;
}

TEST(ReadFolderTest, DescribesEntriesWithoutFollowingLinks) {
    TestTree tree;
    tree.folder("sub");
    tree.file("sub/inner", "x");
    // The byte FF never occurs in UTF-8, so this name comes back intact only if it is kept as raw
    // bytes.
    tree.file("bytes\xFF", "abc");
    // One link resolves to a folder and the other to nothing; a lookup that followed them would
    // report Folder for the first and fail on the second.
    tree.link("self", ".");
    tree.link("dangling", "nowhere");
    // Set after the file is written, since writing renews the time.
    tree.setModified("bytes\xFF", 1234567890);
    const FolderListing listing = ReadFolder(tree.root());
    ASSERT_TRUE(listing.readable);
    // sub, the file and two links; sub/inner is a level deeper and must not appear.
    EXPECT_EQ(listing.entries.size(), 4u);  // no "." or ".."
    ASSERT_NE(Find(listing, "sub"), nullptr);
    EXPECT_EQ(Find(listing, "sub")->kind, EntryKind::Folder);
    const FolderEntry* file = Find(listing, "bytes\xFF");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->kind, EntryKind::File);
    EXPECT_EQ(file->size, 3u);
    EXPECT_EQ(file->modified, 1234567890);
    for (const char* link : {"self", "dangling"}) {
        ASSERT_NE(Find(listing, link), nullptr) << link;
        EXPECT_EQ(Find(listing, link)->kind, EntryKind::Link) << link;
    }
}

TEST(ReadFolderTest, ALinkToAFolderIsNotRead) {
    TestTree tree;
    tree.folder("real");
    tree.link("alias", "real");
    // Shows that the target itself can be read, so the failure below is due to the link.
    EXPECT_TRUE(ReadFolder(tree.path("real")).readable);
    const FolderListing listing = ReadFolder(tree.path("alias"));
    EXPECT_FALSE(listing.readable);
    // O_DIRECTORY and O_NOFOLLOW both object to a link, and which error wins depends on the
    // system.
    EXPECT_TRUE(listing.error == ENOTDIR || listing.error == ELOOP) << listing.error;
}

TEST(ReadFolderTest, AFolderWithoutPermissionsIsUnreadable) {
    TestTree tree;
    tree.folder("locked");
    // Made before the lock, as nothing can be created in a folder without permissions.
    tree.file("locked/secret", "s");
    tree.lockFolder("locked");
    // Root would pass this check despite the mode, so the test needs an ordinary user.
    EXPECT_FALSE(MayReadFolder(tree.path("locked")));
    const FolderListing listing = ReadFolder(tree.path("locked"));
    EXPECT_FALSE(listing.readable);
    EXPECT_EQ(listing.error, EACCES);
    EXPECT_TRUE(listing.entries.empty());
}

}  // namespace
