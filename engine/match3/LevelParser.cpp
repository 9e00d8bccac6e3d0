// Reading level files. Every fault names the file and the field as a path into the document
// ("goals[1].color") so an author can find it at once; unknown fields are faults too, so a typo
// never passes silently for a default.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/match3/Level.h"
#include "engine/storage/Assets.h"
#include "engine/storage/JsonText.h"

namespace engine::match3 {
namespace {
using nlohmann::json;

// Thrown by the readers below and caught in ParseLevel, which puts the file name in front: field
// "goals[1].color" with "is missing" ends as "<name>: goals[1].color: is missing".
struct Fault : std::runtime_error {
    Fault(const std::string& field, const std::string& what) : std::runtime_error(field + ": " + what) {}
};

// The deepest nesting of arrays and objects, counted on the raw text (strings skipped), so a
// hostile file cannot drive the JSON parser's recursion.
int NestingDepth(std::string_view text, int stopAbove) {
    // Runs in one pass without recursion. For example {"a":[[1]]} gives 3.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        if (inString) {
            // The character after a backslash is skipped whatever it is, so an escaped quote does
            // not end the string and brackets after it are still taken as text.
            if (escaped) escaped = false;
            else if (ch == '\\') escaped = true;
            else if (ch == '"') inString = false;
            continue;
        }
        if (ch == '"') inString = true;
        else if (ch == '[' || ch == '{') {
            deepest = std::max(deepest, ++depth);
            // Stops at the first bracket past the limit, so the result is then stopAbove + 1
            // rather than the true depth. The caller only compares it with the limit.
            if (deepest > stopAbove) return deepest;
        } else if (ch == ']' || ch == '}') --depth;
    }
    return deepest;
}

// Shows a bad value inside an error message as JSON text, so strings keep their quotes. Anything
// over 40 characters is cut to 37 plus three dots, which makes 40 again.
std::string Quote(const json& value) {
    std::string s = value.dump();
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

// Reports the first key outside the allowed list, together with the list itself. The object must
// already be known to be a JSON object; callers check that first.
void OnlyKeys(const json& object, const std::string& where, std::initializer_list<const char*> allowed) {
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; })) {
            std::string list;
            for (const char* a : allowed) list += std::string(list.empty() ? "" : ", ") + a;
            // At the top level there is no parent path, so the key stands alone; inside a goal it
            // becomes something like "goals[0].colr".
            throw Fault(where.empty() ? key : where + "." + key, "unknown field (expected one of " + list + ")");
        }
    }
}

// Reads a number in the range min to max, both included. A float with no fraction is accepted, so
// 12.0 reads as 12 while 12.5 is a fault. The key must be present, because at() throws an
// exception of the JSON library otherwise, and that message would lack the field path.
int WholeNumber(const json& object, const char* key, const std::string& field, int min, int max) {
    const json& v = object.at(key);
    double d = 0;
    // Unsigned has to be tested first: the library also answers yes to is_number_integer for
    // unsigned values, and reading 18446744073709551615 as a signed 64-bit number would turn it
    // into -1.
    if (v.is_number_unsigned()) d = static_cast<double>(v.get<std::uint64_t>());
    else if (v.is_number_integer()) d = static_cast<double>(v.get<std::int64_t>());
    else if (v.is_number_float() && std::isfinite(v.get<double>()) && v.get<double>() == std::floor(v.get<double>()))
        d = v.get<double>();
    else throw Fault(field, "must be a whole number, not " + Quote(v));
    // The range is checked while the value is still a double. Casting a double that does not fit
    // into an int is undefined, so the cast below must stay after this test.
    if (d < min || d > max)
        throw Fault(field, "must be from " + std::to_string(min) + " to " + std::to_string(max) + ", not " + Quote(v));
    return static_cast<int>(d);
}

std::string Text(const json& object, const char* key, const std::string& field) {
    const json& v = object.at(key);
    if (!v.is_string()) throw Fault(field, "must be a text, not " + Quote(v));
    return v.get<std::string>();
}

bool Flag(const json& object, const char* key, const std::string& field) {
    const json& v = object.at(key);
    if (!v.is_boolean()) throw Fault(field, "must be true or false, not " + Quote(v));
    return v.get<bool>();
}

