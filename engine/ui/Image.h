// A picture or a plain colour in a rect. Simple stretches the sprite (optionally keeping its
// aspect), Sliced keeps the sprite's border at its pixel size and stretches the middle, Filled
// shows only a part: a bar that grows from one edge (Horizontal, Vertical) or a pie that sweeps
// around the centre (Radial360). fillAmount is held within 0..1 on every assignment.
// Hit-testing uses the whole rect, whatever part is filled.
#pragma once
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values per method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { Radial360Bottom = 0, Radial360Right = 1, Radial360Top = 2, Radial360Left = 3 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    UnitInterval fillAmount{1.0f};
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool fillCenter = true;  // Sliced: draw the middle

    // Size the rect to the sprite's pixels.
    void SetNativeSize();
    using Graphic::PopulateMesh;
    void PopulateMesh(UiMesh& mesh, const RectGeometry& geometry, Color color) const override;
    // The part of the local rect the picture occupies (smaller than the rect with preserveAspect).
    Rect DrawingRect() const;
    Rect DrawingRect(const Rect& local) const;
};

}  // namespace engine
