#include "platform/render/shaders.h"

namespace kt::gfx::shaders {

// Lighting and fog per vertex: the software rasteriser is bound by per-pixel work, and
// soft diffuse light interpolates well over the primitives' small faces.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uSunDir;
uniform vec3 uSun;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uEye;
uniform vec4 uFogColor;
uniform vec3 uFog;  // start, end, enabled
out vec2 vUv;
out vec4 vLit;   // colour times light, already faded by fog
out vec3 vFog;   // fog colour times fog amount
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 w = m * vec4(aPos, 1.0);
  vec3 a = m[0].xyz, b = m[1].xyz, c = m[2].xyz;
  // Cofactor matrix: the inverse transpose up to det, cheap enough per vertex.
  mat3 cof = mat3(cross(b, c), cross(c, a), cross(a, b));
  vec3 n = normalize(cof * aNormal * sign(dot(a, cross(b, c))));
  // Wrapped diffuse keeps the shadow side soft rather than black.
  float d = max(dot(n, -uSunDir) * 0.8 + 0.2, 0.0);
  vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
  vec3 v = normalize(uEye - w.xyz);
  float rim = 1.0 - max(dot(n, v), 0.0);
  vec3 lit = iColor.rgb * (ambient + uSun * d) + vec3(rim * rim * rim * 0.15) * iColor.a;
  float f = 0.0;
  if (uFog.z > 0.5) f = clamp((length(w.xyz - uEye) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
  vLit = vec4(lit * (1.0 - f), iColor.a);
  vFog = uFogColor.rgb * f;
  vUv = aUv;
  gl_Position = uViewProj * w;
}
)";

// Compiled with or without TEXTURED (a line of defines goes first).
const char* const kMeshFragment = R"(
in vec2 vUv;
in vec4 vLit;
in vec3 vFog;
uniform sampler2D uTex;
out vec4 frag;
void main() {
#ifdef TEXTURED
  vec4 t = texture(uTex, vUv);
  float a = t.a * vLit.a;
  frag = vec4(t.rgb * vLit.rgb + vFog * a, a);
#else
  frag = vec4(vLit.rgb + vFog * vLit.a, vLit.a);
#endif
}
)";

const char* const kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aEdge;
layout(location = 4) in vec2 aLocal;
layout(location = 5) in vec2 aSize;
layout(location = 6) in vec4 aParams;
layout(location = 7) in vec4 aFill;
uniform mat4 uViewProj;
uniform vec3 uEye;
out vec2 vUv;
out vec4 vColor;
out vec4 vEdge;
out vec2 vLocal;
out float vDist;
flat out vec2 vSize;
flat out vec4 vParams;
flat out vec4 vFill;
void main() {
  vUv = aUv;
  vColor = aColor;
  vEdge = aEdge;
  vLocal = aLocal;
  vSize = aSize;
  vParams = aParams;
  vFill = aFill;
  vDist = length(aPos - uEye);
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Compiled in variants (a line of defines goes first): PLAIN pictures, TEXT coverage
// with an outline colour, SHAPE pictures with rounded corners and fill masks, BLOB soft
// round shadows (arithmetic is cheaper than a filtered texture read), SOLID (with PLAIN or
// SHAPE) plain colour where the texture is plain white, with no texture read; FOG adds
// distance fog (uFog: amount per unit of distance, amount at distance 0), which also serves
// a screen dim folded into what lies under it. Per-pixel work is what the software
// rasteriser pays for.
// params: x corner radius (pixels), y fill kind (0 none, 1 linear, 2 radial), z fill
// amount. fill: linear (axis, from the far end); radial (pivot x, pivot y, start angle,
// signed range).
const char* const kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vEdge;
in vec2 vLocal;
in float vDist;
flat in vec2 vSize;
flat in vec4 vParams;
flat in vec4 vFill;
uniform sampler2D uTex;
uniform vec4 uFogColor;
uniform vec3 uFog;
out vec4 frag;
const float TAU = 6.28318530718;
#ifdef SHAPE
bool insideFill() {
  float amount = vParams.z;
  if (vParams.y < 0.5 || amount >= 1.0) return true;
  if (amount <= 0.0) return false;
  if (vParams.y < 1.5) {
    float t = vFill.x < 0.5 ? vLocal.x : vLocal.y;
    return vFill.y < 0.5 ? t <= amount : t >= 1.0 - amount;
  }
  vec2 d = vLocal - vFill.xy;
  if (dot(d, d) < 1e-12) return true;
  float rel = (atan(d.y, d.x) - vFill.z) * sign(vFill.w);
  rel = mod(rel, TAU);
  return rel <= amount * abs(vFill.w);
}
#endif
void main() {
#ifdef BLOB
  // Close to exp(-4 r^2) of the soft dot picture, and zero at the rim.
  vec2 p = vLocal * 2.0 - 1.0;
  float k = max(1.0 - dot(p, p), 0.0);
  vec4 c = vColor * (k * k * k);
#elif defined(SOLID)
  vec4 c = vColor;
#else
  vec4 t = texture(uTex, vUv);
#ifdef TEXT
  vec4 f = vColor * t.r;
  vec4 c = f + vEdge * t.g * (1.0 - f.a);
#else
  vec4 c = t * vColor;
#endif
#endif
#ifdef SHAPE
  if (!insideFill()) discard;
  float r = vParams.x;
  if (r > 0.0) {
    vec2 p = (vLocal - 0.5) * vSize;
    vec2 q = abs(p) - (vSize * 0.5 - vec2(r));
    float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    c *= clamp(0.5 - dist, 0.0, 1.0);
  }
#endif
#ifdef FOG
  float fa = clamp(vDist * uFog.x + uFog.y, 0.0, 1.0);
  c.rgb = mix(c.rgb, uFogColor.rgb * c.a, fa);
#endif
  frag = c;
}
)";

}  // namespace kt::gfx::shaders