// Reads a text and turns it into an enum value through fromName, which returns an empty optional
// for an unknown name. The kind and choices arguments only serve the message, so the list of
// choices must be kept in step with the names fromName accepts.
template <typename E, typename F>
E Named(const json& object, const char* key, const std::string& field, F fromName, const char* kind,
        const char* choices) {
    const std::string name = Text(object, key, field);
    const auto value = fromName(name);
    if (!value) throw Fault(field, "\"" + name + "\" is not " + kind + " (" + choices + ")");
    return *value;
}

// Splits on runs of whitespace, so authors may align columns with extra blanks. An empty or blank
// row gives no tokens and then fails the minimum width in Rows.
std::vector<std::string> Tokens(const std::string& row) {
    std::istringstream in(row);
    std::vector<std::string> out;
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

// Reads a grid of tokens, used for both the layout and the elements. What it returns is
// rectangular, with 3 to 10 rows and 3 to 10 cells per row, so callers can take the width from the
// first row and index freely. It does not judge the tokens themselves.
std::vector<std::vector<std::string>> Rows(const json& doc, const char* key) {
    const json& rows = doc.at(key);
    if (!rows.is_array()) throw Fault(key, "must be a list of rows (texts)");
    if (rows.size() < kMinSide || rows.size() > kMaxSide)
        throw Fault(key, "must have " + std::to_string(kMinSide) + " to " + std::to_string(kMaxSide) + " rows, not " +
                             std::to_string(rows.size()));
    std::vector<std::vector<std::string>> out;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string field = std::string(key) + "[" + std::to_string(r) + "]";
        if (!rows[r].is_string()) throw Fault(field, "must be a text of cells separated by blanks");
        out.push_back(Tokens(rows[r].get<std::string>()));
        if (out.back().size() < kMinSide || out.back().size() > kMaxSide)
            throw Fault(field, "must have " + std::to_string(kMinSide) + " to " + std::to_string(kMaxSide) +
                                   " cells, not " + std::to_string(out.back().size()));
        // The row was pushed just above, so front() exists even on the first pass, where the row
        // is compared with itself.
        if (out.back().size() != out.front().size())
            throw Fault(field, "has " + std::to_string(out.back().size()) + " cells where the first row has " +
                                   std::to_string(out.front().size()));
    }
    return out;
}

// Sets the level's rows, cols and cells, which ReadElements and the later checks depend on, so it
// has to run before them.
void ReadLayout(const json& doc, Level& level) {
    if (!doc.contains("layout")) throw Fault("layout", "is missing");
    const auto rows = Rows(doc, "layout");
    level.rows = static_cast<int>(rows.size());
    level.cols = static_cast<int>(rows.front().size());
    // Each cell starts as an existing cell with a random candy and no ice; the loop changes only
    // what a token says differently.
    level.cells.assign(static_cast<std::size_t>(level.rows * level.cols), CellSpec{});
    int cellsThatExist = 0;
    for (int r = 0; r < level.rows; ++r)
        for (int c = 0; c < level.cols; ++c) {
            const std::string& token = rows[r][c];
            CellSpec& cell = level.cells[static_cast<std::size_t>(r * level.cols + c)];
            // Rows are counted from 0 like a JSON index, but cells from 1, since a cell is a word
            // in a text: the third token of the first row is "layout[0] cell 3".
            const std::string field = "layout[" + std::to_string(r) + "] cell " + std::to_string(c + 1);
            if (token == "#") {
                cell.exists = false;
                continue;
            }
            ++cellsThatExist;
            // A dot keeps the default, a random candy, but still counts towards the minimum number
            // of cells.
            if (token == ".") continue;
            const auto piece = PieceFromToken(token);
            // Armed pieces and "k" are refused here even when PieceFromToken can read them, so a
            // level cannot start with them.
            if (!piece || piece->armed || token == "k")
                throw Fault(field,
                            "\"" + token +
                                "\" is not a cell (. # R O Y G B P, a colour with - | + for special candies, * X "
                                "S K c a)");
            // Must be cleared along with setting the piece, because the piece of a random cell is
            // ignored.
            cell.random = false;
            cell.piece = *piece;
        }
    if (cellsThatExist < 9) throw Fault("layout", "needs at least 9 cells that are not holes");
}

