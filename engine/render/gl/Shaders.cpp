/*
 * Holds the GLSL text the renderer compiles, in vertex and fragment pairs that must agree on the
 * names passed between them. No string carries a #version line, so whoever compiles one has to put
 * that in front, followed by the defines that pick a surface variant. The surface pair multiplies
 * material colour, tint and un-premultiplied texel into a base colour; lit variants square it to
 * linear, light it, compress it and take the root again. Alpha is multiplied in last, after
 * adjustment and lighting, since both expect straight colour. Surface and sprite shaders therefore
 * both output premultiplied colour, which suits blending with GL_ONE and GL_ONE_MINUS_SRC_ALPHA.
 */
#include "engine/render/gl/Shaders.h"

namespace engine::gl {

// The surface shader comes in variants chosen per material: LIT (sun, ambient, highlight),
// ADJUST (the colour adjustment), SHADOW (reads the shadow map), TEXTURED (samples _MainTex).
// Software GL runs both sides of a branch, so features are compiled in or out, not switched.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;  // merged batches' member colours; white otherwise
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uTexST;
uniform vec3 uCameraPos;
out vec3 vNormal;
out vec2 vUv;
out vec3 vView;  // toward the eye, not normalised
out vec4 vTint;
#ifdef SHADOW
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec4 vShadow;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vView = uCameraPos - world.xyz;
    vNormal = n;
    vTint = aColor;
    vec2 uv = aUv * uTexST.xy + uTexST.zw;
    vUv = vec2(uv.x, 1.0 - uv.y);  // pictures are stored top row first
#ifdef SHADOW
    vShadow = uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
#endif
    gl_Position = uViewProj * world;
}
)";

// rgb2hsv / hsv2rgb / adjust follow ColorAdjust.cpp step for step.
const char* const kSurfaceFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec3 vView;
in vec4 vTint;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec4 uAdjust;       // hue degrees, saturation, brightness, contrast
uniform vec3 uLightDir;     // the way the light travels
uniform vec3 uLightColor;   // linear, intensity applied
uniform vec3 uAmbientSky;   // linear
uniform vec3 uAmbientGround;
uniform float uGloss;
#ifdef SHADOW
in vec4 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;
#endif
out vec4 fragColor;

#ifdef ADJUST
vec3 rgb2hsv(vec3 c) {
    float mx = max(c.r, max(c.g, c.b));
    float mn = min(c.r, min(c.g, c.b));
    float d = mx - mn;
    float h = 0.0;
    if (d > 1e-6) {
        if (mx == c.r) h = (c.g - c.b) / d;
        else if (mx == c.g) h = 2.0 + (c.b - c.r) / d;
        else h = 4.0 + (c.r - c.g) / d;
        h /= 6.0;
        if (h < 0.0) h += 1.0;
    }
    float s = mx > 1e-6 ? d / mx : 0.0;
    return vec3(h, s, mx);
}
float hsvChannel(vec3 hsv, float n) {
    float k = mod(n + hsv.x * 6.0, 6.0);
    return hsv.z - hsv.z * hsv.y * clamp(min(k, 4.0 - k), 0.0, 1.0);
}
vec3 hsv2rgb(vec3 hsv) {
    hsv.x = hsv.x - floor(hsv.x);
    return vec3(hsvChannel(hsv, 5.0), hsvChannel(hsv, 3.0), hsvChannel(hsv, 1.0));
}
vec3 adjust(vec3 rgb, vec4 a) {
    vec3 hsv = rgb2hsv(clamp(rgb, 0.0, 1.0));
    hsv.x += a.x / 360.0;
    hsv.y = clamp(hsv.y * a.y, 0.0, 1.0);
    hsv.z = max(hsv.z * a.z, 0.0);
    vec3 c = hsv2rgb(hsv);
    c = (c - 0.5) * a.w + 0.5;
    return clamp(c, 0.0, 1.0);
}
#endif

#ifdef SHADOW
float shadowVisibility(vec3 n, vec3 l) {
    vec3 p = vShadow.xyz / vShadow.w;
    float bias = uShadowTexel * 0.5 * (1.0 + 2.0 * (1.0 - max(dot(n, l), 0.0)));
    float z = min(p.z - bias, 1.0);  // beyond the map's far plane: lit
    // One bilinear comparison (four depth tests, filtered): a soft edge a texel wide, which at
    // the map's size is a few screen pixels. The map's border compares as lit, so what lies
    // outside it is not shadowed.
    return texture(uShadowMap, vec3(p.xy, z));
}
#endif

// Gamma 2 instead of 2.2: nearly the same picture for a fraction of the cost on software GL.
vec3 toLinear(vec3 c) { return c * c; }
vec3 toDisplay(vec3 c) { return sqrt(max(c, vec3(0.0))); }

