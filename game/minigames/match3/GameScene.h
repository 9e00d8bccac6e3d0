// The puzzle screen's flow: before the first frame it fits the screen's interface to the window
// shape, loads the level into the board and shows the goals popup; "Play" starts the game. Each
// frame it routes the board's input — dropped before the start, after the end and while a popup
// is open, spent on the picked booster in booster mode, played otherwise — and runs a time
// limit's clock. After every move it checks the end: a level whose goals are all met is won (its
// moves left are played out as bonus candies first, then the win popup opens 0.75 s later and
// keeps the stars and best score); a level out of moves or time (or of any move at all) offers to
// play on with an extra-moves booster, else ends in the lose popup. Points, counters and combo
// texts ("Nice!" for a cascade of two and up) follow as the moves play.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ClassSlot.h"
#include "engine/core/Component.h"
#include "engine/match3/Level.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "game/minigames/match3/BoosterButton.h"
#include "game/minigames/match3/GameStateMiniGame.h"
#include "game/minigames/match3/Match3Hud.h"
#include "game/minigames/match3/kit/BoardView.h"

namespace game {

inline constexpr const char* LevelGoalsPopupPath = "Popups/LevelGoalsPopup";
inline constexpr const char* WinPopupPath = "Popups/WinPopup";
inline constexpr const char* LosePopupPath = "Popups/LosePopup";
inline constexpr const char* NoMovesOrTimePopupPath = "Popups/NoMovesOrTimePopup";
inline constexpr const char* InGameSettingsPopupPath = "Popups/InGameSettingsPopup";

enum class ComplimentTextType { Nice, Great, Super, Amazing, Incredible };
const char* ComplimentText(ComplimentTextType type);

class GameScene : public engine::Component {
public:
    static constexpr float refRatio = 1.7777778f;

    // From the screen's template.
    engine::Ref<match3kit::BoardView> board;
    engine::Ref<Match3Hud> ui;
    engine::Ref<engine::GameObject> popupParent;
    engine::Ref<engine::GameObject> boosterPanel;
    engine::Ref<engine::Text> boosterText;
    engine::Ref<engine::Text> complimentText;
    engine::Ref<engine::Text> complimentShadow;
    engine::Ref<engine::CanvasGroup> complimentGroup;
    engine::Ref<engine::CanvasScaler> hudScaler;
    std::vector<engine::Ref<BoosterButton>> boosterButtons;

    // The level to play: its file, its number in the kit's records, the job's level number.
    engine::match3::Level level;
    int levelNumber = 1;
    int jobLevel = 1;
    std::string title;  // "Baker" — shown beside the level number
    std::uint64_t seed = 1;

    bool gameStarted = false;
    bool gameFinished = false;
    bool boosterMode = false;
    engine::Ref<BoosterButton> currentBoosterButton;
    float currentRatio = 0;
    float _ratio = 0;

    GameStateMiniGame counters;
    // What the last move or booster did (for the console).
    struct MoveSummary {
        int moves = 0;  // moves and boosters played so far
        int points = 0;
        int chains = 0;
        bool specialMade = false;
        bool specialFired = false;
        bool shuffled = false;
    } lastMove;
    int earnedStars = 0;  // of the won level
    bool newLevelUnlocked = false;

    void Start() override;
    void Update() override;

    void StartGame();
    void EndGame();
    void RestartGame();
    void Continue();
    void CheckEndGame();
    void OpenWinPopup();
    void OpenLosePopup();
    void OpenNoMovesOrTimePopup();
    void OnPauseButtonPressed();
    void ShowComplimentText(ComplimentTextType type);
    void EnableBoosterMode(BoosterButton* button);
    void DisableBoosterMode();

    // Buttons of the screen and its popups.
    void OnBoosterPressed(BoosterButton* button);
    // Out of moves or time: one extra-moves booster buys five more moves (or fifteen seconds).
    bool CanPlayOn() const;
    void PlayOn();
    void GiveUp();
    engine::GameObject* OpenPopup(const std::string& path);
    void ClosePopup(engine::GameObject* popup);
    void CloseTopPopup();
    bool IsPopupOpen() const;
    // The name of the popup on top ("WinPopup"), empty when none.
    std::string TopPopup() const;
    std::vector<std::string> OpenPopups() const;
    BoosterButton* Booster(engine::match3::BoosterType type) const;
    bool AllGoalsComplete() const;

private:
    void ApplyAspect();
    void LoadBoard();
    void WireBoard();
    void Refresh();
    void ShowNotice(const std::string& text);
    void PlaySound(const std::string& name);

    std::vector<engine::Ref<engine::GameObject>> popups_;
    bool bonusPlaying_ = false;
    bool winPending_ = false;
    int restarts_ = 0;
    int noticeCount_ = 0;
    glm::ivec2 screen_{0, 0};
};

}  // namespace game
