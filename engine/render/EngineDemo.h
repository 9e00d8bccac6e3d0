// The engine showcase: lit shapes of every procedural kind on a floor, materials with hue and
// saturation adjustments, a morphing blob (blend shapes), sparkles (billboards), a camera and the
// sun, and a UI with a panel, a radial fill, rich text in several colours and sizes, and SVG
// icons. Builds into the world's active scene; call after RenderSystem::Install for a picture.
#pragma once

namespace engine {

class World;

void RunEngineDemoScene(World& world);

}  // namespace engine
