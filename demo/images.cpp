/*
 * Finds the folder with the demo's icons, loads them into one DemoImages and frees them again. The
 * folder found is passed to the loader, and the loaded set must later go to FreeDemoImages. Row
 * icons are matched to rows by position, so the file list and rowIcons must keep the same order.
 */
#include "demo/images.h"

#include <system_error>

#include "demo/executable_folder.h"
#include "toolkit/image.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderName = "Images";

// In group row order: Documents, Pictures, Music, Favourites, System, Network, Archive.
constexpr const char* kRowIconFiles[7] = {
    "document.png", "picture.png", "music.png", "star.png", "gear.png", "globe.png", "box.png",
};

bool IsFolder(const fs::path& path) {
    // With an error code, a path that cannot be examined counts as no folder instead of throwing.
    std::error_code error;
    return fs::is_directory(path, error);
}

tk::Image Load(const fs::path& folder, const char* file) {
    return tk::LoadImage((folder / file).string());
}

}  // namespace

fs::path FindImagesFolder() {
    const fs::path here = fs::path(kFolderName);
    if (IsFolder(here)) return here;
    const fs::path executableFolder = ExecutableFolder();
    // An empty executable folder would merely give the relative path already tried.
    if (!executableFolder.empty() && IsFolder(executableFolder / kFolderName))
        return executableFolder / kFolderName;
    return here;
}

DemoImages LoadDemoImages(const fs::path& folder) {
    DemoImages images;
    images.search = Load(folder, "search.png");
    images.lock = Load(folder, "lock.png");
    images.unlock = Load(folder, "unlock.png");
    images.dir = Load(folder, "dir.png");
    for (size_t i = 0; i < images.rowIcons.size(); ++i)
        images.rowIcons[i] = Load(folder, kRowIconFiles[i]);
    return images;
}

void FreeDemoImages(DemoImages& images) {
    for (tk::Image* image : {&images.search, &images.lock, &images.unlock, &images.dir})
        tk::FreeImage(*image);
    for (tk::Image image : images.rowIcons)
        tk::FreeImage(image);
    // Clearing the set leaves no freed handles behind.
    images = DemoImages{};
}
