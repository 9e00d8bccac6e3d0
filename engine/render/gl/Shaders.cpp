#include "engine/render/gl/Shaders.h"

namespace engine::gl {

const char* const kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
uniform vec4 uTexST;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
out vec4 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vWorld = world.xyz;
    vNormal = n;
    vec2 uv = aUv * uTexST.xy + uTexST.zw;
    vUv = vec2(uv.x, 1.0 - uv.y);  // pictures are stored top row first
    vShadow = uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
    gl_Position = uViewProj * world;
}
)";

// rgb2hsv / hsv2rgb / adjust follow ColorAdjust.cpp step for step.
const char* const kSurfaceFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
in vec4 vShadow;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec4 uAdjust;      // hue degrees, saturation, brightness, contrast
uniform int uAdjustOn;
uniform int uLit;
uniform vec3 uLightDir;     // the way the light travels
uniform vec3 uLightColor;   // linear, intensity applied
uniform vec3 uAmbientSky;   // linear
uniform vec3 uAmbientGround;
uniform float uGloss;
uniform vec3 uCameraPos;
uniform int uShadowOn;
uniform float uShadowStrength;
uniform float uShadowTexel;
out vec4 fragColor;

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
float shadowVisibility(vec3 n, vec3 l) {
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = uShadowTexel * 0.5 * (1.0 + 2.0 * (1.0 - max(dot(n, l), 0.0)));
    float z = p.z - bias;
    float o = uShadowTexel * 1.25;
    float v = texture(uShadowMap, vec3(p.xy, z)) * 2.0;
    v += texture(uShadowMap, vec3(p.xy + vec2(-o, -o), z));
    v += texture(uShadowMap, vec3(p.xy + vec2(o, -o), z));
    v += texture(uShadowMap, vec3(p.xy + vec2(-o, o), z));
    v += texture(uShadowMap, vec3(p.xy + vec2(o, o), z));
    return v / 6.0;
}
vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 toDisplay(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }
void main() {
    vec4 t = texture(uTexture, vUv);
    vec3 texColor = t.a > 0.0 ? t.rgb / t.a : vec3(0.0);  // textures are premultiplied
    float alpha = t.a * uColor.a;
    vec3 base = uColor.rgb * texColor;
    if (uAdjustOn != 0) base = adjust(base, uAdjust);
    if (uLit == 0) {
        fragColor = vec4(base * alpha, alpha);
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -uLightDir;
    float ndl = dot(n, l);
    // Wrapped diffuse: the terminator is soft and the shaded side is not flat.
    float diffuse = clamp((ndl + 0.1) / 1.1, 0.0, 1.0);
    float visible = 1.0;
    if (uShadowOn != 0) visible = mix(1.0 - uShadowStrength, 1.0, shadowVisibility(n, l));
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 h = normalize(l + v);
    float spec = pow(max(dot(n, h), 0.0), mix(8.0, 80.0, uGloss)) * uGloss * 0.6 * step(0.0, ndl);
    vec3 albedo = toLinear(base);
    vec3 lit = albedo * (uLightColor * diffuse * visible + ambient) + uLightColor * spec * visible + toLinear(uEmission);
    // A gentle shoulder keeps bright surfaces from clipping to flat white.
    lit = lit / (1.0 + 0.18 * lit) * 1.18;
    vec3 display = toDisplay(lit);
    fragColor = vec4(display * alpha, alpha);
}
)";

const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightViewProj;
uniform mat4 uModel;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0); }
)";

const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

const char* const kSpriteVertex = R"(#version 330 core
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

const char* const kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace engine::gl
