// The 3D view. Each frame it reads the world's colliders: the battlefield's solids are drawn as
// their place dresses them (Places.h: a model fitted to the solid, or the box with a textured
// surface), everything else (soldiers, pickups, grenades) as flat-coloured unit meshes. Light is
// linear: a sun with cascaded shadow maps, sky and ground ambient, distance fog, normal-mapped
// surfaces, into an HDR target; then tone mapping and FXAA (or MSAA) onto the window.
//
// Passes, in order: shadows, opaque world, sky, the fight view's (figures, effects, the gun in
// hand: FightView.h), post.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <unordered_map>

#include <png.h>

#include "platform/engine/Collider.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/World.h"
#include "platform/framework/NpcHealth.h"
#include "platform/framework/ViewCamera.h"
#include "platform/window/Assets.h"
#include "platform/window/FightView.h"
#include "platform/window/Gl.h"
#include "platform/window/Lighting.h"
#include "platform/window/Model.h"
#include "platform/window/Parts.h"
#include "platform/window/Places.h"
#include "platform/window/Shapes.h"

namespace ft::window {

// Shader text with no #version line, shared by fragment passes that light with the sun.
// BuildLitProgram puts the version and the pass's defines ahead of it, so SHADOW_TAPS falls back
// to 1 only when the defines leave it out. BindLighting fills the uniforms declared here.
// ToDisplay is repeated inside kSkyVs: change both together, or the fogged ground and the sky's
// horizon no longer meet in the same colour.
const char* const kLightingGlsl = R"(
#ifndef SHADOW_TAPS
#define SHADOW_TAPS 1
#endif
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uEye;
uniform vec3 uViewForward;
uniform int uCascades;
uniform float uCascadeEnd[3];
uniform mat4 uShadowMatrix[3];
uniform sampler2DArrayShadow uShadowMaps;
uniform float uExposure;
uniform vec3 uFlashAt;
uniform vec3 uFlash;
uniform float uFlashReach;  // 1 / its range squared

// Linear light to the screen's colours: exposure, a filmic curve (after Narkowicz's fit of
// ACES: a soft shoulder, little hue shift), then the display's gamma.
vec3 ToDisplay(vec3 x) {
  x *= uExposure;
  x = clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
  return sqrt(x);  // gamma 2: near enough to the display's, and cheap on a software renderer
}

// One cascade's lookup at s (its map's xy and depth). Each lookup is already a 2x2 filtered
// comparison; "high" takes four of them. The count is fixed when the pass is built: a software
// renderer runs both sides of a branch, so a path chosen by a uniform costs every pixel.
float ShadowLookup(vec3 s, float layer) {
#if SHADOW_TAPS == 4
  vec2 texel = 1.0 / vec2(textureSize(uShadowMaps, 0).xy);
  float lit = 0.0;
  lit += texture(uShadowMaps, vec4(s.xy + vec2(-0.75, -0.75) * texel, layer, s.z - 0.0015));
  lit += texture(uShadowMaps, vec4(s.xy + vec2(0.75, -0.75) * texel, layer, s.z - 0.0015));
  lit += texture(uShadowMaps, vec4(s.xy + vec2(-0.75, 0.75) * texel, layer, s.z - 0.0015));
  lit += texture(uShadowMaps, vec4(s.xy + vec2(0.75, 0.75) * texel, layer, s.z - 0.0015));
  return lit * 0.25;
#else
  return texture(uShadowMaps, vec4(s.xy, layer, s.z - 0.0015));
#endif
}

float SunShadow(vec3 wp, vec3 n) {
  // The cascade by view depth, chosen without a loop or an indexed matrix: per pixel, either
  // costs a software renderer far more than a few selects.
  float depth = dot(wp - uEye, uViewForward);
  bool second = uCascades > 1 && depth > uCascadeEnd[0];
  bool third = uCascades > 2 && depth > uCascadeEnd[1];
  float c = third ? 2.0 : second ? 1.0 : 0.0;
  mat4 m = third ? uShadowMatrix[2] : second ? uShadowMatrix[1] : uShadowMatrix[0];
  // Pushed off the surface along its normal, more in the coarser cascades: no acne, little peter-panning.
  vec3 s = (m * vec4(wp + n * (0.04 + 0.05 * c), 1.0)).xyz * 0.5 + 0.5;  // orthographic: w is 1
  float lit = ShadowLookup(s, c);
  bool inside = uCascades > 0 && depth <= uCascadeEnd[max(uCascades - 1, 0)] && s.x >= 0.0 && s.x <= 1.0 &&
                s.y >= 0.0 && s.y <= 1.0 && s.z <= 1.0;
  return inside ? lit : 1.0;
}

// The sun's share given its shadow term (1 lit, 0 shadowed), for a pass that works that out itself.
vec3 ShadeLitWith(vec3 albedo, vec3 n, vec3 wp, float rough, float metal, float shadow) {
  vec3 v = normalize(uEye - wp);
  float ndl = max(dot(n, uSunDir), 0.0);
  float sh = ndl > 0.0 ? shadow : 0.0;
  vec3 amb = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 h = normalize(uSunDir + v);
  float gloss = 1.0 - rough;
  float spec = pow(max(dot(n, h), 0.0), 4.0 + 60.0 * gloss * gloss) * gloss * 0.6;
  vec3 diffuse = albedo * (1.0 - metal * 0.7);
  vec3 specColor = mix(vec3(0.04), albedo, metal);
  vec3 c = diffuse * (amb + uSunColor * ndl * sh) + specColor * spec * uSunColor * sh + albedo * amb * metal * 0.3;
  // The muzzle flash, for a frame or two (uFlash is zero between shots). No branch: the
  // software renderer would pay for both sides of it on every pixel anyway.
  vec3 l = uFlashAt - wp;
  float d2 = dot(l, l);
  float fall = max(1.0 - d2 * uFlashReach, 0.0);
  return c + diffuse * uFlash * (max(dot(n, l), 0.0) * inversesqrt(d2 + 1e-4) * fall);
}

vec3 ShadeLit(vec3 albedo, vec3 n, vec3 wp, float rough, float metal) {
  return ShadeLitWith(albedo, n, wp, rough, metal, SunShadow(wp, n));
}

vec3 ApplyFog(vec3 c, vec3 wp) {
  float d = length(wp - uEye);
  float f = clamp((d - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
  return mix(c, uFogColor, f * f * (3.0 - 2.0 * f));
}
)";

// Joins version line, defines, shared lighting and the pass's own body, in that order: GLSL wants
// #version first, and the defines must come before the lighting text that tests them. So fsBody
// must bring no #version of its own, while vs is handed over untouched and has to be a complete
// shader. On failure the result is 0 with the reason in error, as LitFor expects.
unsigned BuildLitProgram(const char* vs, const char* fsBody, const std::string& defines, std::string& error) {
    const std::string fs = std::string("#version 330 core\n") + defines + kLightingGlsl + fsBody;
    return BuildProgram(vs, fs.c_str(), error);
}

// Uploads one frame's light to a program that must already be in use, since glUniform calls act on
// the current program and not on the one named here. A uniform the program dropped has location
// -1, which GL ignores, so variants that read only part of the set (the far pass with no cascades,
// say) can share this call.
void BindLighting(unsigned program, const FrameLighting& l) {
    auto loc = [&](const char* n) { return glGetUniformLocation(program, n); };
    glUniform3f(loc("uSunDir"), l.sunDir.x, l.sunDir.y, l.sunDir.z);
    glUniform3f(loc("uSunColor"), l.sun.x, l.sun.y, l.sun.z);
    glUniform3f(loc("uSkyAmbient"), l.skyAmbient.x, l.skyAmbient.y, l.skyAmbient.z);
    glUniform3f(loc("uGroundAmbient"), l.groundAmbient.x, l.groundAmbient.y, l.groundAmbient.z);
    glUniform3f(loc("uFogColor"), l.fog.x, l.fog.y, l.fog.z);
    glUniform2f(loc("uFogRange"), l.fogStart, l.fogEnd);
    glUniform3f(loc("uEye"), l.eye.x, l.eye.y, l.eye.z);
    glUniform3f(loc("uViewForward"), l.viewForward.x, l.viewForward.y, l.viewForward.z);
    // With no shadow texture the count goes up as 0, which makes SunShadow's inside test fail and
    // return fully lit.
    glUniform1i(loc("uCascades"), l.shadowMaps ? l.cascades : 0);
    // The shader arrays for the cascade ends and matrices are written with a literal 3, so a
    // change to kMaxCascades has to be made in the GLSL text as well.
    glUniform1fv(loc("uCascadeEnd"), kMaxCascades, l.cascadeEnd);
    for (int i = 0; i < kMaxCascades; ++i) {
        const std::string name = "uShadowMatrix[" + std::to_string(i) + "]";
        glUniformMatrix4fv(loc(name.c_str()), 1, GL_FALSE, l.shadowMatrix[i].m);
    }
    glUniform1i(loc("uShadowMaps"), kShadowTextureUnit);
    glUniform1f(loc("uExposure"), l.exposure);
    glUniform3f(loc("uFlashAt"), l.flashAt.x, l.flashAt.y, l.flashAt.z);
    glUniform3f(loc("uFlash"), l.flash.x, l.flash.y, l.flash.z);
    // The shader multiplies the squared distance by this, so no division is left per pixel. For a
    // range of 10 it is 0.01: at 5 units the fade is 1 - 25 * 0.01 = 0.75, at 10 it reaches 0. A
    // range of zero would divide by zero and sends 0 instead.
    glUniform1f(loc("uFlashReach"), l.flashRange > 0 ? 1.0f / (l.flashRange * l.flashRange) : 0.0f);
    // The shadow maps get a unit of their own, clear of the base and normal textures on units 0
    // and 1. Unit 0 is made active again because later binds in this file count on it.
    glActiveTexture(GL_TEXTURE0 + kShadowTextureUnit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, l.shadowMaps);
    glActiveTexture(GL_TEXTURE0);
}

namespace {

// The world's lit pass, built once per kind of batch (WORLD_UV: the unit box whose faces take
// their texture from the world; otherwise a model's own coordinates) and per shadow setup
// (CASCADES, SHADOW_TAPS). What is flat across a face is worked out per vertex: a box face's
// texture coordinates and tangent frame, and the point's place in each cascade (the cascades
// are orthographic, so they interpolate exactly), which leaves the pixels the lighting alone.
const char* kLitVsBody = R"(
layout(location=0) in vec3 aPos;
layout(location=1) in vec3 aNormal;
layout(location=2) in vec2 aUv;
layout(location=3) in vec4 aTangent;
layout(location=4) in vec4 iM0;
layout(location=5) in vec4 iM1;
layout(location=6) in vec4 iM2;
layout(location=7) in vec4 iM3;
layout(location=8) in vec4 iTint;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uViewForward;
uniform mat4 uShadowMatrix[3];
uniform float uWorldUv;  // the box's texture repeats per metre
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec3 vTangent;
out vec3 vBitangent;
out vec4 vTint;
out vec4 vShadow0;  // xyz: the point in cascade 0's map; w: its view depth
out vec3 vShadow1;
out vec3 vShadow2;
vec3 InCascade(int c, vec3 w, vec3 n) {
  // Pushed off the surface along its normal, more in the coarser cascades: no acne, little peter-panning.
  vec4 p = uShadowMatrix[c] * vec4(w + n * (0.04 + 0.05 * float(c)), 1.0);
  return p.xyz / p.w * 0.5 + 0.5;
}
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 w = m * vec4(aPos, 1.0);
  mat3 nm = mat3(m);
  vWorld = w.xyz;
  // Every instance is a rotation with a scale per axis: dividing each axis by its squared length
  // gives the inverse transpose without inverting a matrix per vertex.
  vec3 n = normalize(mat3(nm[0] / dot(nm[0], nm[0]), nm[1] / dot(nm[1], nm[1]), nm[2] / dot(nm[2], nm[2])) * aNormal);
  vNormal = n;
#ifdef WORLD_UV
  // A box's faces take the texture straight from the world, so it never stretches with the box.
  vec3 an = abs(n);
  if (an.y >= an.x && an.y >= an.z) { vUv = w.xz; vTangent = vec3(1, 0, 0); vBitangent = vec3(0, 0, 1); }
  else if (an.x >= an.z) { vUv = vec2(w.z, w.y); vTangent = vec3(0, 0, 1); vBitangent = vec3(0, 1, 0); }
  else { vUv = w.xy; vTangent = vec3(1, 0, 0); vBitangent = vec3(0, 1, 0); }
  vUv *= uWorldUv;
#else
  vec3 t = nm * aTangent.xyz;
  t = normalize(t - n * dot(n, t));
  vTangent = t;
  vBitangent = cross(n, t) * (aTangent.w < 0.0 ? -1.0 : 1.0);
  vUv = aUv;
#endif
  vTint = iTint;
  vShadow0 = vec4(0.0, 0.0, 0.0, dot(w.xyz - uEye, uViewForward));
#if CASCADES > 0
  vShadow0.xyz = InCascade(0, w.xyz, n);
#endif
#if CASCADES > 1
  vShadow1 = InCascade(1, w.xyz, n);
#else
  vShadow1 = vec3(0.0);
#endif
#if CASCADES > 2
  vShadow2 = InCascade(2, w.xyz, n);
#else
  vShadow2 = vec3(0.0);
#endif
  gl_Position = uViewProj * w;
})";

// Takes the outputs of kLitVsBody, so both are built with the same CASCADES value. ToDisplay runs
// here, as the pixel is written: the target already holds display colours, which is why the view
// can go straight to the window or be blitted without another tone map. uFogScale thins the fog
// before the smooth curve: at full distance a scale of 0.55 gives 0.55 * 0.55 * (3 - 1.1), about
// 0.57 of the fog colour.
const char* kLitFsBody = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec3 vTangent;
in vec3 vBitangent;
in vec4 vTint;
in vec4 vShadow0;
in vec3 vShadow1;
in vec3 vShadow2;
uniform sampler2D uBase;
uniform sampler2D uNormalMap;
uniform vec4 uMatColor;
uniform vec3 uEmissive;
uniform float uRough;
uniform float uMetal;
uniform float uFogScale;
out vec4 oColor;
float WorldShadow() {
#if CASCADES == 0
  return 1.0;
#else
  // The cascade by view depth, chosen without branching; past the last one there is no shadow.
  float depth = vShadow0.w;
  vec3 s = vShadow0.xyz;
  float layer = 0.0;
#if CASCADES > 1
  bool second = depth > uCascadeEnd[0];
  s = second ? vShadow1 : s;
  layer = second ? 1.0 : layer;
#endif
#if CASCADES > 2
  bool third = depth > uCascadeEnd[1];
  s = third ? vShadow2 : s;
  layer = third ? 2.0 : layer;
#endif
  float lit = ShadowLookup(s, layer);
  bool inside = depth <= uCascadeEnd[CASCADES - 1] && s.x >= 0.0 && s.x <= 1.0 && s.y >= 0.0 && s.y <= 1.0 && s.z <= 1.0;
  return inside ? lit : 1.0;
#endif
}
void main() {
  // Normals as modelled: a back face (inside a thin prop, a camera in a wall) is lit as its front.
  vec3 n = normalize(vNormal);
  vec3 tn = texture(uNormalMap, vUv).xyz * 2.0 - 1.0;
  n = normalize(vTangent * tn.x + vBitangent * tn.y + n * max(tn.z, 0.2));
  vec4 base = texture(uBase, vUv) * uMatColor * vTint;
  vec3 c = ShadeLitWith(base.rgb, n, vWorld, uRough, uMetal, WorldShadow()) + uEmissive;
  float d = length(vWorld - uEye);
  float f = clamp((d - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0) * uFogScale;
  oColor = vec4(ToDisplay(mix(c, uFogColor, f * f * (3.0 - 2.0 * f))), 1.0);
})";

// Uses the same attribute locations as the lit vertex shader (0 for position, 4 to 7 for the
// instance matrix), so the same meshes and instance buffers feed both passes. uViewProj holds the
// cascade's matrix here, not the camera's.
const char* kDepthVs = R"(#version 330 core
layout(location=0) in vec3 aPos;
layout(location=4) in vec4 iM0;
layout(location=5) in vec4 iM1;
layout(location=6) in vec4 iM2;
layout(location=7) in vec4 iM3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0)); })";

