// The slot machine's pictures, drawn as SVG: the eight reel symbols on a 100 x 100 square
// (cherries, a lemon, a plum, a bell, a four-leaf clover, a BAR plate, a red seven and a blue
// diamond, each with a soft shadow so it stands out on the white reel), the dark bands that round
// a reel window off, and the lever with its red knob.
#include <map>

#include "game/minigames/casino/CasinoSvg.h"

namespace game::casino {
namespace {
// Opening tag shared by the reel symbols, left open for SymbolSvg to close. The square is 100
// units high, the same step the reel code uses between neighbouring symbols, so a new picture
// should keep to coordinates from 0 to 100.
constexpr const char* kHead = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100' width='100' height='100'>";
// Covers 20 to 80 across and 85 to 95 down. SVG paints in document order, so this has to come
// before the body: the seven and the diamond reach down to 88 and must cover the shadow, not lie
// under it.
constexpr const char* kShadow = "<ellipse cx='50' cy='90' rx='30' ry='5' fill='#000000' opacity='0.12'/>";

// Holds only the inner shapes of each symbol, without an svg element, so an entry is not a
// complete picture by itself. The map is built on the first call and lives until the program ends,
// which keeps the returned reference valid.
const std::map<std::string, std::string>& Bodies() {
    // Within an entry, later shapes cover earlier ones. The cherry's stems come first for that
    // reason: one ends at 34,64, inside the fruit centred on 32,68 with radius 17, so its end is
    // hidden. Neighbouring string pieces are joined with nothing between them, so a piece that
    // breaks off between two attributes must end with a space.
    static const std::map<std::string, std::string> bodies = {
        {"cherry",
         "<path d='M34,64 C38,40 48,26 64,16' fill='none' stroke='#5D8C2A' stroke-width='4' stroke-linecap='round'/>"
         "<path d='M68,62 C66,42 64,28 64,16' fill='none' stroke='#5D8C2A' stroke-width='4' stroke-linecap='round'/>"
         "<path d='M64,16 C72,8 86,10 88,18 C80,24 70,24 64,16 Z' fill='#66BB3A' stroke='#3E7A1E' stroke-width='1.5'/>"
         "<circle cx='32' cy='68' r='17' fill='#D81B1B' stroke='#8E0C0C' stroke-width='2'/>"
         "<circle cx='68' cy='66' r='17' fill='#E53935' stroke='#8E0C0C' stroke-width='2'/>"
         "<ellipse cx='26' cy='62' rx='5' ry='3.5' fill='#FFFFFF' opacity='0.7'/>"
         "<ellipse cx='62' cy='60' rx='5' ry='3.5' fill='#FFFFFF' opacity='0.7'/>"},
        {"lemon",
         "<path d='M12,52 C14,30 36,20 54,22 C74,24 88,38 90,50 C88,66 70,80 50,80 C30,80 12,70 12,52 Z' "
         "fill='#FDD835' "
         "stroke='#C8A200' stroke-width='2.5'/>"
         "<path d='M8,52 L14,49 L14,56 Z' fill='#C8A200'/><path d='M94,49 L88,46 L88,54 Z' fill='#C8A200'/>"
         "<ellipse cx='38' cy='38' rx='12' ry='5' fill='#FFFDE7' opacity='0.8' transform='rotate(-18 38 38)'/>"},
        {"plum",
         "<path d='M50,24 C54,16 60,12 66,10' fill='none' stroke='#6D4C41' stroke-width='4' stroke-linecap='round'/>"
         "<path d='M54,20 C62,10 78,12 80,20 C70,26 60,26 54,20 Z' fill='#66BB3A' stroke='#3E7A1E' stroke-width='1.5'/>"
         "<circle cx='50' cy='56' r='30' fill='#7B1FA2' stroke='#4A0E63' stroke-width='2.5'/>"
         "<path d='M50,28 C44,42 44,70 50,84' fill='none' stroke='#4A0E63' stroke-width='2' opacity='0.6'/>"
         "<ellipse cx='38' cy='44' rx='7' ry='10' fill='#CE93D8' opacity='0.6'/>"},
        {"bell",
         "<path d='M50,14 C32,14 26,30 26,46 C26,60 20,66 14,72 L86,72 C80,66 74,60 74,46 C74,30 68,14 50,14 Z' "
         "fill='#FBC02D' stroke='#B8860B' stroke-width='2.5'/>"
         "<rect x='12' y='70' width='76' height='8' rx='4' fill='#F9A825' stroke='#B8860B' stroke-width='2'/>"
         "<circle cx='50' cy='84' r='7' fill='#FFB300' stroke='#B8860B' stroke-width='2'/>"
         "<circle cx='50' cy='12' r='4' fill='#FFB300' stroke='#B8860B' stroke-width='1.5'/>"
         "<path d='M38,24 C32,34 32,48 33,60' fill='none' stroke='#FFF8C4' stroke-width='5' stroke-linecap='round' "
         "opacity='0.8'/>"},
        {"clover",
         "<path d='M50,54 C56,70 58,80 66,90' fill='none' stroke='#2E7D32' stroke-width='5' stroke-linecap='round'/>"
         "<g fill='#43A047' stroke='#1B5E20' stroke-width='2'>"
         "<path d='M50,50 C38,46 28,34 36,24 C42,18 50,24 50,30 C50,24 58,18 64,24 C72,34 62,46 50,50 Z'/>"
         "<path d='M50,50 C38,54 28,66 36,76 C42,82 50,76 50,70 C50,76 58,82 64,76 C72,66 62,54 50,50 Z'/>"
         "<path d='M50,50 C46,38 34,28 24,36 C18,42 24,50 30,50 C24,50 18,58 24,64 C34,72 46,62 50,50 Z'/>"
         "<path d='M50,50 C54,38 66,28 76,36 C82,42 76,50 70,50 C76,50 82,58 76,64 C66,72 54,62 50,50 Z'/></g>"
         "<circle cx='50' cy='50' r='4' fill='#A5D6A7'/>"},
        {"bar",
         "<rect x='8' y='30' width='84' height='40' rx='8' fill='#212121' stroke='#F9A825' stroke-width='4'/>"
         "<text x='50' y='61' font-family='DejaVu Sans' font-weight='bold' font-size='28' text-anchor='middle' "
         "fill='#FFFFFF' letter-spacing='2'>BAR</text>"},
        {"seven",
         "<path d='M20,14 L82,14 L82,28 C66,44 56,64 52,88 L32,88 C36,64 46,44 60,30 L20,30 Z' fill='#E53935' "
         "stroke='#7F0000' stroke-width='3.5' stroke-linejoin='round'/>"
         "<path d='M26,19 L76,19' stroke='#FF8A80' stroke-width='3' stroke-linecap='round'/>"},
        {"diamond",
         "<path d='M26,18 L74,18 L92,40 L50,88 L8,40 Z' fill='#29B6F6' stroke='#01579B' stroke-width='2.5' "
         "stroke-linejoin='round'/>"
         "<path d='M8,40 L92,40 M26,18 L38,40 L50,18 L62,40 L74,18 M38,40 L50,88 L62,40' fill='none' stroke='#01579B' "
         "stroke-width='1.8'/>"
         "<path d='M26,18 L38,40 L8,40 Z' fill='#B3E5FC' opacity='0.8'/><path d='M50,18 L62,40 L38,40 Z' "
         "fill='#E1F5FE' opacity='0.7'/>"},
    };
    return bodies;
}
}  // namespace

// Gives the names in a fixed order, cherry at index 0 and diamond at index 7. The order cannot be
// taken from Bodies, whose map sorts by key and would begin with bar. Each name here needs an
// entry of the same spelling there, or SymbolSvg returns nothing for it.
const std::vector<std::string>& SymbolNames() {
    static const std::vector<std::string> names = {"cherry", "lemon", "plum",  "bell",
                                                   "clover", "bar",   "seven", "diamond"};
    return names;
}

// Joins opening tag, shadow, body and closing tag into a complete document, built anew on each
// call. The name must match exactly: "bell" is found, "Bell" gives nullopt.
std::optional<std::string> SymbolSvg(const std::string& name) {
    const auto it = Bodies().find(name);
    if (it == Bodies().end()) return std::nullopt;
    // The first part is made a std::string because two plain character pointers cannot be added
    // with +.
    return std::string(kHead) + kShadow + it->second + "</svg>";
}

// Black fades from 0.55 opacity at either end to nothing at 22 percent of the height, leaving the
// middle 56 percent clear. Turning off preserveAspectRatio lets the picture stretch to its window:
// at a height of 300, each dark band takes 66 and the clear part 168.
std::string ReelShadeSvg() {
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 100' width='10' height='100' "
           "preserveAspectRatio='none'><defs><linearGradient id='s' x1='0' y1='0' x2='0' y2='1'>"
           "<stop offset='0' stop-color='#000000' stop-opacity='0.55'/>"
           "<stop offset='0.22' stop-color='#000000' stop-opacity='0'/>"
           "<stop offset='0.78' stop-color='#000000' stop-opacity='0'/>"
           "<stop offset='1' stop-color='#000000' stop-opacity='0.55'/></linearGradient></defs>"
           "<rect width='10' height='100' fill='url(#s)'/></svg>";
}

// All parts are centred on x 40 and overlap so that no gap shows. The rod runs from 36 to 204, the
// base starts at 196 and covers its lower end, and the knob reaches down to 60 over its top. The
// rod must therefore be painted before both.
std::string LeverSvg() {
    // The knob's gradient is centred at 38 and 32 percent of its box, roughly 33,22, and the pale
    // ellipse at 31,22 lies over that spot. Moving one means moving the other, or the light seems
    // to come from two sides.
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 80 240' width='80' height='240'><defs>"
           "<linearGradient id='rod' x1='0' x2='1'><stop offset='0' stop-color='#9E9E9E'/>"
           "<stop offset='0.45' stop-color='#FAFAFA'/><stop offset='1' stop-color='#757575'/></linearGradient>"
           "<radialGradient id='knob' cx='38%' cy='32%' r='70%'><stop offset='0' stop-color='#FF8A80'/>"
           "<stop offset='0.55' stop-color='#E53935'/><stop offset='1' stop-color='#8E0000'/></radialGradient>"
           "</defs>"
           "<rect x='33' y='36' width='14' height='168' rx='7' fill='url(#rod)'/>"
           "<rect x='14' y='196' width='52' height='40' rx='12' fill='#6D4C41' stroke='#3E2723' stroke-width='2'/>"
           "<rect x='22' y='204' width='36' height='8' rx='4' fill='#A1887F'/>"
           "<circle cx='40' cy='32' r='28' fill='url(#knob)' stroke='#7F0000' stroke-width='2'/>"
           "<ellipse cx='31' cy='22' rx='9' ry='6' fill='#FFFFFF' opacity='0.55'/></svg>";
}

}  // namespace game::casino
