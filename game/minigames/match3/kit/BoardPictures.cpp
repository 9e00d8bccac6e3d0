/*
 * Chooses the sprite for a board piece through a set of replaceable loader functions. Of maps a
 * piece's kind to one loader and passes on the colour or type it needs; Plain fills the loaders
 * with ones that build a resource path from the kind's name. Single loaders can be swapped after
 * Plain, and Of works on unchanged.
 */
#include "game/minigames/match3/kit/BoardPictures.h"

#include "engine/core/Resources.h"

namespace game::match3kit {
namespace {
using namespace engine::match3;

SpritePtr Load(const std::string& path) { return engine::Resources::LoadAsset<engine::Sprite>(path); }
}  // namespace

// An unset loader gives a null picture instead of a call on an empty std::function, which would
// throw.
SpritePtr BoardPictures::Of(const Piece& p) const {
    switch (p.kind) {
        case PieceKind::None: return nullptr;
        case PieceKind::Candy: return candy ? candy(p.color) : nullptr;
        case PieceKind::StripedHorizontal:
        // Both striped kinds share one loader; the kind itself is turned into the direction name.
        case PieceKind::StripedVertical: return striped ? striped(p.color, StripeDirectionName(p.kind)) : nullptr;
        case PieceKind::Wrapped: return wrapped ? wrapped(p.color) : nullptr;
        case PieceKind::ColorBomb: return colorBomb ? colorBomb() : nullptr;
        case PieceKind::Chocolate: return chocolate ? chocolate() : nullptr;
        case PieceKind::Collectable: return collectable ? collectable(p.collectable) : nullptr;
        case PieceKind::Block: return block ? block(p.block) : nullptr;
    }
    return nullptr;
}

BoardPictures BoardPictures::Plain() {
    BoardPictures p;
    p.candy = [](CandyColor c) {
        const std::string n(ColorName(c));
        // A colour named "Red" gives "GameItems/Red/RedItem"; the striped and wrapped loaders add
        // their suffix to that same path.
        return Load("GameItems/" + n + "/" + n + "Item");
    };
    p.striped = [](CandyColor c, std::string_view direction) {
        const std::string n(ColorName(c));
        return Load("GameItems/" + n + "/" + n + "Item" + std::string(direction));
    };
    p.wrapped = [](CandyColor c) {
        const std::string n(ColorName(c));
        return Load("GameItems/" + n + "/" + n + "ItemWrapped");
    };
    p.colorBomb = [] { return Load("GameItems/ColorBomb"); };
    p.chocolate = [] { return Load("GameItems/SpecialBlocks/Chocolate"); };
    p.element = [](ElementType e) { return Load("GameItems/Elements/" + std::string(ElementName(e))); };
    p.block = [](SpecialBlockType b) { return Load("GameItems/SpecialBlocks/" + std::string(SpecialBlockName(b))); };
    p.collectable = [](CollectableType c) { return Load("GameItems/Collectables/" + std::string(CollectableName(c))); };
    return p;
}

}  // namespace game::match3kit
