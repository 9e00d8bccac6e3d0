/*
 * Turns a picture name into a sprite. CasinoPicture asks the asset store first; on a miss SvgFor
 * picks the drawing, which is rasterized, wrapped in a sprite and registered under the very path
 * that was looked up. A failure on the way returns null and registers nothing, so the next request
 * for that name tries again from the start.
 */
#include "game/minigames/casino/CasinoPictures.h"

#include <charconv>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Svg.h"
#include "game/minigames/casino/CasinoSvg.h"

namespace game::casino {
namespace {
std::optional<std::string> SvgFor(const std::string& name) {
    // Gives what follows the prefix, or nothing when the name does not start with it: for
    // "cards/", "cards/back" gives "back" and "wheel" gives nothing.
    auto rest = [&](const char* prefix) -> std::optional<std::string> {
        const std::string p = prefix;
        if (name.rfind(p, 0) != 0) return std::nullopt;
        return name.substr(p.size());
    };
    if (auto card = rest("cards/")) return CardSvg(*card);
    if (auto symbol = rest("symbols/")) return SymbolSvg(*symbol);
    if (auto mark = rest("marks/")) return MarkSvg(*mark);
    if (auto chip = rest("chips/")) {
        int value = 0;
        auto [end, ec] = std::from_chars(chip->data(), chip->data() + chip->size(), value);
        // The whole remainder has to be a number: "chips/50" gives 50, while "chips/50x" stops
        // early at the x and "chips/" does not parse, so neither has a picture.
        if (ec != std::errc() || end != chip->data() + chip->size()) return std::nullopt;
        return ChipSvg(value);
    }
    if (name == "wheel") return WheelSvg();
    if (name == "ball") return BallSvg();
    if (name == "lever") return LeverSvg();
    if (name == "reelshade") return ReelShadeSvg();
    if (name == "ring") return RingSvg();
    return std::nullopt;
}
}  // namespace

std::shared_ptr<engine::Sprite> CasinoPicture(const std::string& name) {
    const std::string path = "casino/" + name;
    if (auto kept = engine::Resources::LoadAsset<engine::Sprite>(path)) return kept;
    const auto svg = SvgFor(name);
    if (!svg) {
        engine::Log::Error("No casino picture named " + name);
        return nullptr;
    }
    auto bitmap = engine::Svg::Rasterize(*svg, 0, 0, 1.0f, path);
    if (!bitmap) return nullptr;
    const std::size_t slash = name.find_last_of('/');
    // The sprite is named by the part after the last slash, so "cards/clubs_2" becomes "clubs_2"
    // and "wheel" stays as it is; the full path is set separately below.
    auto sprite = engine::Sprite::FromPixels(slash == std::string::npos ? name : name.substr(slash + 1), bitmap->width,
                                             bitmap->height, std::move(bitmap->pixels));
    if (!sprite) return nullptr;
    sprite->path = path;
    engine::Svg::RememberSource(sprite, *svg);
    engine::Resources::RegisterAsset<engine::Sprite>(path, sprite);
    return sprite;
}

}  // namespace game::casino
