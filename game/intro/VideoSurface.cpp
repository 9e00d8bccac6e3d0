/*
 * Copies a video player's newest picture into the sprite of the Image beside it, comparing texture
 * versions to skip frames already copied.
 */
#include "game/intro/VideoSurface.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void VideoSurface::LateUpdate() { Refresh(); }

void VideoSurface::Refresh() {
    engine::VideoPlayer* p = player.Get();
    auto* image = GetComponent<engine::Image>();
    if (!p || !image || p->textureVersion() == shownVersion_) return;
    const engine::RgbaImage& frame = p->texture();
    // Returns before the version is recorded, so an empty frame is tried again on the next call.
    if (frame.width() <= 0 || frame.height() <= 0) return;
    shownVersion_ = p->textureVersion();
    // A new sprite is made only for a missing one or a changed size; otherwise the pixels are
    // rewritten in place.
    if (!image->sprite || image->sprite->width != frame.width() || image->sprite->height != frame.height())
        image->sprite = engine::Sprite::FromPixels("VideoFrame", frame.width(), frame.height(), frame.pixels());
    else image->sprite->SetPixels(frame.width(), frame.height(), frame.pixels());
}

}  // namespace game
