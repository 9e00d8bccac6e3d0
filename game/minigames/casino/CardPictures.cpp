// The card faces and the back, drawn as SVG: a white card with rounded corners, the rank and a
// small suit in two opposite corners, the pips of a number card in their usual places (those in
// the lower half turned), a framed crowned letter on a picture card and one large pip on an ace.
#include <array>
#include <cctype>
#include <sstream>

#include "game/minigames/casino/CasinoSvg.h"

namespace game::casino {
namespace {
// The name is both the first half of a picture name and the key PipPath picks a shape by, so a
// renamed suit has to change in both places.
struct Suit {
    const char* name;
    const char* colour;
    const char* tint;  // the picture cards' frame
};
constexpr std::array<Suit, 4> kSuits = {{{"clubs", "#263238", "#E3ECEF"},
                                         {"diamonds", "#D32F2F", "#FCE4E4"},
                                         {"hearts", "#D32F2F", "#FCE4E4"},
                                         {"spades", "#263238", "#E3ECEF"}}};
// The order carries meaning: CardSvg takes position + 2 as the card's number, so "10" at 8 is 10,
// "jack" at 9 is 11 and "ace" at 12 is 14. The last letters matter too, since Card::PointOf reads
// a card's value from them.
constexpr std::array<const char*, 13> kRanks = {"2", "3",  "4",    "5",     "6",    "7",  "8",
                                                "9", "10", "jack", "queen", "king", "ace"};

// Each suit's shape in a box from -1 to 1, point or stem downwards.
std::string PipPath(const std::string& suit) {
    // The shapes carry no fill of their own and take the colour of the group they are placed in,
    // so a caller has to wrap them in one with a fill.
    if (suit == "diamonds") return "<path d='M0,-1 L0.72,0 L0,1 L-0.72,0 Z'/>";
    if (suit == "hearts")
        return "<path d='M0,0.95 C-0.35,0.62 -1,0.2 -1,-0.35 C-1,-0.78 -0.66,-1 -0.48,-1 C-0.24,-1 -0.06,-0.86 0,-0.58 "
               "C0.06,-0.86 0.24,-1 0.48,-1 C0.66,-1 1,-0.78 1,-0.35 C1,0.2 0.35,0.62 0,0.95 Z'/>";
    if (suit == "spades")
        return "<path d='M0,-1 C-0.32,-0.58 -1,-0.22 -1,0.26 C-1,0.62 -0.7,0.82 -0.42,0.82 C-0.24,0.82 -0.12,0.74 "
               "-0.06,0.64 "
               "L-0.26,1 L0.26,1 L0.06,0.64 C0.12,0.74 0.24,0.82 0.42,0.82 C0.7,0.82 1,0.62 1,0.26 C1,-0.22 0.32,-0.58 "
               "0,-1 Z'/>";
    // Clubs, and also the fallback for a name that matched nothing above: three leaves, a small
    // disc closing the gap between them, and the stem.
    return "<circle cx='0' cy='-0.48' r='0.42'/><circle cx='-0.5' cy='0.14' r='0.42'/>"
           "<circle cx='0.5' cy='0.14' r='0.42'/><circle cx='0' cy='0.04' r='0.26'/>"
           "<path d='M-0.08,0.1 L-0.3,1 L0.3,1 L0.08,0.1 Z'/>";
}

// SVG applies the transforms from right to left: the shape is turned about its own middle, scaled,
// then moved to (x, y). The shape is 2 units high, so size is half the drawn height: 8.5 gives a
// pip 17 units tall.
std::string Pip(const std::string& suit, double x, double y, double size, bool turned) {
    std::ostringstream s;
    s << "<g transform='translate(" << x << ' ' << y << ") scale(" << size << ")" << (turned ? " rotate(180)" : "")
      << "'>" << PipPath(suit) << "</g>";
    return s.str();
}

// Where the pips of a number card stand (x, y; the lower half is drawn turned).
std::vector<std::pair<double, double>> PipPlaces(int n) {
    // Three columns and three main rows, evenly spaced around the card's middle at (50, 70).
    constexpr double L = 31, C = 50, R = 69, T = 30, B = 110, M = 70;
    // The rows that split the 80 units from T to B into thirds, 30 + 26.7 and 30 + 53.3, for the
    // four-high columns of nine and ten.
    constexpr double Q1 = 56.7, Q3 = 83.3;
    switch (n) {
        case 2: return {{C, T}, {C, B}};
        case 3: return {{C, T}, {C, M}, {C, B}};
        case 4: return {{L, T}, {R, T}, {L, B}, {R, B}};
        case 5: return {{L, T}, {R, T}, {C, M}, {L, B}, {R, B}};
        case 6: return {{L, T}, {R, T}, {L, M}, {R, M}, {L, B}, {R, B}};
        // The seventh pip stands only in the upper half, midway between the rows at 30 and 70;
        // eight adds its mirror image at 90.
        case 7: return {{L, T}, {R, T}, {C, 50}, {L, M}, {R, M}, {L, B}, {R, B}};
        case 8: return {{L, T}, {R, T}, {C, 50}, {L, M}, {R, M}, {C, 90}, {L, B}, {R, B}};
        case 9: return {{L, T}, {R, T}, {L, Q1}, {R, Q1}, {C, M}, {L, Q3}, {R, Q3}, {L, B}, {R, B}};
        // Ten, and any other number that gets here; CardSvg calls this for 2 to 10 only. The
        // middle pips at 43 and 97 mirror each other about 70.
        default: return {{L, T}, {R, T}, {C, 43}, {L, Q1}, {R, Q1}, {L, Q3}, {R, Q3}, {C, 97}, {L, B}, {R, B}};
    }
}

// The corner mark for the top left: label above, small pip below, both centred on x = 11. Only
// "10" has two characters; it gets a smaller font and tighter spacing to fit the same width.
std::string Index(const Suit& suit, const std::string& label) {
    std::ostringstream s;
    s << "<g fill='" << suit.colour << "'>"
      << "<text x='11' y='23' font-family='DejaVu Sans' font-weight='bold' font-size='" << (label.size() > 1 ? 15 : 18)
      << "' text-anchor='middle'" << (label.size() > 1 ? " letter-spacing='-1'" : "") << ">" << label << "</text>"
      << Pip(suit.name, 11, 33, 5, false) << "</g>";
    return s.str();
}

// A picture card: a tinted frame, a crown (or a cap for the jack), the letter and two pips.
std::string PictureCard(const Suit& suit, const std::string& rank) {
    // Anything but jack and queen comes out as a king, here and in the headgear below, so the
    // caller must pass one of the three ranks.
    const std::string letter = rank == "jack" ? "J" : rank == "queen" ? "Q" : "K";
    std::ostringstream s;
    s << "<rect x='22' y='16' width='56' height='108' rx='5' fill='" << suit.tint << "' stroke='" << suit.colour
      << "' stroke-width='1.5'/>";
    s << "<rect x='25' y='19' width='50' height='102' rx='4' fill='none' stroke='#C9A227' stroke-width='1'/>";
    if (rank == "king")
        s << "<path d='M34,52 L36,36 L43,45 L50,32 L57,45 L64,36 L66,52 Z' fill='#F2C230' stroke='#A67C00' "
             "stroke-width='1.2'/><circle cx='50' cy='31' r='2.5' fill='#D32F2F'/>";
    else if (rank == "queen")
        s << "<path d='M37,52 L38,40 L44,46 L50,36 L56,46 L62,40 L63,52 Z' fill='#F2C230' stroke='#A67C00' "
             "stroke-width='1.2'/><circle cx='50' cy='35' r='2.2' fill='#1E88E5'/>"
             "<circle cx='38' cy='39' r='1.6' fill='#F2C230'/><circle cx='62' cy='39' r='1.6' fill='#F2C230'/>";
    else
        s << "<path d='M36,52 C36,40 64,40 64,52 Z' fill='" << suit.colour
          << "'/><path d='M58,44 C66,36 72,40 70,30' fill='none' stroke='#C9A227' stroke-width='2'/>";
    s << "<text x='50' y='92' font-family='DejaVu Serif' font-weight='bold' font-size='38' text-anchor='middle' fill='"
      << suit.colour << "'>" << letter << "</text>";
    s << "<g fill='" << suit.colour << "'>" << Pip(suit.name, 34, 108, 5, true) << Pip(suit.name, 66, 108, 5, true)
      << "</g>";
    return s.str();
}
}  // namespace

// The 52 faces from "clubs_2" to "spades_ace", suit by suit, without "back". The list is built on
// the first call and lives until the program ends, so the reference may be kept.
const std::vector<std::string>& CardPictureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Suit& suit : kSuits)
            for (const char* rank : kRanks) out.push_back(std::string(suit.name) + "_" + rank);
        return out;
    }();
    return names;
}