// Empty on purpose: the shadow target has no colour attachment, and the depth is written without
// any help from the fragment shader.
const char* kDepthFs = R"(#version 330 core
void main() {})";

// Makes its corners from gl_VertexID alone: (-1,-1), (3,-1) and (-1,3). It needs no vertex buffer,
// only a bound vertex array, which is what emptyVao is for. vNdc runs from -1 to 1 over the
// visible part and kPostFs turns it into texture coordinates.
const char* kScreenVs = R"(#version 330 core
out vec2 vNdc;
void main() {
  // One triangle that covers the screen.
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: the sky fills only what the world left
})";

// Builds the grid from gl_VertexID, six vertices to a quad, so the draw call must ask for exactly
// 32 * 24 * 6 of them. Vertex 200, for example, is corner 2 of quad 33, which is column 1 of row
// 1. Below the horizon the colour slides to the fog colour and is fully there at a height of -1/6,
// so the sky meets distant fogged land without a seam.
const char* kSkyVs = R"(#version 330 core
uniform vec3 uForward, uRight, uUp;  // right and up scaled by the half field of view
uniform vec3 uSkyTop, uSkyHorizon, uFog, uSun, uSunDir;
uniform float uExposure;
out vec3 vDir;
out vec3 vSky;
out vec3 vCloud;
vec3 ToDisplay(vec3 x) {
  x *= uExposure;
  x = clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
  return sqrt(x);
}
void main() {
  // A 32 x 24 grid of quads over the screen: the sky's colours are smooth, so they are worked
  // out per vertex and only the clouds are looked up per pixel.
  int quad = gl_VertexID / 6, corner = gl_VertexID % 6;
  int cx = (corner == 1 || corner == 2 || corner == 4) ? 1 : 0;
  int cy = (corner == 2 || corner == 4 || corner == 5) ? 1 : 0;
  vec2 ndc = vec2(float(quad % 32 + cx) / 32.0, float(quad / 32 + cy) / 24.0) * 2.0 - 1.0;
  vec3 d = normalize(uForward + uRight * ndc.x + uUp * ndc.y);
  float h = d.y;
  vec3 c = mix(uSkyHorizon, uSkyTop, pow(clamp(h, 0.0, 1.0), 0.55));
  if (h < 0.0) c = mix(uSkyHorizon, uFog, clamp(-h * 6.0, 0.0, 1.0));
  float s = max(dot(d, uSunDir), 0.0);
  c += uSun * (pow(s, 6.0) * 0.12 + pow(s, 64.0) * 0.25);
  vec3 cloud = mix(uSkyHorizon * 0.85, vec3(0.8), 0.5) + uSun * 0.06 * (0.5 + 0.5 * s);
  vDir = d;
  vSky = ToDisplay(c);
  vCloud = ToDisplay(cloud);
  gl_Position = vec4(ndc, 1.0, 1.0);  // on the far plane: the sky fills only what the world left
})";

// vSky and vCloud arrive as display colours, so nothing is tone mapped here and the sun's disc is
// written as given. Adding 0.12 to the height keeps the cloud coordinates finite at the horizon.
// With uClouds at 0.4, noise under 0.6 leaves clear sky and noise of 0.95 gives full cover. The
// disc's limit of 0.9995 is the cosine of about 1.8 degrees from its centre.
const char* kSkyFs = R"(#version 330 core
in vec3 vDir;
in vec3 vSky;
in vec3 vCloud;
uniform vec3 uSunDir, uSunDisc;
uniform float uClouds;
uniform sampler2D uCloudMap;
out vec4 oColor;
void main() {
  vec3 d = normalize(vDir);
  vec3 c = vSky;
  if (d.y > 0.0) {
    vec2 uv = d.xz / (d.y + 0.12) * 0.25;  // still clouds: a still view stays the same picture
    float n = texture(uCloudMap, uv).r * 0.7 + texture(uCloudMap, uv * 2.7).r * 0.3;
    float cover = smoothstep(1.0 - uClouds, 1.0 - uClouds + 0.35, n) * smoothstep(0.0, 0.2, d.y);
    c = mix(c, vCloud * (1.0 - 0.3 * n), cover * 0.85);
  }
  if (dot(d, uSunDir) > 0.9995) c = uSunDisc;  // the disc
  oColor = vec4(c, 1.0);
})";

// Smooths edges found from brightness. A pixel whose four diagonal neighbours differ by less than
// 0.04, or less than 12% of the brightest, is copied as it is. Otherwise it is blurred along the
// edge: b takes four samples, and if its brightness leaves the range found around the pixel it has
// reached across another edge, so the two-sample a is used. The offsets are in texels of the
// source, which may be smaller than the window.
const char* kPostFs = R"(#version 330 core
in vec2 vNdc;
uniform sampler2D uHdr;
uniform int uFxaa;
out vec4 oColor;
vec3 T(vec2 uv) { return texture(uHdr, uv).rgb; }
float L(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  vec2 uv = vNdc * 0.5 + 0.5;
  vec3 m = T(uv);
  vec2 px = 1.0 / vec2(textureSize(uHdr, 0));
  float lNW = L(T(uv + vec2(-1, -1) * px)), lNE = L(T(uv + vec2(1, -1) * px));
  float lSW = L(T(uv + vec2(-1, 1) * px)), lSE = L(T(uv + vec2(1, 1) * px));
  float lM = L(m);
  float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
  float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
  if (lMax - lMin < max(0.04, lMax * 0.12)) { oColor = vec4(m, 1.0); return; }
  vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
  float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * px;
  vec3 a = 0.5 * (T(uv + dir * (1.0 / 3.0 - 0.5)) + T(uv + dir * (2.0 / 3.0 - 0.5)));
  vec3 b = a * 0.5 + 0.25 * (T(uv - dir * 0.5) + T(uv + dir * 0.5));
  float lB = L(b);
  oColor = vec4((lB < lMin || lB > lMax) ? a : b, 1.0);
})";