// Lays ice under cells that ReadLayout has already made. The section is optional; without it each
// cell keeps 0 layers.
void ReadElements(const json& doc, Level& level) {
    if (!doc.contains("elements")) return;
    const auto rows = Rows(doc, "elements");
    // Comparing the first row's width is enough, as Rows has made sure that the others are equally
    // long.
    if (static_cast<int>(rows.size()) != level.rows || static_cast<int>(rows.front().size()) != level.cols)
        throw Fault("elements", "must have the layout's shape (" + std::to_string(level.rows) + " rows of " +
                                    std::to_string(level.cols) + " cells)");
    for (int r = 0; r < level.rows; ++r)
        for (int c = 0; c < level.cols; ++c) {
            const std::string& token = rows[r][c];
            const std::string field = "elements[" + std::to_string(r) + "] cell " + std::to_string(c + 1);
            CellSpec& cell = level.cells[static_cast<std::size_t>(r * level.cols + c)];
            // A dot is accepted only over an existing cell. Over a hole it falls through to the
            // hole fault below, so holes have to be repeated as "#".
            if (token == "." && cell.exists) continue;
            if (token == "#") {
                if (cell.exists) throw Fault(field, "\"#\" marks a hole where the layout has a cell");
                continue;
            }
            if (token != "i" && token != "I" && token != ".")
                throw Fault(field, "\"" + token + "\" is not an element (. i I, # over a hole)");
            if (!cell.exists) throw Fault(field, "ice cannot lie on a hole");
            // A random cell passes because it will be filled with a candy. A fixed piece has to be
            // a candy itself, so ice under a block, for instance, is refused.
            if (!cell.random && !cell.piece.IsCandy()) throw Fault(field, "ice can only lie under a candy");
            // Only "i" and "I" get this far: a dot has either continued or raised a fault above.
            cell.ice = token == "i" ? 1 : 2;
        }
}

// Collects the colours in file order and without repeats. The checks on placed candies and on
// candy goals search this list, so it has to be filled before them.
void ReadColors(const json& doc, Level& level) {
    if (!doc.contains("colors")) throw Fault("colors", "is missing");
    const json& list = doc.at("colors");
    if (!list.is_array() || list.size() < 3 || list.size() > kColorCount)
        throw Fault("colors", "must list 3 to 6 candy colours");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string field = "colors[" + std::to_string(i) + "]";
        if (!list[i].is_string()) throw Fault(field, "must be a colour name, not " + Quote(list[i]));
        const auto color = ColorFromName(list[i].get<std::string>());
        if (!color)
            throw Fault(field, Quote(list[i]) + " is not a candy colour (Red, Orange, Yellow, Green, Blue, Purple)");
        if (std::find(level.colors.begin(), level.colors.end(), *color) != level.colors.end())
            throw Fault(field, Quote(list[i]) + " is listed twice");
        level.colors.push_back(*color);
    }
}

void ReadLimit(const json& doc, Level& level) {
    const bool moves = doc.contains("moves"), time = doc.contains("time");
    // Equal flags mean both or neither. With both present the fault points at "time", with neither
    // at "moves".
    if (moves == time) throw Fault(moves ? "time" : "moves", "a level has either \"moves\" or \"time\", exactly one");
    if (moves) {
        // Only the field of the chosen limit is set; the other one stays 0.
        level.limit = LimitType::Moves;
        level.moves = WholeNumber(doc, "moves", "moves", 1, 99);
    } else {
        level.limit = LimitType::Time;
        level.seconds = WholeNumber(doc, "time", "time", 10, 600);
    }
}

// Reads the three thresholds in strictly rising order, which StarsFor relies on when it tests from
// the highest down.
void ReadStars(const json& doc, Level& level) {
    if (!doc.contains("stars")) throw Fault("stars", "is missing");
    const json& list = doc.at("stars");
    if (!list.is_array() || list.size() != 3) throw Fault("stars", "must list the scores of one, two and three stars");
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string field = "stars[" + std::to_string(i) + "]";
        // WholeNumber looks a value up by key, so the array element is wrapped in a small object.
        // The field passed along still names the real place, such as "stars[1]".
        json holder = {{"v", list[i]}};
        level.stars[i] = WholeNumber(holder, "v", field, 1, 10'000'000);
        if (i > 0 && level.stars[i] <= level.stars[i - 1]) throw Fault(field, "must be more than the score before it");
    }
}

