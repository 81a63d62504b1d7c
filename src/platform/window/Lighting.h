// The light of the frame, shared by every pass that draws lit things in the world (the world's
// props, characters, the gun in hand), so all of them are lit, shadowed and fogged alike.
// A pass builds its program with BuildLitProgram, which puts kLightingGlsl before the fragment
// shader's body, and calls
//   vec3 ShadeLit(vec3 albedo, vec3 n, vec3 worldPos, float roughness, float metallic)
//   vec3 ShadeLitWith(..., float shadow)   (the same with a shadow term the pass found itself)
//   vec3 ApplyFog(vec3 colour, vec3 worldPos)
//   vec3 ToDisplay(vec3 linear)   (exposure, tone curve, gamma: the last step of every pass)
// and the pass calls BindLighting(program, lighting) once after glUseProgram. Lighting is in
// linear light; each pass writes display colours (ToDisplay) into the view's target, which FXAA
// (or an MSAA resolve) then puts on the window.
#pragma once
#include <string>

#include "platform/engine/Math.h"
#include "platform/window/Parts.h"

namespace ft::window {

inline constexpr int kMaxCascades = 3;
inline constexpr int kShadowTextureUnit = 5;  // BindLighting binds the shadow maps here

struct FrameLighting {
    Vector3 sunDir{0, 1, 0};  // toward the sun
    Vector3 sun{3, 3, 3};  // colour times intensity
    Vector3 skyAmbient, groundAmbient;  // light from above and from below
    Vector3 fog;
    float fogStart = 60, fogEnd = 220;
    Vector3 eye, viewForward{0, 0, 1};
    unsigned shadowMaps = 0;  // a depth texture array, one layer per cascade; 0: no shadows
    int cascades = 0;
    float cascadeEnd[kMaxCascades] = {};  // view depth where each cascade ends
    Mat4 shadowMatrix[kMaxCascades];  // world -> cascade clip space
    int shadowTaps = 1;  // filtered lookups per pixel (1 or 4): passes build a program for each
    float exposure = 1;
    // A short point light, the player's muzzle flash: where it is, its colour times intensity,
    // and how far it reaches (0: no such light this frame).
    Vector3 flashAt, flash;
    float flashRange = 0;
};

extern const char* const kLightingGlsl;
// Compiles a lit pass: "#version 330 core", `defines` (lines such as "#define SHADOW_TAPS 4\n":
// the filtered shadow lookups per pixel, 1 or 4, fixed per program), the lighting code, then
// `fsBody`. 0 with `error` set on failure.
unsigned BuildLitProgram(const char* vs, const char* fsBody, const std::string& defines, std::string& error);
void BindLighting(unsigned program, const FrameLighting& lighting);

}  // namespace ft::window