// What is remembered about one soldier between frames. Times are on the clock of Impl::now. A
// lastHp of 0 means no earlier reading, so a first sight never flashes; a diedAt of -1 means still
// standing. CollectSolids clears seen at its start and drops the entries that stay unseen.
struct SoldierState {
    float lastHp = 0;
    double flashUntil = 0;
    double diedAt = -1;
    bool seen = false;
};

Vector3 V(Color c) { return {c.r, c.g, c.b}; }

// Builds the shapes so that scaling an instance by its full size gives the wanted shape: Box, Ball
// and Capsule pass full edges and diameters, not halves. Texture coordinates stay zero on the
// sphere and tube, which carry plain colours.
ModelData UnitMesh(int kind) {
    // 0 cube (unit box), 1 sphere (unit diameter), 2 tube (unit diameter and height, open)
    if (kind == 0) {
        ModelData cube = StandInModel();
        cube.materials[0] = ModelMaterial{};
        return cube;
    }
    ModelData d;
    ModelPart part;
    const float pi = 3.14159265f;
    auto put = [&](Vector3 p, Vector3 n) {
        part.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {0, 0}, {1, 0, 0, 1}});
        return static_cast<uint32_t>(part.vertices.size() - 1);
    };
    if (kind == 1) {
        // Both loops include their end value, so the column at the full turn repeats the first
        // one: 11 rows of 15, 165 vertices. The index step below depends on that row length of seg
        // + 1.
        const int seg = 14, rings = 10;
        for (int r = 0; r <= rings; ++r)
            for (int s = 0; s <= seg; ++s) {
                float th = pi * static_cast<float>(r) / rings, ph = 2 * pi * static_cast<float>(s) / seg;
                Vector3 n{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)};
                put(n * 0.5f, n);
            }
        for (int r = 0; r < rings; ++r)
            for (int s = 0; s < seg; ++s) {
                // b is the vertex one row below a. For r = 1 and s = 2, a is 1 * 15 + 2 = 17 and b
                // is 17 + 14 + 1 = 32. Two triangles join the four corners between them.
                uint32_t a = static_cast<uint32_t>(r * (seg + 1) + s), b = a + seg + 1;
                part.indices.insert(part.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
            }
    } else {
        // The tube has no end caps: Capsule covers both ends with balls of the same radius.
        const int seg = 14;
        for (int s = 0; s <= seg; ++s) {
            float a = 2 * pi * static_cast<float>(s) / seg;
            Vector3 n{std::cos(a), 0, std::sin(a)};
            put(n * 0.5f + Vector3{0, -0.5f, 0}, n);
            put(n * 0.5f + Vector3{0, 0.5f, 0}, n);
        }
        for (int s = 0; s < seg; ++s) {
            // Vertices were added in pairs, bottom then top, so a is the bottom of column s, a + 1
            // its top, and a + 2 and a + 3 the same for the next column. The repeated last column
            // lets the strip close without wrapping an index.
            uint32_t a = static_cast<uint32_t>(2 * s);
            part.indices.insert(part.indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }
    part.material = 0;
    d.parts.push_back(std::move(part));
    ModelMaterial white;
    white.roughness = 0.8f;
    d.materials.push_back(white);
    // Put works out the culling sphere from these bounds, so they have to enclose the mesh: a
    // shape that sticks out of them would vanish at the edge of the view.
    d.min = {-0.5f, -0.5f, -0.5f}, d.max = {0.5f, 0.5f, 0.5f};
    return d;
}

std::string Lower(std::string s) {
    // The cast to unsigned char matters: tolower is undefined for a negative value, which a char
    // beyond ASCII can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Flat colours (linear) for what is not a battlefield solid, by name.
Color NamedColour(const std::string& rawName) {
    // Searched from the top, and the first key found anywhere in the name wins, so the order is
    // part of the meaning. "RedCrate" is red, not crate-coloured, and "Shredder" is red too
    // because the word contains it. Put a narrower key ahead of a broader one. Keys must be lower
    // case, since the name is lowered before the search.
    static const std::pair<const char*, const char*> table[] = {
        {"head", "#DDAE8C"},  {"skin", "#DDAE8C"}, {"grenade", "#404F33"}, {"gun", "#262628"},
        {"red", "#CC1A1A"},   {"blue", "#264CBF"}, {"crate", "#94683A"},   {"wood", "#8C6133"},
        {"metal", "#737880"}, {"rock", "#807A72"}, {"tree", "#38662E"},    {"water", "#335A8C"},
    };
    std::string name = Lower(rawName);
    for (auto& [key, colour] : table)
        if (name.find(key) != std::string::npos) return Hex(colour);
    // A name with none of the keys still gets a colour, a neutral grey, so an unknown object is
    // drawn and not lost.
    return Hex("#77756A");
}

// Starts at the object itself and climbs through its parents, so a collider on a limb finds the
// health component further up. The nearest one wins; null means the object belongs to no soldier.
NpcHealth* SoldierOf(GameObject& o) {
    for (GameObject* p = &o; p; p = p->parent())
        if (auto* h = p->GetComponent<NpcHealth>()) return h;
    return nullptr;
}

// Column-major, and only the entries that differ from the identity are set, so it leans on a new
// Mat4 being the identity. The view looks down -Z: with the 1 and 300 used for shadows, z = -1
// maps to depth -1 and z = -300 to depth 1.
Mat4 Ortho(float halfW, float halfH, float zNear, float zFar) {
    Mat4 m;
    m.m[0] = 1 / halfW, m.m[5] = 1 / halfH, m.m[10] = -2 / (zFar - zNear), m.m[14] = -(zFar + zNear) / (zFar - zNear);
    return m;
}

// Builds a view matrix from a direction. upHint must not be parallel to forward, or the first
// cross product is zero and the axes collapse; Shadows swaps its hint for that reason when the sun
// is nearly overhead.
Mat4 LookAlong(Vector3 eye, Vector3 forward, Vector3 upHint) {
    const Vector3 f = forward.normalized();
    const Vector3 r = Vector3::Cross(f, upHint).normalized();
    const Vector3 u = Vector3::Cross(r, f);
    Mat4 v;
    v.m[0] = r.x, v.m[4] = r.y, v.m[8] = r.z, v.m[12] = -Vector3::Dot(r, eye);
    v.m[1] = u.x, v.m[5] = u.y, v.m[9] = u.z, v.m[13] = -Vector3::Dot(u, eye);
    v.m[2] = -f.x, v.m[6] = -f.y, v.m[10] = -f.z, v.m[14] = Vector3::Dot(f, eye);
    v.m[3] = 0, v.m[7] = 0, v.m[11] = 0, v.m[15] = 1;
    return v;
}

// The six planes of a view-projection (each ax + by + cz + d >= 0 inside).
struct Frustum {
    float p[6][4];
    // Takes the planes straight out of the matrix: the fourth row plus or minus the row of one
    // axis. Index 0 is left, 1 right, 2 bottom, 3 top, 4 near and 5 far. Dividing by the length of
    // the normal turns the result into a distance in world units, which Sees needs to compare
    // against a radius. It works for the camera's perspective and for a cascade's orthographic
    // box.
    explicit Frustum(const Mat4& vp) {
        auto row = [&](int r, int c) { return vp.m[c * 4 + r]; };
        for (int i = 0; i < 6; ++i) {
            const int axis = i / 2;
            const float sign = i % 2 ? -1.0f : 1.0f;
            for (int c = 0; c < 4; ++c) p[i][c] = row(3, c) + sign * row(axis, c);
            const float len = std::sqrt(p[i][0] * p[i][0] + p[i][1] * p[i][1] + p[i][2] * p[i][2]);
            for (float& v : p[i]) v /= len;
        }
    }
    // Rejects a sphere only if it lies wholly behind one plane. One just outside a corner, in
    // front of every single plane, is kept: that costs a draw but cannot make something visible
    // disappear.
    bool Sees(Vector3 c, float r) const {
        for (const auto& q : p)
            if (q[0] * c.x + q[1] * c.y + q[2] * c.z + q[3] < -r) return false;
        return true;
    }
};

// One drawn copy: the matrix and tint that go to the GPU, and a world-space bounding sphere used
// for culling by the camera and by the cascades.
struct Item {
    ModelInstance inst;
    Vector3 center;
    float radius;
};

// Instances of one model (with its own materials) or of the unit box with a surface.
struct Batch {
    // With a surface set, the mesh is drawn with that texture in world coordinates and its own
    // materials are ignored. Both pointers are borrowed, from the model cache and from the current
    // Place, so neither may move while the batch has items. A fogScale below 1 also marks the
    // batch as distant scenery in DrawBatches.
    const GpuModel* model = nullptr;
    const Surface* surface = nullptr;
    bool shadows = true;
    float fogScale = 1;
    std::vector<Item> items;
};

// The renderer's own settings for one frame. The defaults are the middle preset. Each split is the
// far end of a cascade as a distance along the view, so they have to increase, and only the first
// `cascades` of them are read.
struct Quality {
    int cascades = 2, shadowSize = 1024;
    float splits[kMaxCascades] = {18, 70, 0};
    int shadowTaps = 1;
    int msaa = 0;
    bool fxaa = true;
};

// Any preset other than "low" and "high" keeps the middle defaults. Low has one cascade to 50,
// middle two to 70, high three to 120 with four shadow taps. FXAA and MSAA exclude each other
// here, and Draw's last step relies on that; any other antialiasing word turns both off.
Quality QualityFor(const RenderQuality& q) {
    Quality o;
    if (q.preset == "low") o.cascades = 1, o.shadowSize = 1024, o.splits[0] = 50;
    if (q.preset == "high")
        o.cascades = 3, o.shadowSize = 2048, o.splits[0] = 12, o.splits[1] = 40, o.splits[2] = 120, o.shadowTaps = 4;
    o.fxaa = q.antialiasing == "fxaa";
    o.msaa = q.antialiasing == "msaa" ? 4 : 0;
    return o;
}

// Reads a PNG as 4-byte RGBA whatever its own colour type. The image may be half filled after a
// failure, since its buffer is sized before the pixels are decoded, so use it only when the result
// is true.
bool ReadPng(const std::string& path, ModelImage& out) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
    img.format = PNG_FORMAT_RGBA;
    out.rgba.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) return false;
    out.w = static_cast<int>(img.width), out.h = static_cast<int>(img.height);
    return true;
}

