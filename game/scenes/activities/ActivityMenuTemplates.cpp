// The activity menus that exist so far, their screens, the loading overlay and the job game:
// the activity-complete menu after every house activity, the lottery (tickets, then the result),
// the public library (shelves, a reading progress bar with a quotation, the completion popup),
// the board game (two buttons) and the loading overlay.
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "game/activities/ActivityActionManager.h"
#include "game/activities/ActivityDetailPopup.h"
#include "game/activities/ActivityLoading.h"
#include "game/activities/ActivityMenuSystem.h"
#include "game/activities/ActivityProgressFillPanel.h"
#include "game/minigames/DemoMiniGame.h"
#include "game/scenes/activities/ActivitiesScene.h"
#include "game/ui/ActivityUi.h"
#include "game/ui/UiKit.h"

namespace game {
namespace {
using namespace game::ui;
using Kind = ActivityDetailPopup::TextFiledTypes;

// These paths are used twice, once to register a screen and once in the menu lists that open it.
// Sharing the constants keeps the two from drifting apart.
constexpr const char* CompletePopupPath = "ActivityMenusSystem/Screens/CompletePopup";
constexpr const char* LotteryTicketsPath = "ActivityMenusSystem/Screens/LotteryTickets";
constexpr const char* LotteryResultPath = "ActivityMenusSystem/Screens/LotteryResult";
constexpr const char* LibraryShelvesPath = "ActivityMenusSystem/Screens/LibraryShelves";
constexpr const char* LibraryReadingPath = "ActivityMenusSystem/Screens/LibraryReading";

// One button of a choice popup. The lists below fill it by position, so reordering the fields
// would silently change what those lists mean. The defaults describe a free choice that costs
// nothing.
struct Choice {
    std::string name;
    std::string caption;
    UnlockType unlock = UnlockType::Free;
    std::int32_t amount = 0;
    std::int32_t multiplier = 0;
    std::int32_t stateIndex = 0;
};

// The root fills its parent, so the card placed inside it is positioned against the full menu
// area. The popup or panel component goes on this root and not on the card.
engine::GameObject* Screen(engine::World& w, engine::Transform* parent, const char* name) {
    engine::GameObject* root = Node(w, name, parent);
    Fill(root);
    return root;
}

engine::Text* Title(engine::World& w, engine::GameObject* card, const std::string& text, float top = 26) {
    engine::GameObject* go = Node(w, "Title", card->transform());
    // The width follows the card, less 30 on either side: a card 640 wide gets a title of 580. The
    // card therefore needs its size before the title is added.
    Place(go, {0.5f, 0}, {0.5f, 0}, {0, top}, {card ? Rect(card)->sizeDelta.x - 60 : 500, 46});
    return Label(go, text, 32, palette::Brown, engine::TextAnchor::MiddleCenter, true);
}

engine::Text* Detail(engine::World& w, engine::GameObject* card, const std::string& text, float top, float height) {
    engine::GameObject* go = Node(w, "Detail", card->transform());
    // The text is inset by 40 on either side, so a card 640 wide leaves 560. `top` and `height`
    // come from the caller, who has to keep them clear of the title and of what follows.
    Place(go, {0.5f, 0}, {0.5f, 0}, {0, top}, {Rect(card)->sizeDelta.x - 80, height});
    return Label(go, text, 19, palette::DarkBrown, engine::TextAnchor::UpperCenter);
}

ButtonParts CloseButton(engine::World& w, engine::GameObject* card, ActivityDetailPopup* popup) {
    ButtonParts close = MakeIconButton(w, card->transform(), "Close", "ui/close", palette::Red);
    // The button is centred 18 in and 18 down from the card's top right corner. Being 56 wide, it
    // reaches 28 from its centre and so overhangs the corner by 10.
    Place(close.go, {1, 0}, {0.5f, 0.5f}, {-18, 18}, {56, 56});
    // The popup has one close button field, so a popup that uses another button for closing sets
    // this field itself and does not call this helper.
    popup->closeButton = close.button;
    return close;
}

// A row of reward chips for these kinds, centred at `top`.
void RewardChips(engine::World& w, engine::GameObject* card, ActivityDetailPopup* popup, float top,
                 const std::vector<Kind>& kinds) {
    engine::GameObject* strip = Node(w, "Rewards", card->transform());
    Place(strip, {0.5f, 0}, {0.5f, 0}, {0, top}, {Rect(card)->sizeDelta.x - 40, 44});
    // The layout group places the chips in the order of `kinds`, so callers choose the order on
    // screen by the order of their list. For coins, happiness and XP the row takes 140 + 92 + 92
    // plus two gaps of 8, which is 340.
    auto* layout = strip->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 8;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    for (Kind kind : kinds) {
        // The starting values are those of Health, which is why its case does nothing. A kind
        // without a case of its own would be drawn as Health, so a new kind needs a case here.
        const char* name = "Health";
        const char* icon = "ui/health";
        engine::Color color = palette::Health;
        float width = 92;
        switch (kind) {
            case Kind::Health: break;
            case Kind::Happiness:
                name = "Happiness";
                icon = "ui/happiness";
                color = palette::Happiness;
                break;
            case Kind::Family:
                name = "Family";
                icon = "ui/family";
                color = palette::Family;
                break;
            case Kind::Coins:
                name = "Coins";
                icon = "ui/coin";
                color = palette::Orange;
                width = 140;
                break;
            case Kind::XP:
                name = "XP";
                icon = "ui/star";
                color = palette::Xp;
                break;
            case Kind::Energy:
                name = "Energy";
                icon = "ui/energy";
                color = palette::Energy;
                break;
        }
        engine::Text* text = activityui::AmountChip(w, strip->transform(), name, icon, color, width, 20);
        // AmountChip returns the text inside the chip, so the chip itself is reached through the
        // text's parent. Its height of 40 fits the strip's 44.
        Rect(text->transform()->parent()->gameObject())->sizeDelta.y = 40;
        // The text is stored with its kind, so the popup can match an amount to its chip without
        // depending on the order of the row.
        popup->rewardText.emplace_back(kind, text);
    }
}

// This screen is shared: it is the whole ActivityComplete menu and also the last screen of the
// public library, so a change here shows in both.
engine::GameObject* BuildCompletePopup(engine::World& w, engine::Transform* parent) {
    engine::GameObject* root = Screen(w, parent, "CompletePopup");
    engine::GameObject* card = activityui::PopupCard(w, root->transform(), {640, 400});
    auto* popup = root->AddComponent<ActivityDetailPopup>();
    popup->type = ActivityDetailPopup::PanelType::ActivityComplete;
    popup->PopupTitle = Title(w, card, "WELL DONE!");
    engine::Text* detail = Detail(w, card, "", 84, 70);
    // The detail line starts empty and hidden, but its place is kept: it would cover 84 to 154,
    // clear of the chips at 176.
    detail->gameObject()->SetActive(false);
    popup->PopupDetail = detail;
    RewardChips(w, card, popup, 176,
                {Kind::Health, Kind::Happiness, Kind::Family, Kind::Coins, Kind::XP, Kind::Energy});
    ButtonParts collect = MakeButton(w, card->transform(), "Collect", "Collect", palette::Green, "", 24);
    Place(collect.go, {0.5f, 1}, {0.5f, 1}, {0, -34}, {220, 64});
    // Collect takes the place of the corner cross here: it is stored as the close button and is
    // not listed in allButtons.
    popup->closeButton = collect.button;
    return root;
}

engine::GameObject* BuildChoicePopup(engine::World& w, engine::Transform* parent, const char* name,
                                     const std::string& hint, const std::vector<Choice>& choices) {
    engine::GameObject* root = Screen(w, parent, name);
    // The card grows by one button step of 78 for each choice: two choices give 386 and three give
    // 464. The last button then ends at 292 or 370, so the space below it stays 94 in both cases.
    const float height = 230.0f + 78.0f * static_cast<float>(choices.size());
    engine::GameObject* card = activityui::PopupCard(w, root->transform(), {560, height});
    auto* popup = root->AddComponent<ActivityDetailPopup>();
    popup->type = ActivityDetailPopup::PanelType::Normal;
    // The title is created empty, with no text passed in by the caller; the hint below it is the
    // text that differs between popups.
    popup->PopupTitle = Title(w, card, "");
    Detail(w, card, hint, 82, 60);
    float y = 150;
    for (const Choice& choice : choices) {
        // A free choice keeps the orange colour and has no icon. Coins add an icon but stay
        // orange, while video and gems also turn the button teal.
        engine::Color color = palette::Orange;
        std::string icon;
        if (choice.unlock == UnlockType::Video) {
            color = palette::Teal;
            icon = "ui/video";
        } else if (choice.unlock == UnlockType::Coins) {
            icon = "ui/coin";
        } else if (choice.unlock == UnlockType::Gems) {
            color = palette::Teal;
            icon = "ui/gem";
        }
        ButtonParts b = MakeButton(w, card->transform(), choice.name, choice.caption, color, icon, 22);
        Place(b.go, {0.5f, 0}, {0.5f, 0}, {0, y}, {380, 64});
        // The popup's entry has another field order than Choice: multiplier and stateIndex come
        // before the button, unlock and amount after it. Both numbers are of the same type, so the
        // compiler would not notice if they were swapped.
        popup->allButtons.push_back(
            {choice.name, choice.multiplier, choice.stateIndex, b.button, choice.unlock, choice.amount});
        // A step is the button's height of 64 plus a gap of 14. It has to stay equal to the 78
        // used for the card's height.
        y += 78;
    }
    CloseButton(w, card, popup);
    return root;
}

engine::GameObject* BuildLotteryResult(engine::World& w, engine::Transform* parent) {
    engine::GameObject* root = Screen(w, parent, "LotteryResult");
    engine::GameObject* card = activityui::PopupCard(w, root->transform(), {600, 380});
    auto* popup = root->AddComponent<ActivityDetailPopup>();
    popup->type = ActivityDetailPopup::PanelType::GameEnd;
    // The win and lose panels are alternatives and occupy the same rectangle, 540 by 110. The
    // popup receives both, so neither is tied to an outcome here beyond the field it is stored in.
    engine::GameObject* win = Node(w, "WinPanel", card->transform());
    Place(win, {0.5f, 0}, {0.5f, 0}, {0, 24}, {540, 110});
    // The offsets split the panel's height of 110: the title keeps the upper 60 and the detail
    // line the lower 50, so the two do not overlap.
    AddLabel(w, win, "Title", "JACKPOT!", 40, palette::Orange, engine::TextAnchor::MiddleCenter, true, {0, 0, 0, 50});
    // The jackpot figure is plain text, here and again in the hint of the ticket screen. A
    // different prize means changing both along with the code that pays it.
    AddLabel(w, win, "Detail", "Your ticket won 10,000 coins!", 20, palette::DarkBrown, engine::TextAnchor::LowerCenter,
             false, {0, 0, 60, 0});
    engine::GameObject* lose = Node(w, "LosePanel", card->transform());
    Place(lose, {0.5f, 0}, {0.5f, 0}, {0, 24}, {540, 110});
    AddLabel(w, lose, "Title", "NO LUCK THIS TIME", 34, palette::Brown, engine::TextAnchor::MiddleCenter, true,
             {0, 0, 0, 50});
    AddLabel(w, lose, "Detail", "Better luck with the next ticket.", 20, palette::DarkBrown,
             engine::TextAnchor::LowerCenter, false, {0, 0, 60, 0});
    popup->WinPanel = win;
    popup->LosePanel = lose;
    RewardChips(w, card, popup, 160, {Kind::Coins, Kind::Happiness, Kind::XP});
    ButtonParts collect = MakeButton(w, card->transform(), "Collect", "Collect", palette::Green, "", 24);
    Place(collect.go, {0.5f, 1}, {0.5f, 1}, {0, -30}, {220, 64});
    // Here Collect is listed as an ordinary button, free and with amount 0, whereas the completion
    // popup stores its Collect as the close button. The name is what tells this entry apart.
    popup->allButtons.push_back({"Collect", 0, 0, collect.button, UnlockType::Free, 0});
    return root;
}

// The panel component gets the parts that change while reading: icon, detail line, quotation, bar,
// percentage, the timing curve and the quotations themselves. The layout around them is fixed
// here.
engine::GameObject* BuildLibraryReading(engine::World& w, engine::Transform* parent) {
    engine::GameObject* root = Screen(w, parent, "LibraryReading");
    engine::GameObject* card = activityui::PopupCard(w, root->transform(), {640, 360});
    auto* panel = root->AddComponent<ActivityProgressFillPanel>();
    engine::GameObject* icon = Node(w, "Icon", card->transform());
    Place(icon, {0.5f, 0}, {0.5f, 0}, {0, 24}, {84, 84});
    panel->icon = Icon(icon, "icons/activities/07");
    engine::Text* detail = Detail(w, card, "", 120, 60);
    // Detail makes text of size 19; this screen has one short line in that place and enlarges it.
    detail->fontSize = 24;
    panel->detailText = detail;
    engine::GameObject* quote = Node(w, "Quotation", card->transform());
    Place(quote, {0.5f, 0}, {0.5f, 0}, {0, 116}, {560, 110});
    panel->libraryText = Label(quote, "", 20, palette::DarkBrown, engine::TextAnchor::MiddleCenter);
    quote->SetActive(false);
    engine::GameObject* barHolder = Node(w, "Progress", card->transform());
    Place(barHolder, {0.5f, 1}, {0.5f, 1}, {0, -70}, {480, 30});
    engine::Image* fill = MakeBar(w, barHolder, "Bar", palette::Green);
    // MakeBar returns the moving fill, whose parent is the bar's background. Stretching that
    // parent makes the holder's 480 by 30 the one place that sets the bar's size.
    Fill(fill->transform()->parent()->gameObject());
    panel->progressFill = fill;
    engine::GameObject* percent = Node(w, "Percent", card->transform());
    Place(percent, {0.5f, 1}, {0.5f, 1}, {0, -28}, {200, 36});
    panel->progressText = Label(percent, "0 %", 22, palette::Brown, engine::TextAnchor::MiddleCenter, true);
    // Eases in and out: 0, 0.5 and 1 map to themselves, while 0.25 gives about 0.16 and 0.75 about
    // 0.84, so the bar starts and ends slowly. The input must lie within 0 to 1, as nothing is
    // clamped: 1.5 would give 0.
    panel->timeCurve = [](float t) { return t * t * (3.0f - 2.0f * t); };
    // The three groups stand in the order of the shelf buttons, History, Literature and Science,
    // with two quotations for each shelf. Keep the two orders in step when a shelf is added or
    // moved.
    panel->libraryTexts = {{
        {"Those who cannot remember the past are condemned to repeat it. — George Santayana",
         "History is a race between education and catastrophe. — H. G. Wells"},
        {"All happy families are alike; each unhappy family is unhappy in its own way. — Leo Tolstoy, Anna Karenina",
         "It is a truth universally acknowledged, that a single man in possession of a good fortune, must be in want "
         "of a wife. — Jane Austen, Pride and Prejudice"},
        {"Nothing in life is to be feared, it is only to be understood. — Marie Curie",
         "If I have seen further it is by standing on the shoulders of giants. — Isaac Newton"},
    }};
    return root;
}

// Describes one screen of a menu. The numbers in `next` and `back` are positions in the list given
// to RegisterHost, so inserting a screen shifts them. `custom` selects how going back works: by
// the given state, or by the stack of visited screens. `back` is stored in both modes.
MiniGameMenu Menu(const char* name, const char* path, std::vector<std::int32_t> next, bool custom, std::int32_t back) {
    MiniGameMenu m;
    m.Name = name;
    m.screenPath = path;
    m.NextState = std::move(next);
    m.previousStateMode = custom ? MiniGameMenu::PreviousStateMode::Custom : MiniGameMenu::PreviousStateMode::UseStack;
    m.PreviousState = back;
    return m;
}

void RegisterHost(const std::string& name, const std::vector<MiniGameMenu>& screens) {
    engine::Resources::RegisterTemplate("ActivityMenusSystem/" + name,
                                        [name, screens](engine::World& w, engine::Transform* parent) {
                                            // The name and the screens are captured by value
                                            // because this function runs when the menu is opened,
                                            // long after the caller's temporary list is gone. Each
                                            // opened menu also gets its own copy of the list.
                                            engine::GameObject* root = activityui::MenuCanvas(w, name, parent);
                                            auto* host = root->AddComponent<ActivityMenuSystem>();
                                            host->AllMenu = screens;
                                            return root;
                                        });
}

// Two buttons over a card: the board game night.
engine::GameObject* BuildTwoButtonGame(engine::World& w, engine::Transform* parent, const std::string& name,
                                       const std::string& title, const std::string& text, const char* okName,
                                       const std::string& okCaption, const char* failName,
                                       const std::string& failCaption) {
    // There is no ActivityMenuSystem here: the menu is a single screen, built straight onto its
    // canvas, and DemoMiniGame on the root takes the two buttons as the complete and fail
    // outcomes.
    engine::GameObject* root = activityui::MenuCanvas(w, name, parent);
    engine::GameObject* card = activityui::PopupCard(w, root->transform(), {620, 380});
    auto* game = root->AddComponent<DemoMiniGame>();
    Title(w, card, title);
    Detail(w, card, text, 86, 90);
    ButtonParts ok = MakeButton(w, card->transform(), okName, okCaption, palette::Green, "", 22);
    // The two buttons meet at the card's middle: this one has its right edge 10 left of the
    // centre, the other its left edge 10 right of it. Together they take 520 of the card's 620.
    Place(ok.go, {0.5f, 1}, {1, 1}, {-10, -34}, {250, 64});
    ButtonParts fail = MakeButton(w, card->transform(), failName, failCaption, palette::Red, "", 22);
    Place(fail.go, {0.5f, 1}, {0, 1}, {10, -34}, {250, 64});
    game->completeButton = ok.button;
    game->failButton = fail.button;
    return root;
}

engine::GameObject* BuildLoading(engine::World& w, engine::Transform* parent) {
    engine::GameObject* root = MakeCanvas(w, "ActivityLoading", 900, parent);
    engine::GameObject* back = Node(w, "Backdrop", root->transform());
    // The backdrop is created before the card, and later siblings are drawn on top, so the order
    // of these two nodes matters. At 0.94 opacity the scene behind is barely visible.
    Fill(back);
    auto* dim = back->AddComponent<engine::Image>();
    dim->color = engine::Color(0.29f, 0.18f, 0.11f, 0.94f);
    engine::GameObject* card = Node(w, "Card", root->transform());
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {360, 120});
    Panel(card, palette::Cream, "ui/pill");
    AddLabel(w, card, "Text", "Loading...", 30, palette::Brown, engine::TextAnchor::MiddleCenter, true);
    root->AddComponent<ActivityLoading>();
    return root;
}
}  // namespace