void main() {
#ifdef TEXTURED
    vec4 t = texture(uTexture, vUv);
    vec3 texColor = t.a > 0.0 ? t.rgb / t.a : vec3(0.0);  // textures are premultiplied
    float alpha = t.a * uColor.a * vTint.a;
    vec3 base = uColor.rgb * vTint.rgb * texColor;
#else
    float alpha = uColor.a * vTint.a;
    vec3 base = uColor.rgb * vTint.rgb;
#endif
#ifdef ADJUST
    base = adjust(base, uAdjust);
#endif
#ifndef LIT
    fragColor = vec4(base * alpha, alpha);
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -uLightDir;
    float ndl = dot(n, l);
    // Wrapped diffuse: the terminator is soft and the shaded side is not flat.
    float diffuse = clamp((ndl + 0.1) / 1.1, 0.0, 1.0);
#ifdef SHADOW
    float visible = mix(1.0 - uShadowStrength, 1.0, shadowVisibility(n, l));
#else
    float visible = 1.0;
#endif
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 h = normalize(l + normalize(vView));
    // A cheap highlight: x^k as (x^2)^(k/2) squared twice keeps it to a few multiplies.
    float s = max(dot(n, h), 0.0);
    s *= s; s *= s; s *= s; s *= s;
    float spec = mix(s, s * s * s, uGloss) * uGloss * 0.6 * step(0.0, ndl);
    vec3 albedo = toLinear(base);
    vec3 lit = albedo * (uLightColor * diffuse * visible + ambient) + uLightColor * spec * visible + toLinear(uEmission);
    // A gentle shoulder keeps bright surfaces from clipping to flat white.
    lit = lit / (1.0 + 0.18 * lit) * 1.18;
    fragColor = vec4(toDisplay(lit) * alpha, alpha);
#endif
}
)";

// Position sits at location 0 as in the surface shader, so a mesh's vertex array built for drawing
// also works here and its other attributes are ignored. The matrix order takes a vertex from model
// to world to the light's clip space.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightViewProj;
uniform mat4 uModel;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0); }
)";

// Empty on purpose: the depth test hardware writes the fragment's depth by itself, and with no
// colour output the pass needs no colour attachment.
const char* const kDepthFragment = R"(
void main() {}
)";

// Locations 1 and 2 hold uv and colour here, not normal and uv as in the surface shader, so a
// mesh's vertex array cannot be used with it. Vertex colours arrive with straight alpha and are
// premultiplied before interpolation: (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5). The uv passes
// through unflipped, so v = 0 reads the first stored row of the picture.
const char* const kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Both factors are premultiplied, so a plain product stays premultiplied: a half-transparent red
// texel (0.5, 0, 0, 0.5) under half-transparent white (0.5, 0.5, 0.5, 0.5) gives (0.25, 0, 0,
// 0.25). A straight-alpha texture would come out too bright at its soft edges.
const char* const kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// The edge filter: one full-screen triangle over the drawn scene. Where the four diagonal
// neighbours say a pixel sits on a contrasty edge, it is blended with samples taken along the
// edge (the classic fast approximate anti-aliasing in its small form: nine reads a pixel, no
// search), which costs a fraction of what 4x multisampling does on a software rasteriser.
const char* const kEdgeVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// dir runs along the edge. With dark left (0) and bright right (1) neighbours it is (0, -2);
// reduce is 0.0625, so the scale is 16 and -32 clamps to -8 texels. The pair in a then reads about
// 1.3 texels either side and b adds taps at 4. If b's brightness leaves the range of the five
// nearby samples, the far taps have hit something else and a is used. In flat areas dir is zero
// and the pixel keeps its colour; reduce's floor of 1/128 prevents division by zero on black.
// uTexel must be one over the scene size.
const char* const kEdgeFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 m = texture(uScene, vUv).rgb;
    float lNW = Luma(textureOffset(uScene, vUv, ivec2(-1, 1)).rgb);
    float lNE = Luma(textureOffset(uScene, vUv, ivec2(1, 1)).rgb);
    float lSW = Luma(textureOffset(uScene, vUv, ivec2(-1, -1)).rgb);
    float lSE = Luma(textureOffset(uScene, vUv, ivec2(1, -1)).rgb);
    float lM = Luma(m);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * (0.25 / 8.0), 1.0 / 128.0);
    float rcpMin = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * rcpMin, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uScene, vUv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uScene, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uScene, vUv - dir * 0.5).rgb + texture(uScene, vUv + dir * 0.5).rgb);
    float lB = Luma(b);
    fragColor = vec4((lB < lMin || lB > lMax) ? a : b, 1.0);
}
)";

}  // namespace engine::gl