// Tileable value noise in a few octaves, the sky's clouds: made once at start, 128 px.
ModelImage CloudNoise() {
    const int n = 128;
    // A repeatable pseudo-random value from 0 to 1 for a lattice point. The unsigned arithmetic
    // may wrap without harm, and the octave is mixed in so the layers do not line up.
    auto hash = [](int x, int y, int o) {
        uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                     static_cast<uint32_t>(o) * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
    };
    ModelImage img;
    img.w = img.h = n;
    img.rgba.resize(static_cast<size_t>(n * n * 4));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float v = 0, amp = 0.5f, total = 0;
            for (int o = 0; o < 4; ++o) {
                // 4, 8, 16 and 32 cells across the image. They all divide 128, so the finest cell
                // is still 4 pixels wide and every octave ends exactly on the image's edge.
                const int cells = 4 << o;
                const float fx = static_cast<float>(x) * static_cast<float>(cells) / static_cast<float>(n),
                            fy = static_cast<float>(y) * static_cast<float>(cells) / static_cast<float>(n);
                const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
                float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
                // Eases the position inside the cell so the slope is zero at lattice points; plain
                // linear blending would show the grid as creases.
                tx = tx * tx * (3 - 2 * tx), ty = ty * ty * (3 - 2 * ty);
                // The wrap makes the image tile: in the first octave the neighbour of cell 3 is 4
                // % 4 = 0, the same value the left edge starts from. The sky repeats the texture,
                // so a mismatch would show as a line across the clouds.
                auto at = [&](int a, int b) { return hash(a % cells, b % cells, o); };
                const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * tx;
                const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * tx;
                v += amp * (top + (bottom - top) * ty);
                total += amp;
                amp *= 0.5f;
            }
            // The amplitudes add up to 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375, so dividing by the
            // total brings the sum back to the full 0 to 1 range.
            const auto b = static_cast<uint8_t>(std::clamp(v / total, 0.0f, 1.0f) * 255.0f);
            uint8_t* px = &img.rgba[static_cast<size_t>((y * n + x) * 4)];
            px[0] = px[1] = px[2] = b, px[3] = 255;
        }
    return img;
}

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

}  // namespace

// Everything the view keeps between frames: GL objects, the batches, and what it remembers of
// soldiers and barrels. In a frame, Draw empties the batches, CollectSolids and Dress refill them,
// and then DrawBatches walks the same lists once per cascade and once for the lit view.
struct WorldView::Impl {
    bool hands = true;  // the gun in hand (off for a spectator's camera)
    ModelCache models;
    GLuint depth = 0, sky = 0, post = 0, quad = 0, emptyVao = 0;
    // These point into the model cache and are handed out again through Batch::model, so the cache
    // has to keep its models at fixed addresses for as long as the view lives.
    const GpuModel* cube = nullptr;
    const GpuModel* sphere = nullptr;
    const GpuModel* tube = nullptr;
    struct TextureSet {
        unsigned base = 0, normal = 0;
    };
    std::map<std::string, TextureSet> textures;
    unsigned white = 0, flat = 0, cloudMap = 0;
    std::vector<std::string> log;

    // Targets: the HDR view (optionally multisampled, resolved into hdrTex), the shadow maps.
    GLuint hdrFbo = 0, hdrTex = 0, hdrDepth = 0, msFbo = 0, msColor = 0, msDepth = 0;
    // What the targets were last allocated for; Targets compares against these and does nothing
    // when they match. The -1 equals no real sample count.
    int viewW = 0, viewH = 0, viewMsaa = -1;
    GLuint shadowFbo = 0, shadowTex = 0;
    int shadowSize = 0, shadowLayers = 0;
    // Two sets of five timers used in alternate frames, one being filled while the other is read.
    // The order within a set is shadows, sky, world, effects, post.
    GLuint queries[2][5] = {};
    int frame = 0;

    // Null until the first Draw, and then the place of the scene named in sceneSeen. Surfaces in
    // the batches point into it.
    const Place* place = nullptr;
    std::string sceneSeen;
    // Batches stay from frame to frame and only their items are emptied, which keeps the memory
    // they have grown to.
    std::vector<Batch> batches;
    // Holds indices and not pointers because the vector moves its elements when it grows.
    std::map<std::string, size_t> batchOf;  // model name or surface key -> index
    // One batch's run of instances inside staging. It is valid only within a single DrawBatches
    // call, during which no batch is added.
    struct Range {
        const Batch* batch;
        size_t first, count;
    };
    std::vector<ModelInstance> staging;
    std::vector<Range> ranges;
    std::vector<unsigned> passBuffers;  // one per pass of two frames, so none is refilled while read
    size_t nextBuffer = 0;
    RenderStats stats;
    FrameLighting light;

    FightView fight;
    std::unordered_map<uint64_t, SoldierState> soldiers;
    // The segment ends each barrel was last drawn with, by the collider's instance id. Cleared
    // when the scene changes.
    std::unordered_map<uint64_t, std::pair<Vector3, Vector3>> barrelPoses;
    double now = 0;

    // Loads on first use and remembers the outcome even if it failed, so a missing file is looked
    // for and logged once and not every frame. A missing base image is logged; a missing normal
    // map is not, and simply means a flat surface. The returned reference stays good as more
    // textures are added, because a std::map does not move its entries.
    const TextureSet& Texture(const std::string& name) {
        auto it = textures.find(name);
        if (it != textures.end()) return it->second;
        TextureSet t{white, flat};
        ModelImage base, normal;
        if (ReadPng(AssetPath("textures/" + name + ".png"), base))
            t.base = ModelCache::UploadTexture(base, true);
        else
            log.push_back("texture not loaded, drawn plain: " + AssetPath("textures/" + name + ".png"));
        if (ReadPng(AssetPath("textures/" + name + "_n.png"), normal)) t.normal = ModelCache::UploadTexture(normal, false);
        return textures.emplace(name, t).first->second;
    }

    // The reference is good only until the next new key, since adding a batch may move them all.
    // Callers finish with it before asking for another.
    Batch& BatchFor(const std::string& key) {
        auto it = batchOf.find(key);
        if (it != batchOf.end()) return batches[it->second];
        batchOf[key] = batches.size();
        batches.emplace_back();
        return batches.back();
    }
    // Adds one instance with its world-space sphere. The centre is the model's box centre put
    // through the matrix, which need not be the matrix's own position.
    void Put(Batch& b, const Mat4& m, Color tint, const GpuModel& model) {
        Item it;
        std::copy(std::begin(m.m), std::end(m.m), it.inst.m);
        it.inst.tint[0] = tint.r, it.inst.tint[1] = tint.g, it.inst.tint[2] = tint.b, it.inst.tint[3] = tint.a;
        const Vector3 c = (model.min + model.max) * 0.5f, e = (model.max - model.min) * 0.5f;
        auto apply = [&](Vector3 p) {
            return Vector3{m.m[0] * p.x + m.m[4] * p.y + m.m[8] * p.z + m.m[12],
                           m.m[1] * p.x + m.m[5] * p.y + m.m[9] * p.z + m.m[13],
                           m.m[2] * p.x + m.m[6] * p.y + m.m[10] * p.z + m.m[14]};
        };
        it.center = apply(c);
        const Vector3 ax{m.m[0], m.m[1], m.m[2]}, ay{m.m[4], m.m[5], m.m[6]}, az{m.m[8], m.m[9], m.m[10]};
        // The three scaled half-edges are added by length, which bounds the box's far corner under
        // any rotation without working out corners. It is generous: a unit cube gets 1.5 where
        // 0.87 would do, so some instances just out of view are still drawn.
        it.radius = (ax * e.x).magnitude() + (ay * e.y).magnitude() + (az * e.z).magnitude();
        b.items.push_back(it);
    }
    void ModelAt(const std::string& name, const Mat4& m, Color tint = {1, 1, 1, 1}, float fogScale = 1, bool shadows = true) {
        // Shadow casting is set per batch, so a model used both ways needs two, told apart by the
        // prefix. fogScale is not in the key: uses of one model with the same shadow flag share a
        // batch, and the last call's value holds for all of them.
        Batch& b = BatchFor(std::string(shadows ? "m:" : "n:") + name);
        b.model = &models.Get(name);
        b.fogScale = fogScale;
        b.shadows = shadows;
        Put(b, m, tint, *b.model);
    }
    void SurfaceBox(const Surface& s, const Mat4& m) {
        // Keyed by texture and tint, so solids dressed alike are drawn together. The tile size and
        // roughness are not in the key and come from the surface passed last: surfaces that share
        // texture and tint should agree on those too. The batch keeps the address of s, so a
        // temporary must not be passed.
        Batch& b = BatchFor("s:" + s.texture + std::to_string(s.tint.r) + std::to_string(s.tint.g) + std::to_string(s.tint.b));
        b.model = cube;
        b.surface = &s;
        // The ground is recognised by address, not by content, so callers have to hand over the
        // place's own object and not a copy of it.
        b.shadows = &s != &place->ground;  // nothing lies under the ground to shade
        Put(b, m, {1, 1, 1, 1}, *cube);
    }
    // One batch per mesh, whatever the colour, because the colour travels with the instance as its
    // tint. No surface is set, so these are drawn with the program for models.
    void Flat(const GpuModel* mesh, const Mat4& m, Color c) {
        Batch& b = BatchFor("f:" + std::to_string(reinterpret_cast<uintptr_t>(mesh)));
        b.model = mesh;
        Put(b, m, c, *mesh);
    }
    void Box(Vector3 center, Vector3 ax, Vector3 ay, Vector3 az, Color c) { Flat(cube, Mat4::FromAxes(center, ax, ay, az), c); }
    void Ball(Vector3 center, float radius, Color c) {
        float d = radius * 2;
        Flat(sphere, Mat4::FromAxes(center, {d, 0, 0}, {0, d, 0}, {0, 0, d}), c);
    }
    // A tube between the two centres with a ball at either end, so the whole length is the
    // distance between a and b plus 2r. When both points coincide there is no direction to build a
    // tube on, and only the balls are drawn.
    void Capsule(Vector3 a, Vector3 b, float r, Color c) {
        Vector3 axis = b - a;
        float len = axis.magnitude();
        Vector3 y = len > 1e-5f ? axis * (1.0f / len) : Vector3::up();
        // Any direction across the axis will do for a round tube. Up is crossed in unless the axis
        // is close to vertical, where that product shrinks towards zero and could not be
        // normalised.
        Vector3 x = std::fabs(y.y) < 0.9f ? Vector3::Cross(y, Vector3::up()).normalized() : Vector3::right();
        Vector3 z = Vector3::Cross(x, y);
        if (len > 1e-5f) Flat(tube, Mat4::FromAxes((a + b) * 0.5f, x * (2 * r), y * len, z * (2 * r)), c);
        Ball(a, r, c);
        Ball(b, r, c);
    }

