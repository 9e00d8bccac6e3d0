// The furniture models and their pictures: every type has at least four models, each model
// differs from the others of its type in its shapes (not only in colour), and each draws a
// picture of its own.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/scenes/house/Furniture.h"
#include "game/scenes/house/FurnitureModels.h"
#include "game/scenes/house/FurnitureOptions.h"
#include "game/scenes/house/FurniturePicture.h"

namespace {
using game::house::FurnitureModelParts;
using game::house::FurnitureModels;

// The shapes of a model without their colours: kind, size and place of every part, rounded.
std::string ShapeSignature(const game::house::ModelParts& parts) {
    std::ostringstream out;
    // This sets significant digits, not decimals: 0.456 becomes 0.46 and 12.3 becomes 12. Models
    // that differ by less than that count as the same shape.
    out.precision(2);
    // Parts are written in list order, so the same parts in another order give a different
    // signature.
    for (const auto& p : parts.parts())
        out << static_cast<int>(p.shape) << ' ' << p.size.x << ' ' << p.size.y << ' ' << p.size.z << ' ' << p.centre.x
            << ' ' << p.centre.y << ' ' << p.centre.z << ';';
    return out.str();
}

TEST(FurnitureModelsTest, EveryTypeHasFourOrMoreModelsThatDifferInShape) {
    for (const std::string& type : game::house::FurnitureTypeNames()) {
        SCOPED_TRACE(type);
        const auto& models = FurnitureModels(type);
        ASSERT_GE(models.size(), 4u);
        std::set<std::string> shapes, pictures;
        for (int i = 0; i < static_cast<int>(models.size()); ++i) {
            const auto parts = FurnitureModelParts(type, i);
            EXPECT_GE(parts.parts().size(), 3u) << "model " << i;
            shapes.insert(ShapeSignature(parts));
            const std::string svg = game::house::FurniturePictureSvg(parts);
            pictures.insert(svg);
        }
        // A set drops duplicates, so five models of which two share their shapes would leave four
        // entries here.
        EXPECT_EQ(shapes.size(), models.size()) << "two models of one type have the same shapes";
        EXPECT_EQ(pictures.size(), models.size());
    }
    // An unknown type or an index past the end gives an empty result instead of an error.
    EXPECT_TRUE(FurnitureModels("Piano").empty());
    EXPECT_TRUE(FurnitureModelParts("SofaLounge", 99).parts().empty());
}

// The furniture table of docs/content.md: per type, the panel name and the option cells.
std::map<std::string, std::vector<std::string>> DocumentedOptions() {
    // If the document cannot be opened, the loop does not run and the map stays empty; the size
    // check in the test then reports it.
    std::ifstream in(std::string(HW_SOURCE_DIR) + "/docs/content.md");
    std::map<std::string, std::vector<std::string>> rows;
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        // Each second-level heading opens or closes the section, while a "### " heading leaves it
        // as it is.
        if (line.rfind("## ", 0) == 0) inSection = line == "## Furniture options";
        // Skips the header row by its first word. A separator row is skipped only if it has no
        // space after its first bar, as in "|---|".
        if (!inSection || line.rfind("| ", 0) != 0 || line.rfind("| type", 0) == 0) continue;
        std::vector<std::string> cells;
        // Dropping the first bar keeps an empty cell from appearing in front of the type.
        std::stringstream cut(line.substr(1));
        for (std::string cell; std::getline(cut, cell, '|');) {
            const auto a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
            cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
        }
        while (!cells.empty() && cells.back().empty()) cells.pop_back();
        // The type becomes the key, and the remaining cells move up by one: cell 0 is the panel
        // name and option i sits in cell i + 1.
        if (!cells.empty()) rows[cells[0]] = std::vector<std::string>(cells.begin() + 1, cells.end());
    }
    return rows;
}

// How the content document writes an option: its name, then "(2500 coins)", "(15 gems)",
// "(video)" or "(free, unlocked...)"; nothing after option 0.
std::string Documented(const game::house::FurnitureOption& o, int index) {
    if (index == 0) return o.name;
    switch (o.unlock) {
        case game::UnlockType::Coins: return o.name + " (" + std::to_string(o.price) + " coins)";
        case game::UnlockType::Gems: return o.name + " (" + std::to_string(o.price) + " gems)";
        case game::UnlockType::Video: return o.name + " (video)";
        // The bracket is left open on purpose of the comparison, which only looks at the start of
        // the cell, so the document may add more words before closing it.
        case game::UnlockType::Free: return o.name + " (free" + (o.unlocked ? ", unlocked" : "");
    }
    return o.name;
}

TEST(FurnitureModelsTest, TheContentDocumentListsEveryOptionAsTheHouseOffersIt) {
    const auto documented = DocumentedOptions();
    ASSERT_EQ(documented.size(), game::house::FurnitureTypeNames().size());
    for (const std::string& type : game::house::FurnitureTypeNames()) {
        SCOPED_TRACE(type);
        const auto& table = game::house::FurnitureOptions(type);
        const auto it = documented.find(type);
        ASSERT_NE(it, documented.end());
        // One cell more than there are options, for the panel name in front.
        ASSERT_EQ(it->second.size(), table.options.size() + 1);
        EXPECT_EQ(it->second[0], table.displayName);
        for (std::size_t i = 0; i < table.options.size(); ++i) {
            const std::string want = Documented(table.options[i], static_cast<int>(i));
            // Cuts the cell to the expected length, so notes after it are allowed: "Oak (default)"
            // would match an option 0 named "Oak".
            EXPECT_EQ(it->second[i + 1].substr(0, want.size()), want) << "option " << i;
        }
        EXPECT_TRUE(table.options.front().unlocked);
        bool coins = false, gems = false, video = false;
        for (const auto& o : table.options) {
            // Each flag stays set once an option of its kind is found, so the order of the options
            // does not matter.
            coins |= o.unlock == game::UnlockType::Coins;
            gems |= o.unlock == game::UnlockType::Gems;
            video |= o.unlock == game::UnlockType::Video;
        }
        EXPECT_TRUE(coins && gems && video) << "every piece mixes the ways to unlock";
    }
}

}  // namespace
