// One thing the board view draws in board coordinates (rows and columns, fractions allowed) — a
// piece, a flash, a score pop-up — with the tracks that animate its position, size, scale,
// opacity and turn on the view's own clock. Apply() writes the values for the current time into
// the widget, given the size of one cell in canvas units.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game::match3kit {

struct Track {
    enum class What { Position, Scale, Alpha, Turn };
    What what = What::Position;
    glm::vec2 from{0}, to{0};  // scalar tracks use x
    double start = 0;
    double duration = 0;
    engine::Ease ease = engine::Ease::Linear;
};

struct Visual {
    engine::Ref<engine::GameObject> go;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::CanvasGroup> group;  // fades a visual of several parts at once
    glm::vec2 at{0};                         // (row, column) of the centre
    glm::vec2 size{1};                       // in cells
    float scale = 1;
    float alpha = 1;
    float turn = 0;       // degrees
    float baseAlpha = 1;  // the colour's own alpha, times `alpha`
    double dieAt = -1;    // destroyed once the clock passes this (negative: never)
    std::vector<Track> tracks;

    void Animate(Track::What what, glm::vec2 from, glm::vec2 to, double start, double duration,
                 engine::Ease ease = engine::Ease::QuadOut);
    void Animate(Track::What what, float from, float to, double start, double duration,
                 engine::Ease ease = engine::Ease::QuadOut) {
        Animate(what, {from, 0}, {to, 0}, start, duration, ease);
    }
    // Evaluates the tracks at `now` (finished tracks are dropped) and writes the widget.
    void Apply(double now, float cell);
    bool Animating(double now) const;
};

}  // namespace game::match3kit