// Reads one goal in a fixed order: the type, then the keys that type allows, then the item it asks
// for, then the amount. Unknown keys are checked before missing ones, so a misspelt "colr" is
// reported as such and not as a missing "color".
Goal ReadGoal(const json& g, const std::string& where) {
    if (!g.is_object()) throw Fault(where, "must be an object with a \"type\"");
    if (!g.contains("type")) throw Fault(where + ".type", "is missing");
    Goal goal;
    goal.type = Named<GoalType>(g, "type", where + ".type", GoalTypeFromName, "a goal",
                                "ReachScore, CollectCandy, CollectElement, CollectSpecialBlock, CollectCollectable, "
                                "DestroyAllChocolate");
    // Called before a key is read, so its absence becomes a Fault with the full path instead of
    // the JSON library's own exception.
    auto need = [&](const char* key) {
        if (!g.contains(key)) throw Fault(where + "." + key, "is missing");
    };
    // Scores run into the millions, whereas counts of items stop at 999.
    const int maxAmount = goal.type == GoalType::ReachScore ? 10'000'000 : 999;
    switch (goal.type) {
        case GoalType::ReachScore: OnlyKeys(g, where, {"type", "amount"}); break;
        case GoalType::CollectCandy:
            OnlyKeys(g, where, {"type", "amount", "color"});
            need("color");
            goal.color = Named<CandyColor>(g, "color", where + ".color", ColorFromName, "a candy colour",
                                           "Red, Orange, Yellow, Green, Blue, Purple");
            break;
        case GoalType::CollectElement:
            OnlyKeys(g, where, {"type", "amount", "element"});
            need("element");
            goal.element = Named<ElementType>(g, "element", where + ".element", ElementFromName, "an element", "Ice");
            break;
        case GoalType::CollectSpecialBlock:
            OnlyKeys(g, where, {"type", "amount", "block"});
            need("block");
            goal.block = Named<SpecialBlockType>(g, "block", where + ".block", SpecialBlockFromName, "a special block",
                                                 "Stone, Crate");
            break;
        case GoalType::CollectCollectable:
            OnlyKeys(g, where, {"type", "amount", "collectable"});
            need("collectable");
            goal.collectable = Named<CollectableType>(g, "collectable", where + ".collectable", CollectableFromName,
                                                      "a collectable", "Cherry, Acorn");
            break;
        // Returns before the amount is read, and OnlyKeys refuses one in the file. The amount
        // stays 0, and Goal::Target answers 1 for this type.
        case GoalType::DestroyAllChocolate: OnlyKeys(g, where, {"type"}); return goal;
    }
    need("amount");
    goal.amount = WholeNumber(g, "amount", where + ".amount", 1, maxAmount);
    return goal;
}

void ReadGoals(const json& doc, Level& level) {
    if (!doc.contains("goals")) throw Fault("goals", "is missing");
    const json& list = doc.at("goals");
    if (!list.is_array() || list.empty() || list.size() > 4) throw Fault("goals", "must list 1 to 4 goals");
    // The key is the type and the item name, not the amount. Two CollectCandy goals for Red clash
    // even with amounts 10 and 20, while Red and Blue may stand together. Score goals have an
    // empty name, so there can be only one.
    std::set<std::pair<int, std::string>> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = "goals[" + std::to_string(i) + "]";
        Goal goal = ReadGoal(list[i], where);
        if (!seen.insert({static_cast<int>(goal.type), goal.TargetName()}).second)
            throw Fault(where, "asks for the same as an earlier goal");
        level.goals.push_back(goal);
    }
}

// Each key is a booster name and its value a count from 0 to 9. Boosters that are not listed keep
// 0.
void ReadBoosters(const json& doc, Level& level) {
    if (!doc.contains("boosters")) return;
    const json& b = doc.at("boosters");
    if (!b.is_object()) throw Fault("boosters", "must be an object of booster counts");
    for (const auto& [key, value] : b.items()) {
        const auto booster = BoosterFromName(key);
        if (!booster) throw Fault("boosters." + key, "is not a booster (Hammer, Bomb, Switch, ExtraMoves)");
        json holder = {{"v", value}};
        level.boosters[static_cast<std::size_t>(*booster)] = WholeNumber(holder, "v", "boosters." + key, 0, 9);
    }
}

