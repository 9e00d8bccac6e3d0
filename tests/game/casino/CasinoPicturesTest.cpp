// Every picture the casino shows is drawn from its own SVG at its authored size and kept, so each
// name gives the same sprite again; a name the casino does not draw gives nothing.
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "game/minigames/casino/CasinoPictures.h"
#include "game/minigames/casino/CasinoSvg.h"
#include "tests/support/LogCapture.h"

TEST(CasinoPictures, EveryPictureIsDrawn) {
    hwtest::LogCapture log;
    std::vector<std::string> names = {"cards/back", "wheel", "ball",      "lever",
                                      "reelshade",  "ring",  "marks/red", "marks/black"};
    for (const std::string& card : game::casino::CardPictureNames()) names.push_back("cards/" + card);
    for (const std::string& symbol : game::casino::SymbolNames()) names.push_back("symbols/" + symbol);
    for (int value : {1, 5, 10, 25, 50, 100, 250, 500}) names.push_back("chips/" + std::to_string(value));
    for (const std::string& name : names) {
        const auto sprite = game::casino::CasinoPicture(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_GT(sprite->width, 0) << name;
        ASSERT_NE(sprite->pixels, nullptr) << name;
        // Something is painted: not every pixel is clear.
        bool painted = false;
        for (std::size_t i = 3; i < sprite->pixels->size() && !painted; i += 4) painted = (*sprite->pixels)[i] > 0;
        EXPECT_TRUE(painted) << name;
        EXPECT_EQ(game::casino::CasinoPicture(name), sprite) << name;
    }
    EXPECT_EQ(game::casino::CasinoPicture("cards/hearts_11"), nullptr);
    EXPECT_EQ(game::casino::CasinoPicture("chips/7"), nullptr);
    EXPECT_EQ(game::casino::CasinoPicture("symbols/banana"), nullptr);
    EXPECT_TRUE(log.Contains("No casino picture named symbols/banana", engine::LogLevel::Error));
    engine::Resources::ClearAssets();
}