    // A model fitted to an oriented box, by the look's rule.
    void Fitted(const SolidLook& look, const OrientedBox& b) {
        const GpuModel& m = models.Get(look.model);
        const Vector3 size = m.max - m.min, mid = (m.min + m.max) * 0.5f;
        const Vector3 full = b.half * 2.0f;
        Vector3 k{1, 1, 1};
        Vector3 origin = b.center;  // where the model's anchor goes
        Vector3 anchor = mid;  // the model point placed there
        switch (look.fit) {
            case Fit::Stretch:
                // Each axis is scaled on its own, so the model fills the box exactly: a 4 x 2 x 1
                // box and a 2 x 1 x 1 model give 2, 2 and 1. The floor of 1e-3 guards against a
                // model that is flat along an axis.
                k = {full.x / std::max(size.x, 1e-3f), full.y / std::max(size.y, 1e-3f), full.z / std::max(size.z, 1e-3f)};
                break;
            case Fit::Footprint: {
                // Matches the box's width and depth but not its height, which gets the geometric
                // mean of the two: scales of 4 and 1 give a height scale of 2. The model's bottom
                // centre goes on the centre of the box's underside, so it stands on the ground
                // whatever height results.
                k = {full.x / std::max(size.x, 1e-3f), 0, full.z / std::max(size.z, 1e-3f)};
                k.y = std::sqrt(k.x * k.z);
                origin = b.center - b.axis[1] * b.half.y;
                anchor = {mid.x, m.min.y, mid.z};
                break;
            }
            case Fit::Standing: {
                // A tree on its trunk: as tall as the trunk's box says, never thinner than it.
                const float s = std::max(full.y / std::max(size.y, 1e-3f) * 1.6f, 0.5f);
                // One scale for all axes, so the model keeps its proportions. A box 3 high with a
                // model 6 high gives 3 / 6 * 1.6 = 0.8; a box 1 high would give 0.27 and is raised
                // to the least scale of 0.5. Like Footprint it stands on the box's underside.
                k = {s, s, s};
                origin = b.center - b.axis[1] * b.half.y;
                anchor = {mid.x, m.min.y, mid.z};
                break;
            }
        }
        const Vector3 ax = b.axis[0] * k.x, ay = b.axis[1] * k.y, az = b.axis[2] * k.z;
        // Solves for the matrix position that carries the model's anchor point to origin: the
        // anchor's offset, already scaled and turned, is taken away from where it should end up.
        const Vector3 pos = origin - ax * anchor.x - ay * anchor.y - az * anchor.z;
        ModelAt(look.model, Mat4::FromAxes(pos, ax, ay, az));
    }

    void Dress(const Place& p) {
        for (const Dressing& d : p.dressing) {
            // Yaw is in degrees, turning about the vertical axis. At 90 the model's x axis points
            // along -Z and its z axis along +X.
            const float a = d.yaw * 0.0174532925f;
            const Vector3 x{std::cos(a) * d.scale, 0, -std::sin(a) * d.scale}, y{0, d.scale, 0},
                z{std::sin(a) * d.scale, 0, std::cos(a) * d.scale};
            // Beyond the walls a prop's shadow falls where no one plays: it is left out of the maps.
            const bool inside = std::fabs(d.position.x) < 53 && std::fabs(d.position.z) < 53;
            ModelAt(d.model, Mat4::FromAxes(d.position, x, y, z), d.tint, 1, inside);
        }
        for (const std::string& s : p.scenery) {
            // Scenery is modelled around the world's origin, so it is not moved. Everything but
            // the skyline is spread by 15% in x and z, with its height left alone.
            const float k = s == "skyline.glb" ? 1.0f : 1.15f;
            // The 0.55 both thins the fog, so the far backdrop is not swallowed, and places the
            // batch in the scenery phase of DrawBatches, whose program makes no shadow lookups.
            ModelAt(s, Mat4::FromAxes({0, 0, 0}, {k, 0, 0}, {0, 1, 0}, {0, 0, k}), {1, 1, 1, 1}, 0.55f, false);
        }
        // The land beyond the battlefield, just under its ground, out to the hills.
        SurfaceBox(p.ground, Mat4::FromAxes({0, -0.56f, 0}, {900, 0, 0}, {0, 1, 0}, {0, 0, 900}));
    }

    // Picks the scene's dressing and loads its models and textures up front, so they are not first
    // read in the middle of a fight. It runs inside Draw, before anything that reads place. The
    // time it took goes into loadMs.
    void EnterPlace(World& world) {
        const auto t0 = Clock::now();
        place = &PlaceFor(world);
        models.Preload(ModelsOf(*place));
        Texture(place->ground.texture);
        // A look without a surface texture, such as one that is only a model, has nothing to load
        // here.
        for (const auto& l : place->looks)
            if (!l.surface.texture.empty()) Texture(l.surface.texture);
        Texture(place->fallback.texture);
        // Moves the cache's messages into this log at once, so they keep their place before later
        // ones and TakeLog returns both.
        for (auto& l : models.TakeLog()) log.push_back(l);
        stats.place = place->name;
        stats.loadMs = Ms(t0, Clock::now());
    }

    void CollectSolids(World& world);
    void PickupLook(const GameObject& o);
    void Targets(int w, int h, const Quality& q);
    void Shadows(const CameraPose& cam, float aspect, const Quality& q);
    // The lit pass's two programs (models; textured boxes) for the frame's shadow setup.
    struct LitPass {
        // Program names for the three phases; 0 means that one did not build. LitFor fills these
        // in and leaves viewProj for the caller.
        GLuint models = 0, surfaces = 0, far = 0;
        Mat4 viewProj;
    };
    LitPass LitFor(const Quality& q);
    std::map<int, GLuint> litPrograms;  // by kind, cascades and taps
    // The first build failure. Once set, LitFor tries no further builds, so a broken shader is not
    // compiled again each frame.
    std::string litError;
    // Draws the visible batches: lit, or depth only (the shadow maps) when `lit` is null.
    void DrawBatches(const Frustum& f, const LitPass* lit);
};

WorldView::WorldView() : impl_(std::make_unique<Impl>()) {}
// Written here, where Impl is a complete type: unique_ptr has to see it to delete it.
WorldView::~WorldView() = default;

// Call once with a GL context current, before Draw. On false the reason is in error and the view
// must not be drawn with, because the unit meshes, plain textures, timers and buffers are made
// only after the programs have built.
bool WorldView::Init(std::string& error) {
    Impl& s = *impl_;
    // The default quality's programs now, so a shader that does not build fails here.
    const Impl::LitPass medium = s.LitFor(QualityFor({}));
    if (!medium.models || !medium.surfaces || !medium.far) {
        error = s.litError;
        return false;
    }
    // Each build runs only if the one before worked, so error keeps the first failure, and a
    // non-zero post program means that all three exist.
    s.depth = BuildProgram(kDepthVs, kDepthFs, error);
    if (s.depth) s.sky = BuildProgram(kSkyVs, kSkyFs, error);
    if (s.sky) s.post = BuildProgram(kScreenVs, kPostFs, error);
    if (!s.post || !s.fight.Init(error)) return false;
    s.cube = &s.models.Put("unit:cube", UnitMesh(0));
    s.sphere = &s.models.Put("unit:sphere", UnitMesh(1));
    s.tube = &s.models.Put("unit:tube", UnitMesh(2));
    // 128, 128, 255 decodes in the shader to almost exactly (0, 0, 1), a normal that points
    // straight out of the surface.
    ModelImage w{1, 1, {255, 255, 255, 255}}, n{1, 1, {128, 128, 255, 255}};
    s.white = ModelCache::UploadTexture(w, true);
    s.flat = ModelCache::UploadTexture(n, false);
    glGenVertexArrays(1, &s.emptyVao);
    s.cloudMap = ModelCache::UploadTexture(CloudNoise(), false);
    // Ten names for the 2 x 5 array, filled in one call because its rows lie next to each other in
    // memory.
    glGenQueries(10, &s.queries[0][0]);
    // A frame uses at most one buffer per cascade and one for the lit pass, kMaxCascades + 1 in
    // all. Room for two frames of that and a little more means a buffer comes round again only
    // after more than a frame has passed.
    s.passBuffers.resize(2 * (kMaxCascades + 2));
    glGenBuffers(static_cast<GLsizei>(s.passBuffers.size()), s.passBuffers.data());
    return true;
}

// Gives the pose that Draw is later handed. With a camera in the world its axes are copied;
// without one the pose is made up from the time of the last Draw, since that is where now is set.
CameraPose WorldView::Camera(World& world, float fovY, float aspect) const {
    CameraPose c;
    c.fovY = fovY;
    ViewCamera* view = ViewCamera::Main(world);
    if (view) {
        const Transform& t = view->transform();
        c.position = t.position();
        c.right = t.right();
        c.up = t.up();
        c.forward = t.forward();
    } else {
        // The menus' backdrop: a slow circle round the camp.
        const double t = impl_->now * 0.04;
        // A circle of radius 17 at a height of 3.4, looking at a point 2.2 above the origin. At
        // 0.04 radians a second one round takes about 157 seconds.
        c.position = {static_cast<float>(std::sin(t)) * 17.0f, 3.4f, static_cast<float>(std::cos(t)) * 17.0f};
        c.forward = (Vector3{0, 2.2f, 0} - c.position).normalized();
        c.right = Vector3::Cross(Vector3::up(), c.forward).normalized();
        c.up = Vector3::Cross(c.forward, c.right);
    }
    RebuildView(c);  // view space looks down -Z with X to the right
    // The near distance of 0.05 is also where the first shadow cascade starts in Shadows; the far
    // one has to reach the scenery. fovY is in degrees, as the other uses of it here convert it.
    c.proj = Mat4::Perspective(fovY, aspect, 0.05f, 900.0f);
    // Without this Draw shows nothing but the fog colour.
    c.valid = true;
    return c;
}

