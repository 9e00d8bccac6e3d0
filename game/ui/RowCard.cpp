// The row card's layout, shared by the activity and job rows.
#include "game/ui/RowCard.h"

#include "game/ui/ActivityUi.h"
#include "game/ui/UiKit.h"

namespace game::ui {

// The texts run from 108 to 146 short of the right edge. The icon ends at 12 + 84 = 96, and the
// button takes the last 14 + 124 = 138, which leaves gaps of 12 and 8 at any row width.
RowCard BuildRowCard(engine::World& w, engine::Transform* parent, const std::string& name, const std::string& iconPath,
                     const std::string& startCaption, engine::Color startColor,
                     const std::function<void(engine::GameObject* row)>& afterIcon) {
    RowCard card;
    card.row = Node(w, name, parent);
    Rect(card.row)->sizeDelta = RowCardSize;
    Panel(card.row, palette::Cream, "ui/panel");

    engine::GameObject* iconBox = Node(w, "Icon", card.row->transform());
    Place(iconBox, {0, 0.5f}, {0, 0.5f}, {12, 0}, {84, 84});
    card.icon = Icon(iconBox, iconPath);
    // Called here so that the added objects come after the icon and before the texts among the
    // row's children. An empty function is skipped.
    if (afterIcon) afterIcon(card.row);

    engine::GameObject* heading = Node(w, "Heading", card.row->transform());
    // The three strips meet without overlapping in a row 118 high: heading 8 to 38, description 38
    // to 78, chips 78 to 110. Changing one height means moving its neighbours.
    activityui::Band(heading, 108, 8, 146, 30);
    card.heading = Label(heading, "", 22, palette::Brown, engine::TextAnchor::MiddleLeft, true);
    card.heading->bestFit = true;
    card.heading->resizeTextMinSize = 14;
    card.heading->resizeTextMaxSize = 22;

    engine::GameObject* description = Node(w, "Description", card.row->transform());
    activityui::Band(description, 108, 38, 146, 40);
    card.description = Label(description, "", 14, palette::DarkBrown, engine::TextAnchor::UpperLeft);

    engine::GameObject* chips = Node(w, "Amounts", card.row->transform());
    activityui::BandBottom(chips, 108, 8, 146, 32);
    auto* layout = chips->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 6;
    layout->childAlignment = engine::TextAnchor::MiddleLeft;
    card.chips = chips->transform();

    ButtonParts start = MakeButton(w, card.row->transform(), "Start", startCaption, startColor, "", 22);
    Place(start.go, {1, 0.5f}, {1, 0.5f}, {-14, 0}, {124, 56});
    card.start = start.button;

    // Created last so that it lies over the button: in a 600 wide row it spans x 452 to 592, the
    // button 462 to 586.
    card.lock = Node(w, "Lock", card.row->transform());
    Place(card.lock, {1, 0.5f}, {1, 0.5f}, {-8, 0}, {140, 96});
    Panel(card.lock, engine::Color(0.36f, 0.27f, 0.22f, 0.92f), "ui/panel");
    card.lockText =
        AddLabel(w, card.lock, "Message", "", 15, palette::White, engine::TextAnchor::MiddleCenter, true, {8, 8, 6, 6});
    card.lock->SetActive(false);
    return card;
}

}  // namespace game::ui
