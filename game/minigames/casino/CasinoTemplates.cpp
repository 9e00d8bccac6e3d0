/*
 * Ties template paths to the functions that build the casino's objects, so registering creates no
 * screens by itself. The menu template builds the root canvas and gives its ActivityMenuSystem the
 * list of screens, which names them by the same path constants they are registered under. A path
 * changed in only one of the two places would leave the menu pointing at a template that is not
 * there.
 */
#include "game/minigames/casino/CasinoTemplates.h"

#include "engine/core/Resources.h"
#include "game/activities/ActivityMenuSystem.h"
#include "game/minigames/casino/BlackJeckManager.h"
#include "game/minigames/casino/CasinoAutomation.h"
#include "game/minigames/casino/CasinoScreens.h"
#include "game/minigames/casino/CasinoSvg.h"
#include "game/minigames/casino/CasinoUi.h"

namespace game {
namespace {
// Fills one entry of the menu's screen list. `custom` chooses between the Custom and UseStack ways
// of going back, and `back` is stored as PreviousState in both cases. In the list below the
// lobby's {1, 2, 3} match the positions of roulette, blackjack and slots, so reordering the
// entries means renumbering them.
MiniGameMenu Screen(const char* name, const char* path, std::vector<std::int32_t> next, bool custom,
                    std::int32_t back) {
    MiniGameMenu m;
    m.Name = name;
    m.screenPath = path;
    m.NextState = std::move(next);
    m.previousStateMode = custom ? MiniGameMenu::PreviousStateMode::Custom : MiniGameMenu::PreviousStateMode::UseStack;
    m.PreviousState = back;
    return m;
}
}  // namespace

void RegisterCasinoTemplates() {
    using engine::Resources;
    Resources::RegisterTemplate(casino::LobbyPath, casino::BuildLobby);
    Resources::RegisterTemplate(casino::RoulettePath, casino::BuildRouletteBoard);
    Resources::RegisterTemplate(casino::BlackjackPath, casino::BuildBlackjack);
    Resources::RegisterTemplate(casino::SlotsPath, casino::BuildSlots);
    Resources::RegisterTemplate(casino::SpinnerPath, casino::BuildRouletteSpinner);
    Resources::RegisterTemplate("Casino/Chip", casino::BuildChip);
    // A copy, because the back is added to it: CardPictureNames lists only the 52 faces, and the
    // back needs a template like theirs.
    std::vector<std::string> cards = casino::CardPictureNames();
    cards.push_back("back");
    // The lambda captures `card` by value: the vector is gone once this function returns, while
    // the builder runs later.
    for (const std::string& card : cards)
        Resources::RegisterTemplate(
            BlackJeckManager::CardTemplateFolder + card,
            [card](engine::World& w, engine::Transform* p) { return casino::BuildCard(w, p, card); });

    // The lobby (back: leave the casino), then the table it chose; each table goes back to it.
    const std::vector<MiniGameMenu> screens = {
        Screen("CasinoLobby", casino::LobbyPath, {1, 2, 3}, true, -1),
        Screen("Roulette", casino::RoulettePath, {}, false, 0),
        Screen("Blackjack", casino::BlackjackPath, {}, false, 0),
        Screen("Slots", casino::SlotsPath, {}, false, 0),
    };
    // The list is captured by value for the same reason, and each menu built gets its own copy of
    // it.
    Resources::RegisterTemplate("ActivityMenusSystem/Casino", [screens](engine::World& w, engine::Transform* parent) {
        engine::GameObject* root = casino::CasinoCanvas(w, "Casino", parent);
        root->AddComponent<ActivityMenuSystem>()->AllMenu = screens;
        return root;
    });
    RegisterCasinoAutomation();
}

}  // namespace game