// Turns the world's colliders into batch items, after Draw has emptied them. The first rule that
// fits decides: triggers, the player's own body, bodies the fight view draws, hidden meshes,
// dressed battlefield boxes, barrels, and at last a flat-coloured shape that follows the collider.
// EnterPlace must have run, because the dressing is looked up in place.
void WorldView::Impl::CollectSolids(World& world) {
    ViewCamera* view = ViewCamera::Main(world);
    // Null when there is no camera or it has no player; then no body is left out.
    GameObject* me = view && view->playerObj ? view->playerObj.get() : nullptr;
    for (auto& [id, st] : soldiers) st.seen = false;
    for (Collider* col : world.FindObjectsOfType<Collider>()) {
        if (col->isTrigger) {
            PickupLook(col->gameObject());  // the kits and guns lying about; other triggers are unseen
            continue;
        }
        GameObject& o = col->gameObject();
        if (me && o.root() == me) continue;  // the player does not see their own body
        if (FightView::DrawsBody(o)) continue;  // soldiers and animals are figures of the fight view
        Color colour;
        bool colourSet = false;
        if (auto* mr = o.GetComponent<MeshRenderer>()) {
            if (!mr->enabled()) continue;  // a hidden mesh (a blown barrel) is not drawn
            // The first material's name decides the colour. Setting colourSet also takes the
            // object out of the battlefield dressing below, so a solid that brings its own
            // material keeps it.
            if (!mr->materials.empty()) colour = NamedColour(mr->materials.front()), colourSet = true;
        }
        const bool environment = o.root()->name == "Environment";
        const bool moving = o.GetComponent<Rigidbody>() != nullptr;
        // The battlefield's own solids, dressed as the place says.
        if (environment && !moving && !colourSet) {
            if (auto* box = dynamic_cast<BoxCollider*>(col)) {
                const OrientedBox b = box->worldBox();
                const SolidLook& look = LookFor(*place, o.name);
                if (!look.model.empty()) {
                    Fitted(look, b);
                    // With keepBox the model and the box are both drawn. The box then takes the
                    // place's fallback surface, as a look with a model is not asked for one.
                    if (!look.keepBox) continue;
                }
                const Surface& surf = look.model.empty() ? look.surface : place->fallback;
                // Names that mean floor override the look's surface. Both choices are existing
                // const objects, so the expression yields a reference and SurfaceBox can still
                // recognise the ground by its address.
                SurfaceBox(o.name == "Ground" || o.name.find("Floor") != std::string::npos ||
                                   o.name.find("Field") != std::string::npos || o.name.find("Paving") != std::string::npos
                               ? place->ground
                               : surf,
                           Mat4::FromAxes(b.center, b.axis[0] * (2 * b.half.x), b.axis[1] * (2 * b.half.y),
                                          b.axis[2] * (2 * b.half.z)));
                continue;
            }
        }
        // Barrels: the barrel model along the capsule, wherever it has rolled.
        if (environment && o.name.rfind("ExplosiveBarrel", 0) == 0) {
            if (auto* cap = dynamic_cast<CapsuleCollider*>(col)) {
                Vector3 a, b;
                float r = 0;
                cap->WorldSegment(a, b, r);
                // The physics keeps barrels awake and they wobble by a hair at rest: the drawn pose
                // follows only moves of more than a hand's width, so a still view stays still.
                auto [kept, fresh] = barrelPoses.try_emplace(col->instanceId(), std::pair{a, b});
                // Both ends are replaced together as soon as either has moved more than 0.15, so
                // the drawn barrel keeps its length and never mixes an old end with a new one.
                if (!fresh && ((kept->second.first - a).magnitude() > 0.15f || (kept->second.second - b).magnitude() > 0.15f))
                    kept->second = {a, b};
                a = kept->second.first, b = kept->second.second;
                Vector3 y = b - a;
                // The segment runs between the centres of the round ends, so the radius is added
                // twice: 0.6 between centres with a radius of 0.3 makes a barrel 1.2 long.
                const float len = y.magnitude() + 2 * r;
                // A capsule squeezed to a ball has no axis, and is drawn upright.
                y = y.sqrMagnitude() > 1e-8f ? y.normalized() : Vector3::up();
                const Vector3 x = std::fabs(y.y) < 0.9f ? Vector3::Cross(y, Vector3::up()).normalized() : Vector3::right();
                const Vector3 z = Vector3::Cross(x, y);
                const Vector3 mid = (a + b) * 0.5f;
                // Placed at the lower end and scaled by diameter and length, which counts on
                // barrel.glb being one unit wide and tall with its base at the origin.
                ModelAt("barrel.glb", Mat4::FromAxes(mid - y * (len * 0.5f), x * (2 * r), y * len, z * (2 * r)));
                continue;
            }
        }
        NpcHealth* soldier = SoldierOf(o);
        // A fallen soldier tips over its feet; a hit one flashes white.
        Vector3 pivot;
        Quaternion fall = Quaternion::identity();
        float flash = 0;
        if (soldier) {
            SoldierState& st = soldiers[soldier->instanceId()];
            // A soldier can have several colliders. Only the first one met in a frame updates the
            // state; otherwise the second would compare the hit points with the value just stored.
            if (!st.seen) {
                st.seen = true;
                // The flash lasts 0.12 seconds from the moment the loss is noticed. The test for
                // an earlier reading above 0 keeps a newly met soldier from flashing.
                if (st.lastHp > 0 && soldier->hitPoints < st.lastHp) st.flashUntil = now + 0.12;
                st.lastHp = soldier->hitPoints;
                // Stamped once: a later frame must not restart the fall.
                if ((soldier->dead || soldier->hitPoints <= 0) && st.diedAt < 0) st.diedAt = now;
            }
            if (st.diedAt >= 0 && !soldier->ragdollActive) {  // a ragdoll falls by its own physics
                // The fall takes 0.45 seconds and is squared, so it gathers speed as it goes: half
                // way through, at 0.225 seconds, the tilt is 85 * 0.25 = 21 degrees. After that
                // time k stays at 1 and the body lies at 85.
                float k = static_cast<float>(std::min(1.0, (now - st.diedAt) / 0.45));
                pivot = soldier->transform().position();
                fall = Quaternion::AngleAxis(85.0f * k * k, soldier->transform().right());
            }
            flash = now < st.flashUntil ? 1.0f : 0.0f;
            if (!colourSet) {
                const bool head = Lower(o.name).find("head") != std::string::npos;
                colour = head ? NamedColour("head") : soldier->Friend ? Hex("#3A4F8F") : Hex("#5E5A3A");
                colourSet = true;
            }
        }
        if (!colourSet) colour = NamedColour(o.name);
        if (flash > 0) colour = {1.0f, 0.95f, 0.9f, 1};
        // Turns a point about the soldier's own position. While the soldier stands or is a
        // ragdoll, fall is the identity and pivot is zero, so the point comes back unchanged.
        auto placeAt = [&](Vector3 p) { return soldier ? pivot + fall * (p - pivot) : p; };
        auto turn = [&](Vector3 d) { return soldier ? fall * d : d; };
        if (auto* box = dynamic_cast<BoxCollider*>(col)) {
            OrientedBox b = box->worldBox();
            Box(placeAt(b.center), turn(b.axis[0] * (2 * b.half.x)), turn(b.axis[1] * (2 * b.half.y)),
                turn(b.axis[2] * (2 * b.half.z)), colour);
        } else if (auto* mesh = dynamic_cast<MeshCollider*>(col)) {
            // A mesh collider is drawn as its world box, not as its triangles.
            OrientedBox b = mesh->worldBox();
            Box(placeAt(b.center), turn(b.axis[0] * (2 * b.half.x)), turn(b.axis[1] * (2 * b.half.y)),
                turn(b.axis[2] * (2 * b.half.z)), colour);
        } else if (auto* sph = dynamic_cast<SphereCollider*>(col)) {
            Ball(placeAt(sph->worldCenter()), sph->worldRadius(), colour);
        } else if (auto* cap = dynamic_cast<CapsuleCollider*>(col)) {
            Vector3 a, b;
            float r = 0;
            cap->WorldSegment(a, b, r);
            Capsule(placeAt(a), placeAt(b), r, colour);
        }
    }
    // Drops soldiers that no collider led to this frame, so the map does not grow with every
    // soldier that ever lived. One that comes back later starts afresh.
    for (auto it = soldiers.begin(); it != soldiers.end();) it = it->second.seen ? std::next(it) : soldiers.erase(it);
}

// Pickups are triggers with no mesh of their own: each is drawn as what it gives, lying a hand above
// the ground so a player spots it from across the yard, as the autopilot does. They hold still: a
// still view stays still.
void WorldView::Impl::PickupLook(const GameObject& o) {
    // Names are compared whole, and a trigger with any other name draws nothing, so a new kind of
    // pickup stays invisible until it is added here.
    const bool kit = o.name == "HealthKit", shot = o.name == "InjectionPickup";
    const bool gun = o.name == "GunPickup" || o.name == "GunOffer" || o.name == "Spot";
    if (!kit && !shot && !gun) return;
    const Vector3 at = o.transform().position() + Vector3{0, 0.45f, 0};
    Vector3 x = o.transform().right();
    // Only the heading of the object is used: its right axis is laid flat, so a tilted pickup
    // still lies level. If that axis points straight up or down nothing is left to normalise, and
    // the world's right is taken.
    x = Vector3{x.x, 0, x.z}.sqrMagnitude() > 1e-6f ? Vector3{x.x, 0, x.z}.normalized() : Vector3::right();
    const Vector3 y = Vector3::up(), z = Vector3::Cross(x, y);
    if (kit) {  // a white case with a red cross on its lid and faces
        Box(at, x * 0.55f, y * 0.32f, z * 0.4f, {0.92f, 0.92f, 0.88f, 1});
        const Color red{0.78f, 0.08f, 0.08f, 1};
        // The case's lid is at 0.16 and the cross spans 0.155 to 0.175, so it stands a little
        // proud; flush with the lid the two would flicker. The crosses' bars on the front and back
        // do the same around 0.2.
        Box(at + y * 0.165f, x * 0.36f, y * 0.02f, z * 0.1f, red);
        Box(at + y * 0.165f, x * 0.1f, y * 0.02f, z * 0.3f, red);
        Box(at + z * 0.205f, x * 0.28f, y * 0.08f, z * 0.02f, red);
        Box(at - z * 0.205f, x * 0.28f, y * 0.08f, z * 0.02f, red);
    } else if (shot) {  // the injection: a clear red barrel with its needle
        Capsule(at - x * 0.16f, at + x * 0.16f, 0.06f, {0.85f, 0.15f, 0.12f, 1});
        // The needle runs from 0.20 to 0.34 along x, starting inside the barrel's round end at
        // 0.22, so no gap shows.
        Box(at + x * 0.27f, x * 0.14f, y * 0.012f, z * 0.012f, {0.8f, 0.8f, 0.82f, 1});
    } else {  // a gun lying on its side: barrel, body, grip and stock in gunmetal and wood
        const Color metal{0.16f, 0.17f, 0.18f, 1}, wood{0.38f, 0.24f, 0.13f, 1};
        Box(at, x * 0.55f, y * 0.14f, z * 0.08f, metal);
        // The parts overlap on purpose: the body ends at 0.275 and the barrel starts at 0.25, and
        // the stock reaches from -0.55 to -0.25 into the body.
        Box(at + x * 0.45f, x * 0.4f, y * 0.045f, z * 0.045f, metal);
        Box(at - x * 0.05f - y * 0.13f, x * 0.08f, y * 0.16f, z * 0.07f, metal);
        Box(at - x * 0.4f - y * 0.02f, x * 0.3f, y * 0.13f, z * 0.07f, wood);
    }
}

// Makes the targets fit the frame and reallocates only when size, sample count or shadow setup
// changes. The GL names are created once and their storage respecified. It leaves one of its own
// framebuffers bound after a change, so whoever draws next must bind the one it wants.
void WorldView::Impl::Targets(int w, int h, const Quality& q) {
    if (w != viewW || h != viewH || q.msaa != viewMsaa) {
        if (!hdrFbo) glGenFramebuffers(1, &hdrFbo), glGenTextures(1, &hdrTex), glGenRenderbuffers(1, &hdrDepth);
        glBindTexture(GL_TEXTURE_2D, hdrTex);
        // Eight bits a channel are enough because the shaders that write here have already applied
        // ToDisplay.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Linear filtering is needed by the FXAA pass, which samples between texels and also
        // stretches a scaled-down view to the window.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, hdrDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, hdrFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, hdrTex, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, hdrDepth);
        // The multisampled pair is made only when first asked for. It is drawn into and then
        // resolved into hdrFbo, which is why hdrTex above is allocated in either case.
        if (q.msaa > 0) {
            if (!msFbo) glGenFramebuffers(1, &msFbo), glGenRenderbuffers(1, &msColor), glGenRenderbuffers(1, &msDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, msColor);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, q.msaa, GL_RGBA8, w, h);
            glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, q.msaa, GL_DEPTH_COMPONENT24, w, h);
            glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth);
        }
        viewW = w, viewH = h, viewMsaa = q.msaa;
    }
    if (q.shadowSize != shadowSize || q.cascades != shadowLayers) {
        if (!shadowFbo) glGenFramebuffers(1, &shadowFbo), glGenTextures(1, &shadowTex);
        glBindTexture(GL_TEXTURE_2D_ARRAY, shadowTex);
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, q.shadowSize, q.shadowSize, q.cascades, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Needed by the sampler2DArrayShadow in the shader: a lookup returns the result of
        // comparing, not the depth. It is 1 where the point is no further from the sun than the
        // stored depth, and the linear filter blends four such results.
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        shadowSize = q.shadowSize, shadowLayers = q.cascades;
    }
}

