// Where the board view gets its pictures: one picker per kind of piece and for the ice, so the
// screen that uses the kit decides which picture a kind shows (a job's themed one, say). Plain()
// gives the kit's own pictures under "GameItems/".
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/match3/Types.h"
#include "engine/ui/Sprite.h"

namespace game::match3kit {

using SpritePtr = std::shared_ptr<engine::Sprite>;

struct BoardPictures {
    std::function<SpritePtr(engine::match3::CandyColor)> candy;
    std::function<SpritePtr(engine::match3::CandyColor, std::string_view direction)> striped;
    std::function<SpritePtr(engine::match3::CandyColor)> wrapped;
    std::function<SpritePtr()> colorBomb;
    std::function<SpritePtr()> chocolate;
    std::function<SpritePtr(engine::match3::ElementType)> element;
    std::function<SpritePtr(engine::match3::SpecialBlockType)> block;
    std::function<SpritePtr(engine::match3::CollectableType)> collectable;

    // The picture of a piece (null for none, or when no picker is set).
    SpritePtr Of(const engine::match3::Piece& piece) const;
    static BoardPictures Plain();
};

}  // namespace game::match3kit
