// The roulette board in the casino menu: chips chosen and tapped or dragged onto cells and areas
// (what a dropped chip bets on, for a table of drop points), stakes taken from the coins and
// refused beyond them, the highlights under a dragged chip, cancel / discard / close with their
// toasts, and whole turns through the spinner in which coins change by exactly minus the stakes
// plus what the rules pay for the pocket the wheel reports.
#include "game/minigames/casino/BoardHighlight.h"
#include "game/minigames/casino/RouletteBall.h"
#include "game/minigames/casino/RouletteControls.h"
#include "game/minigames/casino/RouletteMiniGameManager.h"
#include "game/minigames/casino/RouletteRules.h"
#include "game/minigames/casino/RouletteSpinnerPanel.h"
#include "tests/game/casino/CasinoFixture.h"

namespace {
using game::RouletteMiniGameManager;
using game::RouletteSpinnerPanel;

class RouletteBoard : public casino_test::CasinoTest {
protected:
    RouletteMiniGameManager* OpenBoard() {
        OpenCasino();
        Choose("Roulette");
        world->Step(1.0f / 60);
        return world->FindObjectOfType<RouletteMiniGameManager>();
    }
    std::string Board(const std::string& target) const { return kBets + "Board/" + target; }
    std::string Chip(int index) const { return kBets + "Chips/" + std::to_string(index); }
    // A finger's tap on a chip of the tray chooses it (and picks up nothing).
    void ChooseChip(int index) {
        const glm::vec2 at = ScreenOf(Chip(index));
        Drag(at, at, 1);
    }
    // Drags a chip from the tray and lets go so that the chip's middle lies on `point`.
    void DropChip(int index, glm::vec2 point) {
        Drag(ScreenOf(Chip(index)), point + glm::vec2(0, game::RouletteControls::lift), 14);
    }
    glm::vec2 CentreOf(const std::string& target) const { return ScreenOf(Board(target)); }
    std::vector<std::string> LitNumbers(RouletteMiniGameManager* board) const {
        std::vector<std::string> lit;
        for (std::size_t i = 0; i < board->numberHighlights.size(); ++i)
            if (board->numberHighlights[i]->isOn()) lit.push_back(std::to_string(i + 1));
        return lit;
    }
    // "done", the fade, "spin", and play until the ball has stopped and the bets are paid.
    RouletteSpinnerPanel* SpinToTheEnd(RouletteMiniGameManager* board) {
        Click(kBets + "Buttons/done");
        Play(0.8);
        RouletteSpinnerPanel* panel = board->spinnerPanel.Get();
        EXPECT_NE(panel, nullptr);
        if (!panel) return nullptr;
        Click("Casino/RouletteSubMenu/RouletteSpinner/SidePanel/spin");
        for (int i = 0; i < 60 * 60 && panel->pocket() < 0; ++i) world->Step(1.0f / 60);
        EXPECT_GE(panel->pocket(), 0) << "the ball did not stop within a minute";
        return panel;
    }
    const std::string kBets = "Casino/RouletteSubMenu/BetPanel/";
};

TEST_F(RouletteBoard, TapsBetTheChosenChipAndStakesLeaveTheCoins) {
    RouletteMiniGameManager* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    const int start = Coins();
    EXPECT_EQ(board->selectedChip, 1);
    ChooseChip(2);  // 10
    EXPECT_EQ(board->selectedChip, 10);
    Click(Board("Areas/red"));
    Click(Board("Cells/17"));
    Click(Board("Cells/00"));
    EXPECT_EQ(board->previousBetsPlaced, (std::vector<std::string>{"red:10", "17:10", "00:10"}));
    EXPECT_EQ(Coins(), start - 30);
    EXPECT_EQ(board->betCoins, 30);
    EXPECT_EQ(board->betText->text, "30");
    EXPECT_EQ(board->walletText->text, std::to_string(start - 30));
    EXPECT_EQ(board->chipsOnBoard.size(), 3u);
    EXPECT_TRUE(Find(kBets + "Chips/2/Ring")->activeSelf());
    EXPECT_FALSE(Find(kBets + "Chips/0/Ring")->activeSelf());
}

TEST_F(RouletteBoard, StakesBeyondTheWalletAreRefused) {
    RouletteMiniGameManager* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    stats->IncreaseDecreaseCoins(30 - Coins());
    world->Step(1.0f / 60);
    ChooseChip(4);  // 50: more than the wallet, the 1 stays chosen
    EXPECT_EQ(board->selectedChip, 1);
    ChooseChip(3);  // 25
    EXPECT_EQ(board->selectedChip, 25);
    Click(Board("Areas/odd"));
    EXPECT_EQ(Coins(), 5);
    Click(Board("Areas/odd"));
    DropChip(3, CentreOf("Cells/8"));
    EXPECT_EQ(board->previousBetsPlaced, (std::vector<std::string>{"odd:25"}));
    EXPECT_EQ(Coins(), 5);
    Click(kBets + "Buttons/done");
    EXPECT_TRUE(board->isRolling);
}

TEST_F(RouletteBoard, ADroppedChipBetsOnWhatItLiesOn) {
    RouletteMiniGameManager* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    auto mid = [&](std::initializer_list<const char*> targets) {
        glm::vec2 sum(0);
        for (const char* t : targets) sum += CentreOf(t);
        return sum / static_cast<float>(targets.size());
    };
    const glm::vec2 street = CentreOf("Areas/row_6");
    const float cellBottom = engine::RectTransform::Of(Find(Board("Cells/16")))->ScreenRect().yMax();
    struct Case {
        const char* what;
        glm::vec2 point;
        std::string bet;  // empty: nothing is placed
    };
    const std::vector<Case> cases = {
        {"a cell's middle", CentreOf("Cells/17"), "17:5"},
        {"two cells of a column", mid({"Cells/17", "Cells/18"}), "17,18:5"},
        {"two cells of a row", mid({"Cells/17", "Cells/20"}), "17,20:5"},
        {"four cells' corner", mid({"Cells/17", "Cells/18", "Cells/20", "Cells/21"}), "17,18,20,21:5"},
        // Coming up from the tray the chip touches 00 first.
        {"the two zeros", mid({"Cells/0", "Cells/00"}), "00,0:5"},
        {"an area's middle", CentreOf("Areas/red"), "red:5"},
        {"a column bet", CentreOf("Areas/col_2"), "col_2:5"},
        {"a dozen", CentreOf("Areas/quarter_3"), "quarter_3:5"},
        {"a street", street, "row_6:5"},
        {"a six-line", CentreOf("Areas/row_6,7"), "row_6,7:5"},
        // Brushing the street while lying on the cell: the cell.
        {"a cell, brushing its street", {CentreOf("Cells/16").x, cellBottom - 12}, "16:5"},
        {"off the board", {60, 650}, ""},
    };
    ChooseChip(1);  // 5
    for (const Case& c : cases) {
        const int before = Coins();
        const std::size_t bets = board->previousBetsPlaced.size();
        DropChip(1, c.point);
        if (c.bet.empty()) {
            EXPECT_EQ(board->previousBetsPlaced.size(), bets) << c.what;
            EXPECT_EQ(Coins(), before) << c.what;
            continue;
        }
        ASSERT_EQ(board->previousBetsPlaced.size(), bets + 1) << c.what;
        EXPECT_EQ(board->previousBetsPlaced.back(), c.bet) << c.what;
        EXPECT_EQ(Coins(), before - 5) << c.what;
        EXPECT_EQ(board->chipsOnBoard.size(), bets + 1) << c.what;
    }
    // The dragged chip is gone after every drop.
    EXPECT_EQ(Find(kBets + "RouletteControls")->transform()->children().size(), 0u);
}

TEST_F(RouletteBoard, ADraggedChipLightsTheNumbersOfTheBetUnderIt) {
    RouletteMiniGameManager* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    const glm::vec2 lift(0, game::RouletteControls::lift);
    engine::Input::InjectPointerDown(0, ScreenOf(Chip(0)));
    world->Step(1.0f / 60);
    auto hover = [&](glm::vec2 point) {
        engine::Input::InjectPointerMove(0, point + lift);
        world->Step(1.0f / 60);
        world->Step(1.0f / 60);
    };
    hover(CentreOf("Areas/red"));
    std::vector<std::string> reds;
    for (int n : game::roulette::Reds()) reds.push_back(std::to_string(n));
    std::sort(reds.begin(), reds.end(), [](const auto& a, const auto& b) { return std::stoi(a) < std::stoi(b); });
    EXPECT_EQ(LitNumbers(board), reds);
    hover(CentreOf("Areas/row_4,5"));
    EXPECT_EQ(LitNumbers(board), (std::vector<std::string>{"10", "11", "12", "13", "14", "15"}));
    hover(CentreOf("Cells/26"));
    EXPECT_EQ(LitNumbers(board), (std::vector<std::string>{"26"}));
    engine::Input::InjectPointerUp(0, CentreOf("Cells/26") + lift);
    world->Step(1.0f / 60);
    world->Step(1.0f / 60);
    EXPECT_TRUE(LitNumbers(board).empty());
    EXPECT_EQ(board->previousBetsPlaced, (std::vector<std::string>{"26:1"}));
}

TEST_F(RouletteBoard, CancelDiscardAndTheirToasts) {
    RouletteMiniGameManager* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    const int start = Coins();
    ChooseChip(2);
    Click(Board("Areas/red"));
    Click(Board("Cells/9"));
    Click(kBets + "Buttons/cancel");
    EXPECT_EQ(ToastText(), "You just cancelled your last bet");
    Click(kBets + "Buttons/cancel");
    EXPECT_EQ(Coins(), start);
    EXPECT_EQ(board->betCoins, 0);
    EXPECT_TRUE(board->chipsOnBoard.empty());
    Click(kBets + "Buttons/cancel");
    EXPECT_EQ(ToastText(), "You Have'nt Placed Any Bet");
    Click(kBets + "Buttons/done");
    EXPECT_EQ(ToastText(), "You Have'nt Placed Any Bet");
    EXPECT_FALSE(board->isRolling);

    Click(Board("Areas/even"));
    ChooseChip(5);
    Click(Board("Areas/col_1"));
    DropChip(5, CentreOf("Cells/4"));
    EXPECT_EQ(Coins(), start - 210);
    Click(kBets + "Buttons/discard");
    EXPECT_EQ(ToastText(), "Your bet is reverted");
    EXPECT_EQ(Coins(), start);
    EXPECT_TRUE(board->previousBetsPlaced.empty());
    world->Step(1.0f / 60);
    EXPECT_TRUE(Find(kBets + "Board/ChipsOnNumbers")->transform()->children().empty());
    EXPECT_TRUE(Find(kBets + "Board/ChipsOnAreas")->transform()->children().empty());
}

TEST_F(RouletteBoard, WholeTurnsPayTheRulesForThePocketTheWheelReports) {
    RouletteMiniGameManager* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    std::set<int> pockets;
    for (int turn = 0; turn < 4; ++turn) {
        const int start = Coins();
        ChooseChip(2);  // a column, a dozen, red, odd and a single number, ten each
        for (const char* target : {"Areas/col_2", "Areas/quarter_2", "Areas/red", "Areas/odd", "Cells/17"})
            Click(Board(target));
        ChooseChip(1);
        DropChip(1, CentreOf("Cells/0"));
        const std::vector<std::string> bets = board->previousBetsPlaced;
        ASSERT_EQ(bets.size(), 6u);
        EXPECT_EQ(bets.front(), "col_2:10") << ::testing::PrintToString(bets);
        EXPECT_EQ(Coins(), start - 55);

        RouletteSpinnerPanel* panel = SpinToTheEnd(board);
        ASSERT_NE(panel, nullptr);
        // The board was cleared when the spinner came; the bets waited for the ball.
        EXPECT_FALSE(Find(kBets.substr(0, kBets.size() - 1))->activeSelf());
        EXPECT_EQ(board->previousBetText->text, "55");
        EXPECT_EQ(panel->gameObject()->transform()->GetSiblingIndex(), 1);
        const int pocket = panel->pocket();
        pockets.insert(pocket);
        const int paid = game::roulette::Payout(game::roulette::Winnings(bets, pocket), 1);
        EXPECT_EQ(Coins(), start - 55 + paid) << "pocket " << game::roulette::CellName(pocket);
        EXPECT_EQ(panel->amountText->text, std::to_string(paid));
        EXPECT_EQ(panel->numberText->text, "Number : " + game::roulette::CellName(pocket));
        EXPECT_TRUE(board->previousBetsPlaced.empty());
        EXPECT_EQ(report.count, 0);  // roulette pays into the coins at once, not through the host

        Click("Casino/RouletteSubMenu/RouletteSpinner/SidePanel/done");
        Play(0.8);
        EXPECT_EQ(board->spinnerPanel.Get(), nullptr);
        EXPECT_EQ(Find("Casino/RouletteSubMenu/RouletteSpinner"), nullptr);
        EXPECT_EQ(Find("RouletteTable"), nullptr);  // the physics table went with its panel
        EXPECT_TRUE(Find(kBets.substr(0, kBets.size() - 1))->activeSelf());
    }
    EXPECT_GE(pockets.size(), 2u);
}

TEST_F(RouletteBoard, BackFromTheSpinnerKeepsTheBetsAndCloseGivesEveryStakeBack) {
    RouletteMiniGameManager* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    const int start = Coins();
    ChooseChip(3);
    Click(Board("Areas/black"));
    Click(kBets + "Buttons/done");
    Play(0.8);
    ASSERT_NE(board->spinnerPanel.Get(), nullptr);
    Click("Casino/RouletteSubMenu/RouletteSpinner/SidePanel/back");
    Play(0.8);
    EXPECT_EQ(board->spinnerPanel.Get(), nullptr);
    EXPECT_EQ(board->previousBetsPlaced, (std::vector<std::string>{"black:25"}));
    EXPECT_EQ(Coins(), start - 25);
    // A bet confirmed but never spun is handed back when the player leaves.
    Click(Board("Areas/red"));
    Click(kBets + "close");
    world->Step(1.0f / 60);
    EXPECT_EQ(Coins(), start);
    EXPECT_NE(Find("Casino/CasinoLobbySubMenu"), nullptr);
}

}  // namespace