// Returns the frame's three programs, building those not seen before. A change of quality
// therefore costs a compile the first time and a map lookup afterwards. viewProj is left for the
// caller to set.
WorldView::Impl::LitPass WorldView::Impl::LitFor(const Quality& q) {
    LitPass pass;
    for (const int kind : {0, 1, 2}) {  // models, boxes, far models
        const bool surfaces = kind == 1;
        const int cascades = kind == 2 ? 0 : q.cascades;
        // Packs the choice into digits: the middle preset gives 21 for models, 121 for boxes and 1
        // for far models; high gives 34, 134 and 4. This stays unique as long as cascades and taps
        // are below ten.
        const int key = (surfaces ? 100 : 0) + cascades * 10 + q.shadowTaps;
        GLuint& program = litPrograms[key];
        if (!program && litError.empty()) {
            const std::string defines = std::string(surfaces ? "#define WORLD_UV\n" : "") + "#define CASCADES " +
                                        std::to_string(cascades) + "\n#define SHADOW_TAPS " + std::to_string(q.shadowTaps) +
                                        "\n";
            // The vertex shader gets the same defines, since the shadow coordinates it writes must
            // match the ones the fragment shader reads.
            const std::string vs = "#version 330 core\n" + defines + kLitVsBody;
            program = BuildLitProgram(vs.c_str(), kLitFsBody, defines, litError);
            if (!program) log.push_back("the world's lit pass does not build: " + litError);
        }
        (kind == 0 ? pass.models : kind == 1 ? pass.surfaces : pass.far) = program;
    }
    return pass;
}

// Culls the batches against one frustum, uploads the survivors and draws them. In the depth case
// the caller has already bound the depth program and its matrix; in the lit case the programs are
// set here and the light is read from the light member, so Shadows has to have filled that in
// first.
void WorldView::Impl::DrawBatches(const Frustum& f, const LitPass* lit) {
    // Every visible instance of the pass goes up in one buffer of its own: a software renderer
    // waits for the draws still reading a buffer before it can be refilled.
    staging.clear();
    ranges.clear();
    for (Batch& b : batches) {
        if (!lit && !b.shadows) continue;
        const size_t start = staging.size();
        for (const Item& it : b.items)
            if (f.Sees(it.center, it.radius)) staging.push_back(it.inst);
        // A batch with nothing in view gets no range, and so costs no draw call.
        if (staging.size() > start) ranges.push_back({&b, start, staging.size() - start});
    }
    if (staging.empty()) return;
    // Takes the next buffer in the ring. nextBuffer only counts up; the remainder picks the slot.
    const unsigned buffer = passBuffers[static_cast<size_t>(nextBuffer++ % passBuffers.size())];
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging.size() * sizeof(ModelInstance)), staging.data(),
                 GL_STREAM_DRAW);
    if (!lit) {
        for (const Range& r : ranges)
            models.DrawFrom(*r.batch->model, buffer, static_cast<int>(r.first), static_cast<int>(r.count),
                            [](const GpuMaterial&) {});
        return;
    }
    // Near to far as far as it is cheap to know: the props, then the textured boxes with the
    // ground among them (what stands on the ground hides it), then the distant scenery behind
    // the walls. Hidden pixels fail the depth test before they are shaded.
    enum Phase { kProps, kBoxes, kScenery };
    // The surface is tested first, so a textured box is always in the box phase, whatever its fog.
    auto phaseOf = [](const Batch& b) { return b.surface ? kBoxes : b.fogScale < 1 ? kScenery : kProps; };
    for (const Phase phase : {kProps, kBoxes, kScenery}) {
        // The scenery stands hundreds of metres out, past every cascade: it takes no shadow lookups.
        const GLuint program = phase == kBoxes ? lit->surfaces : phase == kScenery ? lit->far : lit->models;
        glUseProgram(program);
        glUniformMatrix4fv(glGetUniformLocation(program, "uViewProj"), 1, GL_FALSE, lit->viewProj.m);
        BindLighting(program, light);
        auto loc = [&](const char* n) { return glGetUniformLocation(program, n); };
        const GLint uMat = loc("uMatColor"), uEm = loc("uEmissive"), uRough = loc("uRough"), uMetal = loc("uMetal"),
                    uWorldUv = loc("uWorldUv"), uFogScale = loc("uFogScale");
        glUniform1i(loc("uBase"), 0), glUniform1i(loc("uNormalMap"), 1);
        for (const Range& r : ranges) {
            const Batch& b = *r.batch;
            if (phaseOf(b) != phase) continue;
            const int first = static_cast<int>(r.first), count = static_cast<int>(r.count);
            stats.instances += count;
            glUniform1f(uFogScale, b.fogScale);
            if (b.surface) {
                const TextureSet& t = Texture(b.surface->texture);
                // tile is the length that one repeat covers: a tile of 2 gives 0.5 repeats per
                // unit of world distance.
                glUniform1f(uWorldUv, 1.0f / b.surface->tile);
                // The surface textures are detail maps around mid-grey: twice the tint is the colour.
                glUniform4f(uMat, b.surface->tint.r * 2, b.surface->tint.g * 2, b.surface->tint.b * 2, 1);
                glUniform3f(uEm, 0, 0, 0);
                glUniform1f(uRough, b.surface->roughness);
                glUniform1f(uMetal, 0);
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, t.normal);
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, t.base);
                models.DrawFrom(*b.model, buffer, first, count, [](const GpuMaterial&) {});
                continue;
            }
            // The callback sets a material's values before its part of the mesh is drawn, so a
            // model with several materials stays one batch. It leaves unit 0 active.
            models.DrawFrom(*b.model, buffer, first, count, [&](const GpuMaterial& m) {
                glUniform4fv(uMat, 1, m.baseColor);
                glUniform3fv(uEm, 1, m.emissive);
                glUniform1f(uRough, m.roughness);
                glUniform1f(uMetal, m.metallic);
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, m.normalTexture);
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, m.baseTexture);
            });
        }
    }
}

// Draws the casters once per cascade and stores each matrix and far distance in light for the lit
// passes. It needs Targets to have sized the maps and the batches to be filled. Its framebuffer
// and viewport stay bound, and Draw sets its own afterwards.
void WorldView::Impl::Shadows(const CameraPose& cam, float aspect, const Quality& q) {
    light.cascades = q.cascades;
    light.shadowMaps = shadowTex;
    const float tanY = std::tan(cam.fovY * 0.5f * 0.0174532925f), tanX = tanY * aspect;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glDrawBuffer(GL_NONE);  // depth only: without this the target is incomplete
    glReadBuffer(GL_NONE);
    glViewport(0, 0, q.shadowSize, q.shadowSize);
    glUseProgram(depth);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth a little away from the sun, so a lit surface does not shade itself
    // through rounding.
    glPolygonOffset(1.5f, 2.0f);
    float nearD = 0.05f;
    for (int c = 0; c < q.cascades; ++c) {
        const float farD = q.splits[c];
        // The slice's bounding sphere: a steady size whichever way the camera turns, so the
        // shadows do not swim.
        const float mid = (nearD + farD) * 0.5f;
        const Vector3 center = cam.position + cam.forward * mid;
        // The far corner is the slice's most distant point from its middle. With a 60 degree view
        // at 16:9 the first slice, 0.05 to 18, is centred at 9.025 and the corner is about 23.02
        // away.
        const Vector3 corner = cam.forward * farD + cam.right * (tanX * farD) + cam.up * (tanY * farD);
        float radius = (cam.position + corner - center).magnitude();
        // Rounding up, to 24 in that case, hides tiny changes in the computed length, which would
        // otherwise change the texel size from frame to frame. A 1024 map then has texels of 48 /
        // 1024, about 0.047.
        radius = std::ceil(radius);
        const float texel = 2 * radius / static_cast<float>(q.shadowSize);
        // With the sun almost overhead the usual up is parallel to the light, and LookAlong could
        // not build its axes from it.
        const Vector3 up = std::fabs(light.sunDir.y) > 0.99f ? Vector3{0, 0, 1} : Vector3::up();
        Mat4 view = LookAlong({0, 0, 0}, light.sunDir * -1.0f, up);
        // Snap the centre to whole shadow texels in the light's view.
        Vector3 lc{view.m[0] * center.x + view.m[4] * center.y + view.m[8] * center.z,
                   view.m[1] * center.x + view.m[5] * center.y + view.m[9] * center.z,
                   view.m[2] * center.x + view.m[6] * center.y + view.m[10] * center.z};
        // The map then moves only in whole texels as the camera does, so the edges of standing
        // shadows do not crawl. Depth needs no snapping, as it does not change which texel a point
        // falls in.
        lc.x = std::floor(lc.x / texel) * texel, lc.y = std::floor(lc.y / texel) * texel;
        Mat4 shift;
        // Puts the slice's centre 150 in front of the light's eye. With the range of 1 to 300,
        // casters are caught up to 149 towards the sun and 150 beyond.
        shift.m[12] = -lc.x, shift.m[13] = -lc.y, shift.m[14] = -lc.z - 150.0f;
        const Mat4 vp = Ortho(radius, radius, 1.0f, 300.0f) * shift * view;
        light.shadowMatrix[c] = vp;
        light.cascadeEnd[c] = farD;
        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, shadowTex, 0, c);
        glClear(GL_DEPTH_BUFFER_BIT);
        glUniformMatrix4fv(glGetUniformLocation(depth, "uViewProj"), 1, GL_FALSE, vp.m);
        DrawBatches(Frustum(vp), nullptr);
        fight.DrawShadowCasters(vp);  // the soldiers and animals, posed this frame
        // The fight view may have switched programs, and the next round's glUniform call needs the
        // depth program current again.
        glUseProgram(depth);
        nearD = farD;
    }
    // Left on, the offset would also shift the world's depth in the main view.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// One frame from start to finish: enter a new place if needed, size the targets, set the light,
