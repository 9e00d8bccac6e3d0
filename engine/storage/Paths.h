// Where the game keeps its files: the persistent data folder (created user-only on first use)
// and the asset roots that data assets are found in. Asset paths are always relative to a root;
// a path that could leave the root ("..", absolute paths) is refused with an error line.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Paths {
public:
    // The data folder: the one set with SetDataDir (--data-dir), else $XDG_DATA_HOME/hearthwick,
    // else $HOME/.local/share/hearthwick. Created (with missing parents, mode 0700) the first
    // time it is asked for.
    static std::filesystem::path DataDir();
    // An empty dir returns to the default. Relative dirs are taken from the current folder now.
    static void SetDataDir(const std::filesystem::path& dir);
    // The default data folder from the environment, without creating it.
    static std::filesystem::path DefaultDataDir();
    // Creates dir and its missing parents with mode 0700; existing folders are left as they
    // are. False (with an error line) when dir is not a folder afterwards.
    static bool EnsureDirectory(const std::filesystem::path& dir);

    // A root searched before every other (tests, tools); an empty dir removes it.
    static void SetAssetRoot(const std::filesystem::path& dir);
    // The asset roots in search order, whether they exist or not: the root set with SetAssetRoot,
    // the build tree's generated assets, <exe dir>/assets, <exe dir>/../share/hearthwick/assets,
    // the source tree's assets/.
    static std::vector<std::filesystem::path> AssetRoots();
    // The first existing regular file relativePath names under the roots, in order. Nothing
    // when it is missing everywhere, or (with an error line) when the path is not a plain
    // relative path inside the roots.
    static std::optional<std::filesystem::path> FindAsset(const std::string& relativePath);
    static bool IsSafeRelativePath(const std::string& relativePath);

    // Forgets the data-folder override and the explicit asset root.
    static void Reset();
};

}  // namespace engine
