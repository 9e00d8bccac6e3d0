/*
 * Looks up a fixed list of files through engine::Paths and gathers the misses before writing
 * anything, so one run reports them together. With nothing missing, `err` stays untouched;
 * otherwise the message also lists the folders searched.
 */
#include "app/AssetCheck.h"

#include <string>
#include <vector>

#include "engine/storage/Paths.h"

namespace app {

bool CheckAssets(std::ostream& err) {
    // The content database is built with the game; the rest stand for the asset folder.
    static const char* const kRequired[] = {"Orrindale.db", "Configurations/GameData.json", "sounds/synth.json",
                                            "icons/hearthwick.svg"};
    std::vector<std::string> missing;
    for (const char* file : kRequired)
        if (!engine::Paths::FindAsset(file)) missing.emplace_back(file);
    if (missing.empty()) return true;
    err << "error: the game's assets are missing (";
    // The separator goes before each name but the first, so two misses print as "a, b".
    for (std::size_t i = 0; i < missing.size(); ++i) err << (i ? ", " : "") << missing[i];
    err << " not found); looked in:";
    for (const auto& root : engine::Paths::AssetRoots()) err << "\n  " << root.string();
    err << "\nReinstall hearthwick, or run it from its build tree.\n";
    return false;
}

}  // namespace app