// collect what is to be drawn, then shadows, world, sky, figures and gun, and the copy to the
// window. The light must be set before Shadows, which reads the sun's direction, and Shadows must
// run before DrawBatches, which reads its matrices.
void WorldView::Draw(World& world, const CameraPose& pose, double realTime, int w, int h, const RenderQuality& rq) {
    Impl& s = *impl_;
    s.now = realTime;
    CameraPose cam = pose;
    const int prevCalls = s.models.drawCalls();
    s.models.ResetCounters();
    (void)prevCalls;
    s.stats.drawCalls = 0, s.stats.triangles = 0, s.stats.instances = 0;
    const auto t0 = Clock::now();
    // A change is noticed by the scene's name alone. The kept barrel poses belong to the old
    // scene's colliders and go with it.
    if (!s.place || world.activeScene().name != s.sceneSeen) {
        s.sceneSeen = world.activeScene().name;
        s.barrelPoses.clear();
        s.EnterPlace(world);
    }
    const Place& p = *s.place;
    const Quality q = QualityFor(rq);
    const float scale = std::clamp(rq.resolutionScale, 0.5f, 1.0f);
    // At least one pixel each way, so a window shrunk to nothing does not ask for an empty
    // texture. 1920 x 1080 at a scale of 0.5 is drawn at 960 x 540.
    const int vw = std::max(1, static_cast<int>(static_cast<float>(w) * scale)),
              vh = std::max(1, static_cast<int>(static_cast<float>(h) * scale));
    s.Targets(vw, vh, q);
    // No usable camera: the window is cleared to the fog colour and the frame ends here, before
    // any timer is started or the frame count goes up.
    if (!cam.valid) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, w, h);
        glClearColor(p.fog.r, p.fog.g, p.fog.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }

    // The frame's light.
    const float el = p.sunElevation * 0.0174532925f, az = p.sunAzimuth * 0.0174532925f;
    FrameLighting& L = s.light;
    // Points towards the sun, which is why Shadows negates it. Azimuth 0 is +Z and 90 is +X; an
    // elevation of 90 is straight up.
    L.sunDir = Vector3{std::cos(el) * std::sin(az), std::sin(el), std::cos(el) * std::cos(az)}.normalized();
    L.sun = V(p.sun) * p.sunIntensity * 0.42f;
    L.skyAmbient = (V(p.skyTop) + V(p.skyHorizon)) * 0.35f;
    L.groundAmbient = V(p.groundBounce) * 0.5f + V(p.sun) * 0.05f;
    L.fog = V(p.fog);
    L.fogStart = p.fogStart, L.fogEnd = p.fogEnd;
    L.eye = cam.position, L.viewForward = cam.forward;
    L.exposure = p.exposure;
    L.shadowTaps = q.shadowTaps;

    s.fight.Prepare(world, cam);  // shakes and lifts the view: everything after uses its pose
    s.fight.MuzzleLight(L, cam);
    for (Batch& b : s.batches) b.items.clear();
    s.CollectSolids(world);
    s.Dress(p);
    const auto t1 = Clock::now();

    // Timings of the GPU passes come back a frame late, so reading them never stalls.
    GLuint* qy = s.queries[s.frame & 1];
    // The set the previous frame filled, picked by the other parity.
    GLuint* prev = s.queries[(s.frame + 1) & 1];
    // Timers that were never started cannot be asked for a result, so reading waits until both
    // sets have been used. A result that is not ready is skipped and the old number stays in the
    // stats.
    if (s.frame > 1) {
        // In the order of the query indices. Draw runs the world (2) before the sky (1), so a
        // timer's index does not follow the drawing order. Elapsed-time queries cannot overlap:
        // each has to end before the next begins.
        double* into[5] = {&s.stats.shadowMs, &s.stats.skyMs, &s.stats.worldMs, &s.stats.effectsMs, &s.stats.postMs};
        for (int i = 0; i < 5; ++i) {
            GLuint64 ns = 0;
            GLint ready = 0;
            glGetQueryObjectiv(prev[i], GL_QUERY_RESULT_AVAILABLE, &ready);
            if (!ready) continue;
            glGetQueryObjectui64v(prev[i], GL_QUERY_RESULT, &ns);
            *into[i] = static_cast<double>(ns) / 1e6;
        }
    }
    ++s.frame;

    glBeginQuery(GL_TIME_ELAPSED, qy[0]);
    const float aspect = static_cast<float>(w) / static_cast<float>(std::max(h, 1));
    s.Shadows(cam, aspect, q);
    glEndQuery(GL_TIME_ELAPSED);

    // Straight onto the window when no pass needs the view's own target (no FXAA, MSAA or scale).
    const bool direct = !q.fxaa && !q.msaa && vw == w && vh == h;
    glBeginQuery(GL_TIME_ELAPSED, qy[2]);
    glBindFramebuffer(GL_FRAMEBUFFER, direct ? 0 : q.msaa ? s.msFbo : s.hdrFbo);
    glViewport(0, 0, vw, vh);
    // Colour is not cleared, because the sky covers the pixels the world leaves open.
    glClear(GL_DEPTH_BUFFER_BIT);
    const Mat4 vp = cam.proj * cam.view;
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal, not less: the sky sits exactly at the cleared depth of 1 and would otherwise
    // fail the test.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    Impl::LitPass pass = s.LitFor(q);
    pass.viewProj = vp;
    // If a program is missing the world is left out, but the sky and the fight view are still
    // drawn.
    if (pass.models && pass.surfaces && pass.far) s.DrawBatches(Frustum(vp), &pass);
    glEndQuery(GL_TIME_ELAPSED);

    // The sky after the world, on the far plane: only the pixels the world left are shaded.
    glBeginQuery(GL_TIME_ELAPSED, qy[1]);
    glDepthMask(GL_FALSE);
    glUseProgram(s.sky);
    {
        // Half the view's height at distance 1, so right and up, scaled by it, point from the
        // view's centre to its edges.
        const float tanY = std::tan(cam.fovY * 0.5f * 0.0174532925f);
        auto u3 = [&](const char* n, Vector3 v) { glUniform3f(glGetUniformLocation(s.sky, n), v.x, v.y, v.z); };
        u3("uForward", cam.forward);
        u3("uRight", cam.right * (tanY * aspect));
        u3("uUp", cam.up * tanY);
        u3("uSkyTop", V(p.skyTop));
        u3("uSkyHorizon", V(p.skyHorizon));
        u3("uFog", V(p.fog));
        u3("uSun", L.sun);
        u3("uSunDir", L.sunDir);
        glUniform1f(glGetUniformLocation(s.sky, "uClouds"), p.clouds);
        glUniform1f(glGetUniformLocation(s.sky, "uExposure"), L.exposure);
        u3("uSunDisc", {1, 0.98f, 0.9f});
        glUniform1i(glGetUniformLocation(s.sky, "uCloudMap"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, s.cloudMap);
    }
    glBindVertexArray(s.emptyVao);
    // Must match the grid in kSkyVs: 32 by 24 quads of six vertices.
    glDrawArrays(GL_TRIANGLES, 0, 32 * 24 * 6);
    // Has to be switched back on: glClear obeys the depth mask, so the next frame's shadow maps
    // and view would keep their old depth.
    glDepthMask(GL_TRUE);
    glEndQuery(GL_TIME_ELAPSED);

    glBeginQuery(GL_TIME_ELAPSED, qy[3]);
    s.fight.SetLighting(&L);  // the figures and the gun lit, shadowed and fogged as the world
    s.fight.DrawWorld(cam);
    if (s.hands) s.fight.DrawGun(cam);  // over everything else: it never sinks into a wall
    glBindVertexArray(0);
    glEndQuery(GL_TIME_ELAPSED);

    glBeginQuery(GL_TIME_ELAPSED, qy[4]);
    if (q.msaa) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.hdrFbo);
        // Resolves the samples. Source and target must have the same size here, so any stretching
        // to the window is left to the blit below.
        glBlitFramebuffer(0, 0, vw, vh, 0, 0, vw, vh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    if (direct) {
        // The picture is already in the window. Only the depth test is turned off, as in the other
        // two branches, so the overlay is drawn in the same state.
        glDisable(GL_DEPTH_TEST);
    } else if (q.fxaa) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // The full window, not the scaled view: the linear filter of hdrTex enlarges the picture
        // in the same step.
        glViewport(0, 0, w, h);
        glDisable(GL_DEPTH_TEST);
        glUseProgram(s.post);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, s.hdrTex);
        glUniform1i(glGetUniformLocation(s.post, "uHdr"), 0);
        glBindVertexArray(s.emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.hdrFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // This branch serves MSAA, after its resolve, and a scaled view without antialiasing. At
        // equal width the pixels are copied one to one; otherwise they are blended as they are
        // stretched.
        glBlitFramebuffer(0, 0, vw, vh, 0, 0, w, h, GL_COLOR_BUFFER_BIT, vw == w ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, w, h);
        glDisable(GL_DEPTH_TEST);
    }
    glEndQuery(GL_TIME_ELAPSED);
    glBindVertexArray(0);

    s.stats.drawCalls += s.models.drawCalls() + 3;  // sky, post and the models' own
    s.stats.triangles += s.models.trianglesDrawn() + 2;
    s.stats.cascades = q.cascades;
    // Covers everything up to the filled batches, so on the frame that enters a place it includes
    // the loading time.
    s.stats.collectMs = Ms(t0, t1);
}

const RenderStats& WorldView::stats() const { return impl_->stats; }

void WorldView::DrawOverlay(int w, int h) { impl_->fight.DrawOverlay(w, h); }

// Copies the numbers the fight view holds from its latest drawing; they are not measured by this
// call.
void WorldView::FightTimes(double& figures, double& effects, double& gun, int& count, int& particles, int& decals) const {
    const FightView::Figures& f = impl_->fight.figures();
    figures = f.figuresMs, effects = f.effectsMs, gun = f.gunMs;
    count = f.figures, particles = f.particles, decals = f.decals;
}

double WorldView::SkinningMs() const { return impl_->fight.figures().skinMs; }

void WorldView::SetPassTiming(bool on) { impl_->fight.SetPassTiming(on); }
void WorldView::ShowHands(bool on) { impl_->hands = on; }

std::string WorldView::FightFigures() const {
    const FightView::Figures& f = impl_->fight.figures();
    char line[288];
    // snprintf cuts the line at the buffer's size and always ends it, so very large counts shorten
    // the text and do not overrun it.
    std::snprintf(line, sizeof line,
                  "figures %.2f ms (%d, %d tris)  skinning %.2f ms (%d draws, %d tris)  effects %.2f ms (%d particles, "
                  "%d marks, %d tris)  gun %.2f ms (%d tris)",
                  f.figuresMs, f.figures, f.figureTriangles, f.skinMs, f.skinDraws, f.skinTriangles, f.effectsMs, f.particles,
                  f.decals, f.effectTriangles, f.gunMs, f.gunTriangles);
    return line;
}

// Hands over the messages and forgets them, so each is reported once. This view's own come first,
// then the model cache's and the fight view's.
std::vector<std::string> WorldView::TakeLog() {
    std::vector<std::string> out;
    out.swap(impl_->log);
    for (auto& l : impl_->models.TakeLog()) out.push_back(l);
    for (auto& l : impl_->fight.TakeLog()) out.push_back(l);
    return out;
}

}  // namespace ft::window