// Two kinds of template are registered: single screens, and the menus that list them by path. A
// menu's name after "ActivityMenusSystem/" must equal the name in the activity table, such as
// "menu:Lottery" for "Lottery".
void RegisterActivityMenuTemplates() {
    using engine::Resources;
    Resources::RegisterTemplate(CompletePopupPath, BuildCompletePopup);
    Resources::RegisterTemplate(LotteryTicketsPath, [](engine::World& w, engine::Transform* p) {
        return BuildChoicePopup(w, p, "LotteryTickets", "One ticket or ten? The jackpot is 10,000 coins.",
                                {{"Buy1Ticket", "1 ticket  100", UnlockType::Coins, 100, 0, 0},
                                 {"Buy10Ticket", "10 tickets  1000", UnlockType::Coins, 1000, 0, 0}});
    });
    Resources::RegisterTemplate(LotteryResultPath, BuildLotteryResult);
    Resources::RegisterTemplate(LibraryShelvesPath, [](engine::World& w, engine::Transform* p) {
        return BuildChoicePopup(w, p, "LibraryShelves", "Which shelf would you like to browse today?",
                                {{"History", "History", UnlockType::Free, 0, 0, 0},
                                 {"Literature", "Literature", UnlockType::Free, 0, 0, 0},
                                 {"Science", "Science", UnlockType::Video, 0, 0, 0}});
    });
    Resources::RegisterTemplate(LibraryReadingPath, BuildLibraryReading);

    // A single screen with nothing to follow. The back state of -1 names no screen in the list,
    // and the same value marks the first screens of the menus below.
    RegisterHost("ActivityComplete", {Menu("Complete", CompletePopupPath, {}, true, -1)});
    // Screen 0, the tickets, leads to screen 1, the result. The result lists no next screen and
    // goes back by the stack.
    RegisterHost("Lottery", {Menu("LotteryTickets", LotteryTicketsPath, {1}, true, -1),
                             Menu("LotteryResult", LotteryResultPath, {}, false, 0)});
    // The library runs 0, 1, 2: shelves, reading, completion. The last one reuses the completion
    // popup, and its back state of -1 means it does not name the reading screen as the one to
    // return to.
    RegisterHost("PublicLibrary", {Menu("LibraryShelves", LibraryShelvesPath, {1}, true, -1),
                                   Menu("LibraryReading", LibraryReadingPath, {2}, false, 0),
                                   Menu("Complete", CompletePopupPath, {}, true, -1)});

    Resources::RegisterTemplate("ActivityMenusSystem/BoardGame", [](engine::World& w, engine::Transform* p) {
        return BuildTwoButtonGame(w, p, "BoardGame", "BOARD GAME NIGHT",
                                  "Grandpa has the board set up. Stay to the end; he hates it when you leave early.",
                                  "PlayToTheEnd", "Play to the end", "LeaveEarly", "Leave early");
    });
    Resources::RegisterTemplate(ActivityActionManager::LoadingMenuPath, BuildLoading);
}

}  // namespace game