// Reads which collectables drop in. The section is optional, but an entry must give its three
// fields; none has a default in the file.
void ReadCollectables(const json& doc, Level& level) {
    if (!doc.contains("collectables")) return;
    const json& list = doc.at("collectables");
    if (!list.is_array() || list.size() > kCollectableCount)
        throw Fault("collectables", "must list at most one entry per collectable kind");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = "collectables[" + std::to_string(i) + "]";
        const json& e = list[i];
        if (!e.is_object()) throw Fault(where, "must be an object with \"kind\", \"onBoard\" and \"total\"");
        OnlyKeys(e, where, {"kind", "onBoard", "total"});
        for (const char* key : {"kind", "onBoard", "total"})
            if (!e.contains(key)) throw Fault(where + "." + key, "is missing");
        CollectableSpawn spawn;
        spawn.kind =
            Named<CollectableType>(e, "kind", where + ".kind", CollectableFromName, "a collectable", "Cherry, Acorn");
        spawn.onBoard = WholeNumber(e, "onBoard", where + ".onBoard", 1, 3);
        spawn.total = WholeNumber(e, "total", where + ".total", 1, 30);
        // One entry per kind is allowed, which lets CheckGoalsAgainstBoard treat the matching
        // entry's total as the figure for that kind.
        for (const CollectableSpawn& other : level.collectables)
            if (other.kind == spawn.kind) throw Fault(where + ".kind", "is listed twice");
        level.collectables.push_back(spawn);
    }
}

// Goals must be reachable with what the board holds.
void CheckGoalsAgainstBoard(Level& level) {
    // Sums what pred returns over the cells that are not holes. A yes-or-no test therefore counts
    // cells, while a number such as the ice adds up layers.
    auto count = [&](auto&& pred) {
        int n = 0;
        for (const CellSpec& c : level.cells)
            if (c.exists) n += pred(c);
        return n;
    };
    for (std::size_t i = 0; i < level.goals.size(); ++i) {
        const Goal& goal = level.goals[i];
        const std::string where = "goals[" + std::to_string(i) + "]";
        switch (goal.type) {
            case GoalType::ReachScore: break;
            case GoalType::CollectCandy:
                if (std::find(level.colors.begin(), level.colors.end(), goal.color) == level.colors.end())
                    throw Fault(where + ".color",
                                "\"" + std::string(ColorName(goal.color)) + "\" is not one of the level's colours");
                break;
            case GoalType::CollectElement: {
                // Layers count, not cells: three cells of "i" and two of "I" give 3 + 4 = 7,
                // enough for a goal of 7.
                const int layers = count([](const CellSpec& c) { return c.ice; });
                if (layers < goal.amount)
                    throw Fault(where + ".amount", "asks for " + std::to_string(goal.amount) + " but the board has " +
                                                       std::to_string(layers) + " ice");
                break;
            }
            case GoalType::CollectSpecialBlock: {
                // Random cells are left out because their piece field is only a default and says
                // nothing about what will lie there.
                const int blocks = count([&](const CellSpec& c) {
                    return !c.random && c.piece.kind == PieceKind::Block && c.piece.block == goal.block;
                });
                if (blocks < goal.amount)
                    throw Fault(where + ".amount", "asks for " + std::to_string(goal.amount) + " but the board has " +
                                                       std::to_string(blocks));
                break;
            }
            case GoalType::CollectCollectable: {
                int available = count([&](const CellSpec& c) {
                    return !c.random && c.piece.kind == PieceKind::Collectable &&
                           c.piece.collectable == goal.collectable;
                });
                // The total already includes the pieces the layout places, so the larger number
                // counts and not the sum: 2 placed with a total of 5 give 5, and 2 placed with a
                // total of 1 give 2.
                for (const CollectableSpawn& s : level.collectables)
                    if (s.kind == goal.collectable) available = std::max(available, s.total);
                if (available < goal.amount)
                    throw Fault(where + ".amount", "asks for " + std::to_string(goal.amount) + " but only " +
                                                       std::to_string(available) + " ever come onto the board");
                break;
            }
            case GoalType::DestroyAllChocolate:
                // Only chocolate placed by the layout counts. Without any, the goal would have
                // nothing to destroy.
                if (count([](const CellSpec& c) { return !c.random && c.piece.kind == PieceKind::Chocolate; }) == 0)
                    throw Fault(where, "the board has no chocolate to destroy");
                break;
        }
    }
}

