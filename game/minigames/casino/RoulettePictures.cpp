// The roulette table's pictures, drawn as SVG: chips in their value's colour with edge stripes and
// the value in the middle, the ring round the chosen chip, the diamonds of the red and black bets,
// the double-zero wheel (wooden bowl, ball track, numbered ring, pockets with silver frets, a
// turret at the hub) with the pockets where the spinner's physics puts them, and the ball.
#include <cmath>
#include <numbers>
#include <sstream>

#include "game/minigames/casino/CasinoSvg.h"
#include "game/minigames/casino/RouletteRules.h"

namespace game::casino {
namespace {
// The colours of one chip: body fills the outer disc, inner the disc in the middle, and text the
// digits.
struct ChipLook {
    int value;
    const char* body;
    const char* inner;
    const char* text;
};
// There is a row for each value in RouletteMiniGameManager::chipsValue. A value without a row gets
// no picture from ChipSvg, so a new chip needs an entry here as well.
constexpr ChipLook kChips[] = {
    {1, "#ECEFF1", "#FFFFFF", "#37474F"},   {5, "#E53935", "#EF5350", "#FFFFFF"},
    {10, "#1E88E5", "#42A5F5", "#FFFFFF"},  {25, "#43A047", "#66BB6A", "#FFFFFF"},
    {50, "#FB8C00", "#FFA726", "#FFFFFF"},  {100, "#263238", "#455A64", "#FFFFFF"},
    {250, "#8E24AA", "#AB47BC", "#FFFFFF"}, {500, "#F9A825", "#FDD835", "#4E342E"},
};

// A point on the wheel picture: radius r at angle a (degrees, counter-clockwise from the right,
// as the physics measures it), in picture pixels (y down).
struct Xy {
    double x, y;
};
// The centre is (300, 300), the middle of the 600 by 600 view box. Subtracting the sine turns the
// upward physics angle into a downward y: radius 100 at 90 degrees gives (300, 200), straight
// above the hub.
Xy PointAt(double r, double a) {
    const double rad = a * std::numbers::pi / 180.0;
    return {300 + r * std::cos(rad), 300 - r * std::sin(rad)};
}
// Writes the point as "x,y" for path data. Fixed notation with two decimals keeps exponents out of
// the path.
std::string At(double r, double a) {
    const Xy p = PointAt(r, a);
    std::ostringstream s;
    s.precision(2);
    s << std::fixed << p.x << ',' << p.y;
    return s.str();
}

// Traces a ring sector: out along one side, clockwise round the outer arc, in along the other side
// and back round the inner arc. The sweep flags (1, then 0) rely on from being the larger angle,
// and the large-arc flag of 0 on a span below 180 degrees.
std::string Wedge(double inner, double outer, double from, double to, const char* fill) {
    std::ostringstream s;
    s << "<path d='M" << At(inner, from) << " L" << At(outer, from) << " A" << outer << ',' << outer << " 0 0 1 "
      << At(outer, to) << " L" << At(inner, to) << " A" << inner << ',' << inner << " 0 0 0 " << At(inner, from)
      << " Z' fill='" << fill << "'/>";
    return s.str();
}

// Whatever is in neither colour table comes out green, which here means 0 and 37 (the double
// zero). The dark shade is for the inner half of a pocket.
const char* PocketColour(int pocket, bool dark) {
    if (roulette::IsRed(pocket)) return dark ? "#8E1C1C" : "#C62828";
    if (roulette::IsBlack(pocket)) return dark ? "#111111" : "#212121";
    return dark ? "#1B5E20" : "#2E7D32";
}
}  // namespace

std::optional<std::string> ChipSvg(int value) {
    const ChipLook* look = nullptr;
    for (const ChipLook& c : kChips)
        if (c.value == value) look = &c;
    if (!look) return std::nullopt;
    std::ostringstream s;
    s << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 64 64' width='64' height='64'>";
    s << "<circle cx='32' cy='34' r='29' fill='#000000' opacity='0.25'/>";
    s << "<circle cx='32' cy='32' r='29' fill='" << look->body << "' stroke='#00000040' stroke-width='1'/>";
    // One stripe at the top edge is repeated every 60 degrees about the chip's centre. It spans y
    // 3 to 13 and the inner disc starts at 32 - 19 = 13, so the two just meet.
    for (int i = 0; i < 6; ++i)
        s << "<rect x='28' y='3' width='8' height='10' rx='1.5' fill='#FFFFFF' opacity='0.92' transform='rotate("
          << i * 60 << " 32 32)'/>";
    s << "<circle cx='32' cy='32' r='19' fill='" << look->inner
      << "' stroke='#FFFFFF' stroke-width='1.8' stroke-dasharray='3 2.2'/>";
    const std::string text = std::to_string(value);
    // Values of three digits, such as 250, get a smaller font to fit the inner disc, and a higher
    // baseline so that the shorter digits still look centred.
    s << "<text x='32' y='" << (text.size() > 2 ? 37.5 : 39)
      << "' font-family='DejaVu Sans' font-weight='bold' font-size='" << (text.size() > 2 ? 15 : 19)
      << "' text-anchor='middle' fill='" << look->text << "'>" << text << "</text>";
    s << "</svg>";
    return s.str();
}

std::string WheelSvg() {
    const auto& order = roulette::WheelOrder();
    const double step = 360.0 / roulette::kPocketCount;
    std::ostringstream s;
    s << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 600 600' width='600' height='600'><defs>"
         "<radialGradient id='bowl' cx='50%' cy='50%' r='50%'><stop offset='0.82' stop-color='#6D4422'/>"
         "<stop offset='0.93' stop-color='#8B5A2B'/><stop offset='1' stop-color='#4A2C14'/></radialGradient>"
         "<radialGradient id='track' cx='50%' cy='45%' r='55%'><stop offset='0.6' stop-color='#C08A4E'/>"
         "<stop offset='1' stop-color='#8A5A2C'/></radialGradient>"
         "<radialGradient id='cone' cx='45%' cy='40%' r='60%'><stop offset='0' stop-color='#D9A35F'/>"
         "<stop offset='1' stop-color='#7A4A22'/></radialGradient>"
         "<radialGradient id='knob' cx='40%' cy='35%' r='60%'><stop offset='0' stop-color='#FFF6C8'/>"
         "<stop offset='1' stop-color='#B8860B'/></radialGradient></defs>";
    s << "<circle cx='300' cy='300' r='300' fill='url(#bowl)'/>";
    s << "<circle cx='300' cy='300' r='288' fill='url(#track)'/>";
    s << "<circle cx='300' cy='300' r='288' fill='none' stroke='#3E2410' stroke-width='3'/>";
    s << "<circle cx='300' cy='300' r='207' fill='#3E2410'/>";
    // Place i lies i steps of 360/38 (about 9.47) degrees clockwise from the top: i = 0 is pocket
    // 0 at 90 degrees, i = 1 is pocket 28 at about 80.53. BuildTable places the pocket triggers by
    // the same formula, so the two must change together or the ball will seem to stop in the wrong
    // pocket.
    for (int i = 0; i < roulette::kPocketCount; ++i) {
        const int pocket = order[static_cast<std::size_t>(i)];
        const double centre = 90.0 - i * step;
        s << Wedge(160, 204, centre + step / 2, centre - step / 2, PocketColour(pocket, false));
        s << Wedge(116, 160, centre + step / 2, centre - step / 2, PocketColour(pocket, true));
        // The number reads outwards from the hub.
        const Xy label = PointAt(182, centre);
        // Fixed notation with two decimals stays set on this stream, and the peg coordinates in
        // the next loop are written with it too. The rotation 90 - centre equals i * step, so the
        // 0 stands upright and the double zero at i = 19 is turned by 180 degrees.
        s.precision(2);
        s << std::fixed << "<text x='0' y='0' transform='translate(" << label.x << ' ' << label.y << ") rotate("
          << 90 - centre
          << ")' font-family='DejaVu Sans' font-weight='bold' font-size='17' fill='#FFFFFF' text-anchor='middle' "
             "dy='6'>"
          << roulette::CellName(pocket) << "</text>";
    }
    // A second pass, so that no wedge is painted over a fret. The edge half a step after place i
    // is also where BuildTable puts its fret body, at the same radius of 124 as the peg; the last
    // edge, i = 37, closes the circle between the last pocket and 0.
    for (int i = 0; i < roulette::kPocketCount; ++i) {
        const double edge = 90.0 - (i + 0.5) * step;
        s << "<path d='M" << At(116, edge) << " L" << At(206, edge)
          << "' stroke='#E0E0E0' stroke-width='2.2' stroke-linecap='round'/>";
        const Xy peg = PointAt(124, edge);
        s << "<circle cx='" << peg.x << "' cy='" << peg.y << "' r='2.6' fill='#F5F5F5'/>";
    }
    s << "<circle cx='300' cy='300' r='160' fill='none' stroke='#E0C070' stroke-width='1.5'/>";
    // Drawn after the frets, so the cone covers their rounded inner ends, which reach a little
    // inside radius 116.
    s << "<circle cx='300' cy='300' r='116' fill='url(#cone)' stroke='#E0C070' stroke-width='2'/>";
    s << "<circle cx='300' cy='300' r='70' fill='none' stroke='#5A3418' stroke-width='1.5' opacity='0.6'/>";
    // The gradient is set on the group but scales to the box of each shape that inherits it, so
    // the cross and each knob get a highlight of their own.
    s << "<g fill='url(#knob)' stroke='#8B6508' stroke-width='1.5'>"
         "<path d='M300,228 L308,290 L372,300 L308,310 L300,372 L292,310 L228,300 L292,290 Z'/>"
         "<circle cx='300' cy='228' r='7'/><circle cx='372' cy='300' r='7'/><circle cx='300' cy='372' r='7'/>"
         "<circle cx='228' cy='300' r='7'/><circle cx='300' cy='300' r='16'/></g>";
    s << "</svg>";
    return s.str();
}

// The spinner panel moves this picture without turning it, so the highlight stays at the upper
// left and the shadow below while the ball runs.
std::string BallSvg() {
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 32 32' width='32' height='32'><defs>"
           "<radialGradient id='b' cx='38%' cy='32%' r='70%'><stop offset='0' stop-color='#FFFFFF'/>"
           "<stop offset='0.6' stop-color='#ECEFF1'/><stop offset='1' stop-color='#90A4AE'/></radialGradient></defs>"
           "<circle cx='16' cy='17.5' r='14' fill='#000000' opacity='0.3'/>"
           "<circle cx='16' cy='16' r='14' fill='url(#b)'/></svg>";
}

// Only "red" and "black" have a mark; another name gives nothing. The fills are the same as the
// light shades in PocketColour.
std::optional<std::string> MarkSvg(const std::string& colour) {
    const char* fill = colour == "red" ? "#C62828" : colour == "black" ? "#212121" : nullptr;
    if (!fill) return std::nullopt;
    return std::string(
               "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 96 36' width='96' height='36'>"
               "<path d='M48,3 L90,18 L48,33 L6,18 Z' fill='") +
           fill + "' stroke='#F5F0E1' stroke-width='2.5' stroke-linejoin='round'/></svg>";
}

// Shares the 64 by 64 view box of ChipSvg and has no fill, so the chip shows through. The gold
// band covers radius 28 to 32 and so lies over the chip's rim at 29.
std::string RingSvg() {
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 64 64' width='64' height='64'>"
           "<circle cx='32' cy='32' r='30' fill='none' stroke='#FFD54F' stroke-width='4'/>"
           "<circle cx='32' cy='32' r='26.5' fill='none' stroke='#FFFFFF' stroke-width='1.5' opacity='0.8'/></svg>";
}

}  // namespace game::casino
