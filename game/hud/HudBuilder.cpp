/*
 * Builds the HUD's object tree in code and stores the parts that change at run time in
 * HUDManager's fields. BuildHud creates the canvas and the manager first and then passes both to
 * the header, stats, button and panel builders, whose helpers create a node, place it, dress it
 * and return the piece the caller has to store. Button callbacks capture the manager and pass it a
 * name, which must match the strings HUDManager compares. Templates have to be registered before
 * BuildHud runs, because the sub-menu list is put together there from what exists at that moment.
 */
#include "game/hud/HudBuilder.h"

#include "engine/core/Resources.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Ui.h"
#include "game/dialogs/DialogTemplates.h"
#include "game/hud/HUDManager.h"
#include "game/hud/HudAutomation.h"
#include "game/intro/FadeAnimation.h"
#include "game/intro/FadeController.h"
#include "game/menus/MenuManager.h"
#include "game/menus/SubMenuManager.h"
#include "game/ui/UiKit.h"

namespace game {
namespace {
using namespace game::ui;
using engine::GameObject;
using engine::TextAnchor;
using glm::vec2;

// Fractions of the parent's size with y growing downwards, so y 0 is the top edge and y 1 the
// bottom. They serve both as anchors and as pivots.
constexpr vec2 TopLeft{0, 0}, TopRight{1, 0}, BottomLeft{0, 1}, BottomRight{1, 1};

// Swells x and y from 1 to the given factor and leaves z at 1. The tween is returned so that the
// caller can store it in the manager or adjust it, as BuildButtons does with loopCount.
engine::ScaleTween* AddPulse(GameObject* go, float scale = 1.08f) {
    auto* pulse = go->AddComponent<engine::ScaleTween>();
    pulse->from = glm::vec3(1.0f);
    pulse->to = glm::vec3(scale, scale, 1.0f);
    pulse->duration = 0.12f;
    pulse->loop = engine::LoopMode::PingPong;
    pulse->loopCount = 2;
    pulse->ease = engine::Ease::QuadOut;
    return pulse;
}

// A round count badge at the top-right corner of a button; returns its count text.
engine::Text* AddBadge(engine::World& w, GameObject* button) {
    GameObject* badge = Node(w, "Badge", button->transform());
    // The pivot is the badge's centre, which lies 8 units in and 8 down from the corner. With a
    // radius of 18 the badge therefore sticks out 10 units above and to the right of the button.
    Place(badge, TopRight, {0.5f, 0.5f}, {-8, 8}, {36, 36});
    // Decoration must not take taps, or the button underneath would miss those that land on the
    // badge.
    Panel(badge, {0.6f, 0.55f, 0.5f, 1.0f}, "ui/circle")->raycastTarget = false;
    auto* pulse = badge->AddComponent<engine::ScaleTween>();
    pulse->from = glm::vec3(1.0f);
    pulse->to = glm::vec3(1.25f, 1.25f, 1.0f);
    pulse->duration = 0.3f;
    pulse->loop = engine::LoopMode::PingPong;
    pulse->playOnEnable = true;
    // The pulse stays off until HUDManager::StartTweening enables it; with playOnEnable set,
    // enabling is what starts it.
    pulse->SetEnabled(false);
    // The text has to be a direct child of the badge: the count methods in HUDManager reach the
    // disc they recolour through the text's parent.
    return AddLabel(w, badge, "Count", "0", 18, palette::White, TextAnchor::MiddleCenter, true);
}

// A large bottom button: icon above, caption below.
engine::Button* BigButton(engine::World& w, GameObject* parent, const std::string& name, const std::string& caption,
                          const std::string& icon, engine::Color color, vec2 anchor, vec2 pos, vec2 size) {
    GameObject* go = Node(w, name, parent->transform());
    // The anchor doubles as the pivot, so pos is the distance between matching corners: {-14, -14}
    // at the bottom right leaves a margin of 14 units on both sides.
    Place(go, anchor, anchor, pos, size);
    engine::Image* bg = Panel(go, color, "ui/button");
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = bg;
    // A light disc behind the picture keeps it readable on a button of its own colour.
    GameObject* disc = Node(w, "IconBack", go->transform());
    // Disc and icon scale with the button's height, but their offsets are fixed. At a height of
    // 100 the disc is 56 units from y 6 and the icon 46 units from y 11, so both are centred on y
    // 34; at another height the centres would drift apart.
    Place(disc, {0.5f, 0}, {0.5f, 0}, {0, 6}, {size.y * 0.56f, size.y * 0.56f});
    Panel(disc, {1.0f, 0.97f, 0.92f, 0.95f}, "ui/circle")->raycastTarget = false;
    GameObject* iconGo = Node(w, "Icon", go->transform());
    Place(iconGo, {0.5f, 0}, {0.5f, 0}, {0, 11}, {size.y * 0.46f, size.y * 0.46f});
    // Jobs and Style come in these two colours and tint their icon to match; the category buttons
    // are meant to pass white.
    Icon(iconGo, icon, color == palette::Teal || color == palette::Xp ? color : palette::White);
    GameObject* captionGo = Node(w, "Caption", go->transform());
    Place(captionGo, {0.5f, 1}, {0.5f, 1}, {0, -10}, {size.x - 8, 26});
    Label(captionGo, caption, 18, palette::White, TextAnchor::MiddleCenter, true);
    return button;
}

// One stat row of the side panel: icon, name and bar; returns the bar's filler.
engine::Image* StatRow(engine::World& w, GameObject* panel, const std::string& name, const std::string& icon,
                       engine::Color color, float y, engine::ScaleTween** pulse) {
    // The pulse sits on the whole row, so icon, label and bar swell together. It is handed out
    // through the pointer argument, which must not be null.
    GameObject* row = Node(w, name + "Row", panel->transform());
    Place(row, TopLeft, TopLeft, {10, y}, {236, 46});
    *pulse = AddPulse(row, 1.06f);
    GameObject* iconGo = Node(w, "Icon", row->transform());
    Place(iconGo, TopLeft, TopLeft, {2, 3}, {40, 40});
    Icon(iconGo, icon);
    GameObject* label = Node(w, "Label", row->transform());
    Place(label, TopLeft, TopLeft, {50, 0}, {180, 20});
    Label(label, name, 16, palette::DarkBrown, TextAnchor::MiddleLeft, true);
    engine::Image* fill = MakeBar(w, row, name + "Bar", color);
    // MakeBar returns the inner filler, but the object to position is its parent, the bar itself.
    // The same step follows the other MakeBar calls.
    Place(fill->transform()->parent()->gameObject(), TopLeft, TopLeft, {50, 23}, {180, 18});
    return fill;
}

// A compact cell for one relative: the label takes the top 17 units and the bar runs from y 20 to
// 31, inside the cell's height of 34. Unlike StatRow it has no icon and no pulse.
engine::Image* RelationBar(engine::World& w, GameObject* panel, const std::string& name, engine::Color color,
                           vec2 pos) {
    GameObject* cell = Node(w, name, panel->transform());
    Place(cell, TopLeft, TopLeft, pos, {112, 34});
    GameObject* label = Node(w, "Label", cell->transform());
    Place(label, TopLeft, TopLeft, {0, 0}, {112, 17});
    Label(label, name, 13, palette::DarkBrown, TextAnchor::MiddleLeft);
    engine::Image* fill = MakeBar(w, cell, "Bar", color);
    Place(fill->transform()->parent()->gameObject(), TopLeft, TopLeft, {0, 20}, {104, 11});
    return fill;
}

// A pill with an icon at the left and a number at the right (coins, gems).
engine::Text* Counter(engine::World& w, GameObject* parent, const std::string& name, const std::string& icon, vec2 pos,
                      vec2 size) {
    GameObject* pill = Node(w, name, parent->transform());
    Place(pill, TopLeft, TopLeft, pos, size);
    Panel(pill, {0, 0, 0, 0.28f}, "ui/pill")->raycastTarget = false;
    GameObject* iconGo = Node(w, "Icon", pill->transform());
    Place(iconGo, {0, 0.5f}, {0, 0.5f}, {-4, 0}, {44, 44});
    Icon(iconGo, icon);
    // The icon starts 4 units outside the pill and ends at x 40, so the left inset of 44 keeps
    // long numbers clear of it.
    return AddLabel(w, pill, "Value", "0", 22, palette::White, TextAnchor::MiddleRight, true, {44, 16, 4, 4});
}

// What SlidingList hands back for the manager's fields: the object to switch on and off, the tween
// to play in either direction, and the rect that takes the rows.
struct ListParts {
    GameObject* panel = nullptr;
    engine::SlideTween* slide = nullptr;
    engine::RectTransform* content = nullptr;
};

// A panel on the right that slides in from beyond the screen's edge, with a scrolling list.
ListParts SlidingList(engine::World& w, GameObject* hud, const std::string& name, const std::string& scrollName) {
    ListParts parts;
    parts.panel = Node(w, name, hud->transform());
    // The resting place. On the 720-unit canvas the panel covers y 88 to 600, between the header,
    // which ends at 78, and the big buttons, which begin at 720 - 14 - 100 = 606.
    const vec2 shown{-14, 88};
    Place(parts.panel, TopRight, TopRight, shown, {560, 512});
    Panel(parts.panel, palette::Cream, "ui/panel_framed");
    parts.slide = parts.panel->AddComponent<engine::SlideTween>();
    // The pivot is the right edge, so at x 620 the left edge of the 560-wide panel is still 60
    // units beyond the screen. The y equals the resting one, which keeps the movement horizontal.
    parts.slide->from = glm::vec3(620, shown.y, 0);
    parts.slide->to = glm::vec3(shown, 0);
    // HUDManager's slide routines ask the tween for its total time instead of repeating this
    // number.
    parts.slide->duration = 0.3f;
    parts.slide->ease = engine::Ease::QuadOut;
    GameObject* scroll = Node(w, scrollName, parts.panel->transform());
    // The top inset of 64 leaves room for the title strip, which covers y 10 to 56 of the panel.
    Fill(scroll, {12, 12, 64, 16});
    Panel(scroll, {0.93f, 0.84f, 0.72f, 0.6f}, "ui/panel");
    auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
    GameObject* viewport = Node(w, "Viewport", scroll->transform());
    Fill(viewport, {6, 6, 6, 6});
    // Clips the rows to the viewport, so that scrolled ones do not run over the title strip.
    viewport->AddComponent<engine::RectMask2D>();
    GameObject* content = Node(w, "Content", viewport->transform());
    engine::RectTransform* crt = Rect(content);
    // Stretched across the viewport and pinned to its top with the pivot on the upper edge, the
    // content grows downwards as rows arrive. An anchored y of 0 thus shows the first row, which
    // SlideJobsPanelIn relies on to rewind the list.
    crt->SetAnchors({0, 0}, {1, 0});
    crt->pivot = {0.5f, 0};
    crt->anchoredPosition = {0, 0};
    crt->sizeDelta = {0, 0};
    auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 8;
    layout->padding = {2, 2, 2, 2};
    layout->childControlWidth = true;
    // The height follows from the rows, which is why sizeDelta can start at zero.
    layout->fitToChildren = true;
    scrollRect->content = crt;
    scrollRect->viewport = Rect(viewport);
    parts.content = crt;
    // The panel has to start inactive: OnTaskButtonClick plays the slide-in only if it finds the
    // task panel switched off.
    parts.panel->SetActive(false);
    return parts;
}

// Lays a coloured title pill across the top of a list panel. With stretched anchors the width is
// the panel's plus sizeDelta.x, so 560 - 24 gives 536, or 12 units free on each side. The strip is
// returned so that it can be switched on and off.
GameObject* TitleStrip(engine::World& w, GameObject* panel, const std::string& name, const std::string& title,
                       engine::Color color, const std::string& icon) {
    GameObject* strip = Node(w, name, panel->transform());
    engine::RectTransform* rt = Rect(strip);
    rt->SetAnchors({0, 0}, {1, 0});
    rt->pivot = {0.5f, 0};
    rt->anchoredPosition = {0, 10};
    rt->sizeDelta = {-24, 46};
    Panel(strip, color, "ui/pill")->raycastTarget = false;
    GameObject* iconGo = Node(w, "Icon", strip->transform());
    Place(iconGo, {0, 0.5f}, {0, 0.5f}, {10, 0}, {36, 36});
    Icon(iconGo, icon);
    AddLabel(w, strip, "Title", title, 22, palette::White, TextAnchor::MiddleLeft, true, {56, 12, 0, 0});
    return strip;
}

// Fills the top bar from both ends: the wallet hangs on the left corner, energy and the three
// buttons on the right. At the minimum width of 1280 the wallet ends at x 720 and the energy group
// begins at 1280 - 208 - 276 = 796, so 76 units remain between them.
void BuildHeader(engine::World& w, GameObject* hud, HUDManager* m) {
    GameObject* header = Node(w, "Header", hud->transform());
    engine::RectTransform* rt = Rect(header);
    rt->SetAnchors({0, 0}, {1, 0});
    rt->pivot = {0.5f, 1};
    // The pivot is the bottom edge, which lands at y 78. With a height of 110 the upper 32 units
    // lie above the screen.
    rt->anchoredPosition = {0, 78};
    rt->sizeDelta = {0, 110};
    Panel(header, palette::HeaderBar, "ui/panel")->raycastTarget = false;

    GameObject* wallet = Node(w, "Wallet", hud->transform());
    Place(wallet, TopLeft, TopLeft, {0, 0}, {720, 76});
    // Level, XP, coins and gems are children of the wallet, so this one pulse scales them together
    // without moving the header bar.
    m->headerAnimator = AddPulse(wallet, 1.04f);

    GameObject* level = Node(w, "Level", wallet->transform());
    Place(level, TopLeft, TopLeft, {14, 15}, {124, 46});
    Panel(level, palette::Orange, "ui/pill")->raycastTarget = false;
    GameObject* star = Node(w, "Icon", level->transform());
    Place(star, {0, 0.5f}, {0, 0.5f}, {-6, 0}, {44, 44});
    Icon(star, "ui/star");
    m->levelText =
        AddLabel(w, level, "LevelText", "LVL:1", 20, palette::White, TextAnchor::MiddleCenter, true, {34, 6, 0, 0});

    GameObject* xp = Node(w, "Xp", wallet->transform());
    Place(xp, TopLeft, TopLeft, {150, 10}, {200, 60});
    engine::Image* xpFill = MakeBar(w, xp, "XpBar", palette::Xp);
    Place(xpFill->transform()->parent()->gameObject(), TopLeft, TopLeft, {0, 6}, {200, 22});
    m->xpFiller = xpFill;
    GameObject* xpLine = Node(w, "XpText", xp->transform());
    Place(xpLine, TopLeft, TopLeft, {0, 32}, {200, 24});
    m->xpText = Label(xpLine, "0/100", 17, palette::White, TextAnchor::MiddleCenter, true);

    m->coinsText = Counter(w, wallet, "Coins", "ui/coin", {378, 15}, {184, 46});
    m->gemsText = Counter(w, wallet, "Gems", "ui/gem", {582, 15}, {126, 46});

    GameObject* energy = Node(w, "Energy", hud->transform());
    Place(energy, TopRight, TopRight, {-208, 12}, {276, 54});
    GameObject* bolt = Node(w, "Icon", energy->transform());
    Place(bolt, {0, 0.5f}, {0, 0.5f}, {0, 0}, {48, 48});
    Icon(bolt, "ui/energy");
    engine::Image* energyFill = MakeBar(w, energy, "EnergyBar", palette::Energy);
    Place(energyFill->transform()->parent()->gameObject(), {0, 0.5f}, {0, 0.5f}, {54, 0}, {160, 28});
    m->energyFiller = energyFill;
    // The text belongs to the bar and not to the filler, so its area stays that of the whole bar
    // at any energy level. Being added after the filler, it is drawn over it.
    GameObject* energyLine = Node(w, "EnergyText", energyFill->transform()->parent());
    Fill(energyLine);
    m->energyText = Label(energyLine, "50/50", 17, palette::DarkBrown, TextAnchor::MiddleCenter, true);
    GameObject* glow = Node(w, "EnergyBarEffect", energyFill->transform());
    // The glow is a child of the filler and starts centred on its left edge, switched off.
    Place(glow, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {30, 30});
    Panel(glow, {1.0f, 0.98f, 0.8f, 0.85f}, "ui/circle")->raycastTarget = false;
    glow->SetActive(false);
    m->energyBarEffect = glow;
    GameObject* countdown = Node(w, "RemainingTime", energy->transform());
    Place(countdown, {1, 0.5f}, {1, 0.5f}, {0, 0}, {58, 28});
    m->remainingEnergyIncreaseTimeText = Label(countdown, "00:36", 17, palette::White, TextAnchor::MiddleRight, true);

    ButtonParts plus = MakeIconButton(w, hud->transform(), "ImproveEnergy", "ui/plus", palette::Green);
    // Measured from the right edge, pause takes 14 to 72, settings 80 to 138, this button 150 to
    // 200, and the energy group starts at 208. Resizing one of them means moving its neighbours.
    Place(plus.go, TopRight, TopRight, {-150, 14}, {50, 50});
    // OnClickBtn selects its action by this string; a name it does not know only plays the click
    // sound.
    plus.button->onClick.Subscribe([m] { m->OnClickBtn("ImproveEnergy"); });

    ButtonParts settings = MakeIconButton(w, hud->transform(), "SETTINGS", "ui/gear", palette::Brown);
    Place(settings.go, TopRight, TopRight, {-80, 10}, {58, 58});
    settings.button->onClick.Subscribe([m] { m->OnClickBtn("SETTINGS"); });
    ButtonParts pause = MakeIconButton(w, hud->transform(), "PAUSE", "ui/pause", palette::Orange);
    Place(pause.go, TopRight, TopRight, {-14, 10}, {58, 58});
    pause.button->onClick.Subscribe([m] { m->OnClickBtn("PAUSE"); });
}

void BuildStats(engine::World& w, GameObject* hud, HUDManager* m) {
    GameObject* stats = Node(w, "Stats", hud->transform());
    Place(stats, TopLeft, TopLeft, {14, 90}, {256, 252});
    Panel(stats, {1.0f, 0.965f, 0.914f, 0.92f}, "ui/panel_framed")->raycastTarget = false;
    // One variable serves all three rows: each StatRow call overwrites it, so it must be stored
    // before the next call.
    engine::ScaleTween* pulse = nullptr;
    m->healthFiller = StatRow(w, stats, "Health", "ui/health", palette::Health, 10, &pulse);
    m->healthAnimator = pulse;
    m->happinessFiller = StatRow(w, stats, "Happiness", "ui/happiness", palette::Happiness, 58, &pulse);
    m->happinessAnimator = pulse;
    m->familyFiller = StatRow(w, stats, "Family", "ui/family", palette::Family, 106, &pulse);
    m->familyAnimator = pulse;
    GameObject* relations = Node(w, "Relations", stats->transform());
    // Two columns at x 0 and 120 with cells 112 wide fill the width of 232 exactly; the rows start
    // at y 0 and 40.
    Place(relations, TopLeft, TopLeft, {14, 160}, {232, 80});
    const engine::Color relation{0.35f, 0.68f, 0.95f, 1.0f};
    m->husbandFiller = RelationBar(w, relations, "Husband", relation, {0, 0});
    m->sonFiller = RelationBar(w, relations, "Son", relation, {120, 0});
    m->grandpaFiller = RelationBar(w, relations, "Grandpa", relation, {0, 40});
    m->grandmaFiller = RelationBar(w, relations, "Grandma", relation, {120, 40});
}

void BuildButtons(engine::World& w, GameObject* hud, HUDManager* m) {
    // The name serves as object name, caption and argument of OnTaskButtonClick, so renaming a
    // category here also requires a change in HUDManager. The x values step by 144, a button's
    // width of 134 plus a gap of 10.
    struct Category {
        const char* name;
        const char* icon;
        engine::Color color;
        float x;
    } categories[] = {{"Happiness", "ui/happiness", palette::Happiness, 14},
                      {"Health", "ui/health", palette::Health, 158},
                      {"Family", "ui/family", palette::Family, 302}};
    for (const Category& c : categories) {
        engine::Button* b = BigButton(w, hud, c.name, c.name, c.icon, c.color, BottomLeft, {c.x, -14}, {134, 100});
        // The callback keeps its own copy, since c refers to an array that is gone once this
        // function returns.
        const std::string task = c.name;
        b->onClick.Subscribe([m, task] { m->OnTaskButtonClick(task); });
        engine::Text* badge = AddBadge(w, b->gameObject());
        // The comma joins both assignments into one statement, so the if governs the button and
        // its badge text alike.
        if (task == "Happiness") m->happinessTaskButton = b, m->activeHappinessEventsCountText = badge;
        if (task == "Health") m->healthTaskButton = b, m->activeHealthEventsCountText = badge;
        if (task == "Family") m->familyTaskButton = b, m->activeFamilyEventsCountText = badge;
    }
    engine::Button* jobs =
        BigButton(w, hud, "Jobs", "Jobs", "ui/jobs", palette::Teal, BottomRight, {-14, -14}, {134, 100});
    jobs->onClick.Subscribe([m] { m->OnClickBtn("Jobs"); });
    m->jobsButton = jobs;
    // HUDManager swaps these two sprites to show whether the jobs panel is open; the category
    // buttons are tinted instead.
    m->jobsButtonUpSprite = Picture("ui/button", 20, 64);
    m->jobsButtonPressedSprite = Picture("ui/button_pressed", 20, 64);
    m->activeJobsCountText = AddBadge(w, jobs->gameObject());

    // The object and its command are called EditCharacter although the caption reads Style. Its
    // right edge at -162 leaves 14 units to the Jobs button, which covers -148 to -14.
    engine::Button* edit =
        BigButton(w, hud, "EditCharacter", "Style", "ui/dress", palette::Xp, BottomRight, {-162, -14}, {110, 100});
    edit->onClick.Subscribe([m] { m->OnClickBtn("EditCharacter"); });

    GameObject* jobsArrow = Node(w, "JobsTutorialArrow", hud->transform());
    // The pivot is the middle of the arrow's bottom edge. An x of -81 is the centre of the Jobs
    // button (14 + 134 / 2), and y -122 is 8 units above its top edge at -114.
    Place(jobsArrow, BottomRight, {0.5f, 1}, {-81, -122}, {54, 54});
    Icon(jobsArrow, "ui/star");
    AddPulse(jobsArrow, 1.2f)->loopCount = -1;
    jobsArrow->SetActive(false);
    m->jobsTutorialArrowGlow = jobsArrow;
    GameObject* eventsArrow = Node(w, "EventsTutorialArrow", hud->transform());
    // Ten units below the stats panel, which ends at y 90 + 252 = 342.
    Place(eventsArrow, TopLeft, TopLeft, {112, 352}, {54, 54});
    Icon(eventsArrow, "ui/star");
    eventsArrow->SetActive(false);
    m->eventsTutorialArrowGlow = eventsArrow;
}

void BuildPanels(engine::World& w, GameObject* hud, HUDManager* m) {
    // The three categories share this one panel and its list, so going from one to another needs
    // no slide. The jobs list below has a panel of its own at the same resting place.
    ListParts tasks = SlidingList(w, hud, "TaskPanel", "TaskScroll");
    m->taskPanel = tasks.panel;
    m->taskPanelSlide = tasks.slide;
    m->taskPanelContent = tasks.content;
    GameObject* happiness =
        TitleStrip(w, tasks.panel, "HappinessActivityPanel", "Happiness", palette::Happiness, "ui/happiness");
    GameObject* health = TitleStrip(w, tasks.panel, "HealthActivityPanel", "Health", palette::Health, "ui/health");
    GameObject* family = TitleStrip(w, tasks.panel, "FamilyActivityPanel", "Family", palette::Family, "ui/family");
    // The strips lie on top of one another and all start hidden; OpenCategory shows the one that
    // belongs to the chosen category.
    for (GameObject* sub : {happiness, health, family}) sub->SetActive(false);
    m->happinessActivityPanel = happiness;
    m->healthActivityPanel = health;
    m->familyActivityPanel = family;

    ListParts jobs = SlidingList(w, hud, "JobsPanel", "JobsScroll");
    m->jobsPanel = jobs.panel;
    m->jobsPanelSlide = jobs.slide;
    m->jobsPanelContent = jobs.content;
    TitleStrip(w, jobs.panel, "JobsTitle", "Jobs", palette::Teal, "ui/jobs");
}

void BuildFade(engine::World& w) {
    // The order of 1000 against the HUD's 10 puts the fade in front of it.
    GameObject* fade = MakeCanvas(w, "Fade", 1000);
    auto* image = fade->AddComponent<engine::Image>();
    image->color = {0.16f, 0.1f, 0.06f, 1.0f};
    auto* group = fade->AddComponent<engine::CanvasGroup>();
    // The image is opaque, so visibility depends on the group's alpha alone. At 0, and with
    // raycasts let through, the idle fade neither hides the HUD nor takes its taps.
    group->alpha = 0;
    group->blocksRaycasts = false;
    fade->AddComponent<FadeAnimation>();
    auto* controller = fade->AddComponent<FadeController>();
    controller->image = image;
}
}  // namespace

// Appends without looking for existing entries, so calling it twice on the same manager would list
// the modes twice.
void AddSubMenuEntries(SubMenuManager& manager) {
    for (GameState mode : {GameState::SETTINGS, GameState::PAUSED, GameState::IMPROVEENERGY, GameState::LevelUp,
                           GameState::ENJOYING, GameState::RATEUS, GameState::NO_ADS_AVAILABLE, GameState::LOADING}) {
        SubMenu entry;
        entry.type = mode;
        entry.path = "Popups/" + GameStateName(mode);
        manager.subMenus.push_back(entry);
    }
    // Screens of other parts of the game come in as they register their templates.
    for (GameState mode :
         {GameState::MAINMENU, GameState::TASKCOMPLETE, GameState::SHOWCATEGORYOROVERALL, GameState::SHARE,
          GameState::FBLOGINCONFIRM, GameState::JOBPOPUP, GameState::MATCH3GAME, GameState::JOBMENU,
          GameState::ACTIVITYDETAIL, GameState::FURNITUREUIMANAGER, GameState::PlayerCustomizationMenu}) {
        const std::string path = "Popups/" + GameStateName(mode);
        // A mode without a template at this moment gets no entry, and registering the template
        // later does not add one.
        if (!engine::Resources::Exists(path)) continue;
        SubMenu entry;
        entry.type = mode;
        entry.path = path;
        manager.subMenus.push_back(entry);
    }
}

void RegisterHudTemplates() {
    RegisterDialogTemplates();
    RegisterHudAutomation();
    // The template is just an empty holder. Its path must equal the StatePrefabPath of the
    // Gameplay menu in BuildHud; the widgets themselves are built straight into the scene.
    engine::Resources::RegisterTemplate("Menus/Gameplay", [](engine::World& w, engine::Transform* parent) {
        return w.CreateObject("GameplayMenu", parent);
    });
}

HUDManager* BuildHud(engine::World& w) {
    // Adds an event system for the buttons only if the world has none, so an existing one is kept.
    if (!w.GetSystem<engine::EventSystem>()) w.AddSystem<engine::EventSystem>();

    BuildFade(w);

    GameObject* hud = MakeCanvas(w, "HUD", 10);
    hud->AddComponent<engine::CanvasGroup>();
    // The manager must exist before any widget, because the builders fill its fields and the
    // callbacks capture its pointer.
    auto* m = hud->AddComponent<HUDManager>();
    m->hudGroup = hud->GetComponent<engine::CanvasGroup>();

    // Created before every other widget, the catcher lies beneath them as the first sibling.
    // Buttons and panels still get their own taps, and only those that miss them arrive here.
    GameObject* catcher = Node(w, "TapAnyWhereButton", hud->transform());
    Fill(catcher);
    // Invisible, but the button needs a graphic over the whole screen to be hit.
    catcher->AddComponent<engine::Image>()->color = palette::Clear;
    catcher->AddComponent<engine::Button>()->onClick.Subscribe([m] { m->TapAnywhereAction(); });
    catcher->GetComponent<engine::Button>()->transition = engine::Selectable::Transition::None;
    catcher->SetActive(false);
    m->tapAnyWhereButton = catcher;

    BuildHeader(w, hud, m);
    BuildStats(w, hud, m);
    BuildButtons(w, hud, m);
    BuildPanels(w, hud, m);

    auto* menus = w.CreateObject("MenuManager")->AddComponent<MenuManager>();
    Menu gameplay;
    gameplay.Name = "Gameplay";
    gameplay.StateScene = "Gameplay";
    gameplay.gameState = GameState::GAMEPLAY;
    gameplay.isSmoothTransition = false;
    gameplay.StatePrefabPath = "Menus/Gameplay";
    gameplay.isLoadFromResource = true;
    menus->AllMenu.push_back(gameplay);

    auto* subMenus = w.CreateObject("SubMenuManager")->AddComponent<SubMenuManager>();
    AddSubMenuEntries(*subMenus);
    return m;
}

}  // namespace game