// Builds the level section by section and throws at the first fault, so an author sees one error
// at a time. The order matters: the layout gives the shape for the elements, and the checks at the
// end compare cells, colours, goals and collectables with each other.
Level Read(const json& doc) {
    if (!doc.is_object()) throw Fault("(file)", "must be a JSON object");
    OnlyKeys(doc, "",
             {"name", "comment", "layout", "elements", "colors", "moves", "time", "stars", "goals", "boosters",
              "collectables", "bonusCandies", "chocolateSpreads"});
    Level level;
    if (doc.contains("name")) {
        level.name = Text(doc, "name", "name");
        if (level.name.size() > 60) throw Fault("name", "is longer than 60 characters");
    }
    // Only checked to be a text; the value is dropped and does not reach the Level.
    if (doc.contains("comment")) Text(doc, "comment", "comment");
    ReadLayout(doc, level);
    ReadElements(doc, level);
    ReadColors(doc, level);
    ReadLimit(doc, level);
    ReadStars(doc, level);
    ReadGoals(doc, level);
    ReadBoosters(doc, level);
    ReadCollectables(doc, level);
    if (doc.contains("bonusCandies")) level.bonusCandies = Flag(doc, "bonusCandies", "bonusCandies");
    if (doc.contains("chocolateSpreads")) level.chocolateSpreads = Flag(doc, "chocolateSpreads", "chocolateSpreads");
    // Needs both the layout and the colours, so it cannot be part of ReadLayout, which runs before
    // the colours are known. Random cells are skipped, since their candies are drawn from the
    // level's colours.
    for (const CellSpec& c : level.cells)
        if (c.exists && !c.random && c.piece.IsCandy() &&
            std::find(level.colors.begin(), level.colors.end(), c.piece.color) == level.colors.end())
            throw Fault("layout", "places a " + std::string(ColorName(c.piece.color)) +
                                      " candy, which is not one of the level's colours");
    // Has to come last, as it reads the cells, the colours, the goals and the collectables.
    CheckGoalsAgainstBoard(level);
    return level;
}
}  // namespace

std::vector<std::string> Level::TargetNames() const {
    std::vector<std::string> out;
    for (const Goal& g : goals)
        if (std::string name = g.TargetName(); !name.empty()) out.push_back(name);
    return out;
}

// Tests from the highest threshold down, which is right only while the thresholds rise. With stars
// of 100, 200 and 300, a score of 250 gives 2 and exactly 300 gives 3.
int Level::StarsFor(int score) const {
    if (score >= stars[2]) return 3;
    if (score >= stars[1]) return 2;
    if (score >= stars[0]) return 1;
    return 0;
}

// Either the level or the error is set on return. The two cheap checks on the raw text come first,
// so an oversized or deeply nested text does not reach the JSON parser.
LevelParse ParseLevel(std::string_view text, const std::string& nameForErrors) {
    LevelParse out;
    if (text.size() > kMaxLevelBytes) {
        out.error = nameForErrors + ": (file): is larger than " + std::to_string(kMaxLevelBytes / 1024) + " KiB";
        return out;
    }
    // The limit is passed in as well, so that counting stops early; a result of 9 already means
    // too deep.
    if (NestingDepth(text, kMaxLevelDepth) > kMaxLevelDepth) {
        out.error = nameForErrors + ": (file): is nested deeper than " + std::to_string(kMaxLevelDepth) + " levels";
        return out;
    }
    JsonParseOutcome parsed = ParseJsonText(text, nameForErrors);
    if (!parsed.value) {
        // This error is passed on as it is; the file name was handed to ParseJsonText and is not
        // added again here.
        out.error = parsed.error;
        return out;
    }
    try {
        // The level is assigned only once Read returns, so a fault halfway through leaves it empty
        // rather than half filled.
        out.level = Read(*parsed.value);
    } catch (const Fault& f) {
        // Fault must be caught before std::exception, its base class, or this handler would never
        // run.
        out.error = nameForErrors + ": " + f.what();
    } catch (const std::exception& e) {  // a value of an unexpected type deep inside
        out.error = nameForErrors + ": " + e.what();
    }
    return out;
}

// The number is used as it is, without leading zeros: 7 gives "match3/levels/7.json".
std::string LevelPath(int number) { return "match3/levels/" + std::to_string(number) + ".json"; }

// Reads the text through Assets and uses the asset path as the name in errors. A file that cannot
// be read is reported in the same form as a parse fault, so callers handle one kind of result.
LevelParse LoadLevel(int number) {
    const std::string path = LevelPath(number);
    const auto text = Assets::ReadText(path);
    if (!text) return {std::nullopt, path + ": (file): cannot be read"};
    return ParseLevel(*text, path);
}

}  // namespace engine::match3
