// The scene's action tables, one entry per activity and per job of the content, as
// docs/content.md describes how each is played: house activities walk to a marker and pass
// their action names to the mother; menu activities open their menu under
// "ActivityMenusSystem/"; jobs open their game under "MiniGames/" in the MATCH3GAME mode.
#include <map>
#include <string>

#include "game/activities/ActivityActionManager.h"
#include "game/core/Reach.h"
#include "game/scenes/activities/ActivitiesScene.h"

namespace game {
namespace {
// How one house action is played. The table fills it by position. A null action name leaves that
// event empty, and a null marker means no walk target is set, in which case the position goes
// unused.
struct House {
    const char* startAction;  // the entry's onActionStart calls this name (or none)
    const char* reachAction;  // its onReachedDestination calls this name (or none)
    const char* marker;       // walk target (none: the action finds its own spot)
    glm::vec3 markerPosition;
    // Whether the healing effect shows on the player, and how long it waits first: sleep shows it
    // without delay, the shower after 0.5.
    bool heal;
    float healDelay;
};

// The house actions by their first action name.
const std::map<std::string, House>& HouseActions() {
    // Built on the first call and kept for the life of the program, so the returned reference and
    // the text pointers stay valid. A key is the start action if there is one, otherwise the reach
    // action.
    static const std::map<std::string, House> table = {
        {"CleanHouse", {"CleanHouse", nullptr, nullptr, {}, false, 0}},
        {"Gardening", {"Gardening", nullptr, nullptr, {}, false, 0}},
        {"CoffeeCup", {nullptr, "CoffeeCup", "CoffeeMachine", {-3.2f, 0, 2.6f}, false, 0}},
        {"sleep", {nullptr, "sleep", "ParentsBedside", {3.4f, 0, 3.0f}, true, 0}},
        {"Readbook", {nullptr, "Readbook", "ReadingArmchair", {-1.6f, 0, -1.8f}, false, 0}},
        {"Shower", {nullptr, "Shower", "ShowerDoor", {4.2f, 0, -2.4f}, true, 0.5f}},
        {"kidtosleepstart", {"kidtosleepstart", "kidtosleep", "KidBedsideChair", {1.2f, 0, 3.6f}, false, 0}},
        {"SelectNeighbour", {"SelectNeighbour", "chatneighbours", "ChattingSpot", {0, 0, -6.5f}, false, 0}},
        {"phonecall", {nullptr, "phonecall", "LivingRoomWindow", {-3.8f, 0, -3.0f}, false, 0}},
        {"ArrangeCelebrations", {"ArrangeCelebrations", "StartCelebration", "PartySpot", {0.4f, 0, -1.0f}, false, 0}},
    };
    return table;
}

// Activity name -> its first house action name, or "menu:<MenuName>".
const std::map<std::string, std::string>& HowPlayed() {
    // A value without the "menu:" prefix must be a key of HouseActions, or building the table
    // throws. Several activities may share one value. The map sorts by activity name, so the
    // finished list is alphabetical and not in the order written here.
    static const std::map<std::string, std::string> table = {
        {"Tidy up the house", "CleanHouse"},
        {"Take a shower", "Shower"},
        {"Workout", "menu:Workout"},
        {"Read a novel", "Readbook"},
        {"Coffee for Husband", "CoffeeCup"},
        {"Take a nap", "sleep"},
        {"Call a friend", "phonecall"},
        {"Public library", "menu:PublicLibrary"},
        {"Cook breakfast", "menu:Feeding"},
        {"Bedtime story", "kidtosleepstart"},
        {"Help with homework", "menu:Homework"},
        {"Load the dishwasher", "menu:Dishwasher"},
        {"Meditate", "menu:Meditation"},
        {"Tend the garden", "Gardening"},
        {"Lottery ticket", "menu:Lottery"},
        {"Casino", "menu:Casino"},
        {"Chat with a neighbour", "SelectNeighbour"},
        {"Do the laundry", "menu:Laundry"},
        {"Deep clean", "CleanHouse"},
        {"Play the guitar", "menu:Guitar"},
        {"Science project", "menu:SolarSystem"},
        {"Coffee and croissants", "CoffeeCup"},
        {"Early night", "sleep"},
        {"Board game night", "menu:BoardGame"},
        {"Birthday party", "ArrangeCelebrations"},
        {"Long hot shower", "Shower"},
        {"Garden makeover", "Gardening"},
        {"Book club evening", "Readbook"},
        {"Evening meditation", "menu:Meditation"},
        {"Pancake Sunday", "menu:Feeding"},
        {"Jam session", "menu:Guitar"},
        {"Weekend lie-in", "sleep"},
        {"Lullaby night", "kidtosleepstart"},
        {"Call Mum", "phonecall"},
        {"Neighbourhood gossip", "SelectNeighbour"},
        {"Spring cleaning", "CleanHouse"},
        {"Spa evening", "Shower"},
        {"Serve the tea", "CoffeeCup"},
        {"Cosy reading hour", "Readbook"},
        {"Mop the muddy floor", "CleanHouse"},
        {"Cool shower", "Shower"},
        {"Catch up with Mara", "phonecall"},
        {"Chase the nightmares away", "kidtosleepstart"},
        {"Pick fresh roses", "Gardening"},
        {"Power nap", "sleep"},
        {"Welcome the new neighbours", "SelectNeighbour"},
        {"Scratch card", "menu:Lottery"},
        {"Study for the spelling test", "menu:Homework"},
        {"Surprise party for Grandma", "ArrangeCelebrations"},
        {"Deep breaths", "menu:Meditation"},
    };
    return table;
}

const char* JobTypes[] = {"Baker", "Florist", "Barista", "Tutor", "Tailor", "Librarian", "Bookkeeper", "Chef"};

SceneEvent PlayerAction(const char* name) {
    // A missing name gives an empty event, so callers can pass a null field straight from the
    // table.
    if (!name) return {};
    const std::string action = name;
    // The launcher is looked up when the event fires and not when the table is built, so the entry
    // holds no pointer that could go stale. If it cannot be reached, nothing is called.
    return {[action] {
        if (ActivityActionManager* launcher = Reach(ActivityActionManager::Instance))
            launcher->CallPlayerAction(action);
    }};
}
}  // namespace

// Turns both tables into entries for the launcher. "Take a shower", for example, leads to
// "Shower", which gives the marker "ShowerDoor" at (4.2, 0, -2.4), no start event, the "Shower"
// action on arrival and healing after 0.5.
std::vector<ActivityActions> MakeActivityActions(engine::World& w, engine::Transform* markersParent) {
    // Markers are shared by name: the activities that use "Shower" all walk to one ShowerDoor
    // object and do not create their own.
    std::map<std::string, engine::Transform*> markers;
    std::vector<ActivityActions> out;
    for (const auto& [activity, how] : HowPlayed()) {
        ActivityActions entry;
        entry.Name = activity;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The prefix is five characters long, hence "menu:Lottery" becomes "Lottery".
        if (how.rfind("menu:", 0) == 0) {
            entry.openMenu = true;
            entry.menuName = how.substr(5);
            out.push_back(std::move(entry));
            // A menu entry is complete at this point; it gets no position, player action or
            // healing effect.
            continue;
        }
        // An unknown action name throws std::out_of_range here, so a typing mistake in the table
        // shows when the scene is built and not when the activity is played.
        const House& house = HouseActions().at(how);
        entry.positionType = ActivityActions::PositionType::Markers;
        if (house.marker) {
            // Looking up a new name inserts a null pointer, and the reference lets the assignment
            // below fill that slot. Later activities with the same marker then find the object
            // already made.
            engine::Transform*& marker = markers[house.marker];
            if (!marker) {
                marker = w.CreateObject(house.marker, markersParent)->transform();
                marker->SetPosition(house.markerPosition);
            }
            entry.movePlayerToTarget = true;
            entry.positionsTransform = {engine::Ref<engine::Transform>(marker)};
        }
        entry.onActionStart = PlayerAction(house.startAction);
        entry.onReachedDestination = PlayerAction(house.reachAction);
        entry.showHealEffectOnPlayer = house.heal;
        entry.healEffectActiveDelay = house.healDelay;
        out.push_back(std::move(entry));
    }
    return out;
}

// The jobs differ just in their name: they share one mini game and the same switch to the match-3
// state. Adding a type to JobTypes is enough to give it an entry.
std::vector<JobActions> MakeJobActions() {
    std::vector<JobActions> out;
    for (const char* type : JobTypes) {
        JobActions entry;
        entry.JobName = type;
        entry.openMiniGame = true;
        entry.miniGameName = JobMiniGameName;
        entry.canChangeState = true;
        entry.state = GameState::MATCH3GAME;
        out.push_back(entry);
    }
    return out;
}

}  // namespace game