// Returns the whole SVG document for a face or for "back", or nullopt when the name has no
// underscore or its suit or rank is unknown. A face is found by matching the two halves of the
// name against kSuits and kRanks, then drawn as the blank card, its indices and the middle.
std::optional<std::string> CardSvg(const std::string& name) {
    std::ostringstream s;
    s << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 140' width='100' height='140'>";
    if (name == "back") {
        s << "<defs><pattern id='lattice' width='10' height='10' patternUnits='userSpaceOnUse'>"
             "<path d='M0,5 L5,0 L10,5 L5,10 Z' fill='none' stroke='#E8C46A' stroke-width='0.9' opacity='0.55'/>"
             "</pattern></defs>"
             "<rect x='1' y='1' width='98' height='138' rx='9' fill='#FFFFFF' stroke='#B8B0A4' stroke-width='1.2'/>"
             "<rect x='6' y='6' width='88' height='128' rx='6' fill='#8E1B2B'/>"
             "<rect x='6' y='6' width='88' height='128' rx='6' fill='url(#lattice)'/>"
             "<rect x='11' y='11' width='78' height='118' rx='4' fill='none' stroke='#E8C46A' stroke-width='1.5'/>"
             "<circle cx='50' cy='70' r='17' fill='#8E1B2B' stroke='#E8C46A' stroke-width='2'/>"
             "<path d='M50,58 L61,68 L58,68 L58,80 L42,80 L42,68 L39,68 Z' fill='#E8C46A'/>"
             "<rect x='47' y='72' width='6' height='8' fill='#8E1B2B'/>";
        s << "</svg>";
        return s.str();
    }
    const std::size_t cut = name.find('_');
    if (cut == std::string::npos) return std::nullopt;
    const std::string suitName = name.substr(0, cut), rank = name.substr(cut + 1);
    const Suit* suit = nullptr;
    for (const Suit& candidate : kSuits)
        if (suitName == candidate.name) suit = &candidate;
    // Zero stands for no match, which works because the lowest real number is 2.
    int number = 0;
    for (std::size_t i = 0; i < kRanks.size(); ++i)
        if (rank == kRanks[i]) number = static_cast<int>(i) + 2;
    if (!suit || number == 0) return std::nullopt;

    // Above ten the label is the rank's first letter in upper case: "queen" gives "Q". The rank
    // has matched kRanks by now, so it is not empty.
    const std::string label =
        number <= 10 ? std::to_string(number) : std::string(1, static_cast<char>(std::toupper(rank[0])));
    s << "<rect x='1' y='1' width='98' height='138' rx='9' fill='#FFFFFF' stroke='#B8B0A4' stroke-width='1.2'/>";
    // The second index is the first one turned half round the card's middle: the label at (11, 23)
    // lands upside down at (89, 117).
    s << Index(*suit, label) << "<g transform='rotate(180 50 70)'>" << Index(*suit, label) << "</g>";
    if (number <= 10) {
        s << "<g fill='" << suit->colour << "'>";
        // The limit lies just below the middle row, so pips at 70 stay upright and those from 83.3
        // down are turned.
        for (const auto& [x, y] : PipPlaces(number)) s << Pip(suit->name, x, y, 8.5, y > 70.5);
        s << "</g>";
    } else if (number == 14) {
        // The ace: a pip 42 units high, inside a dashed ring 60 across.
        s << "<g fill='" << suit->colour << "'>" << Pip(suit->name, 50, 70, 21, false) << "</g>";
        s << "<circle cx='50' cy='70' r='30' fill='none' stroke='#C9A227' stroke-width='1' stroke-dasharray='3 3'/>";
    } else {
        s << PictureCard(*suit, rank);
    }
    s << "</svg>";
    return s.str();
}

}  // namespace game::casino
