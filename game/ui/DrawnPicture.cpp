#include "game/ui/DrawnPicture.h"

#include <map>

#include "engine/core/ClassSlot.h"
#include "engine/render/Svg.h"

namespace game::ui {

std::shared_ptr<engine::Sprite> DrawnPicture(const std::string& name, const std::string& svg, int width, int height) {
    static std::map<std::string, std::shared_ptr<engine::Sprite>> drawn;
    static const bool resets = (engine::OnWorldTeardown([] { drawn.clear(); }), true);
    (void)resets;
    // The name alone is the key: other SVG text or another size under a used name returns the
    // first sprite.
    auto& sprite = drawn[name];
    if (sprite) return sprite;
    if (auto bitmap = engine::Svg::Rasterize(svg, width, height, 1.0f, name)) {
        sprite = engine::Sprite::FromPixels(name, bitmap->width, bitmap->height, std::move(bitmap->pixels));
        if (sprite) engine::Svg::RememberSource(sprite, svg);
    }
    if (!sprite) sprite = engine::Sprite::Named(name, width, height);
    return sprite;
}

}  // namespace game::ui
