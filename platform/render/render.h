#pragma once
// The render module at a glance. Everything here works headless (plain data,
// simulated in Update); only Renderer touches a GL context.
//
// Scene data
//   Mesh                positions, normals, uvs, colours, triangles; MarkChanged() after edits
//   Primitives::Box/RoundedBox/Sphere/Cylinder/Capsule/Cone/Torus/Quad/Plane   shared meshes
//   Material            colour, texture (+ scale/offset), lit, transparent, additive, outline, double-sided
//   Texture             RGBA8 pixels from memory or an Image; Textures::SoftDot/White built in
//   MeshRenderer        mesh + material list on a node; castShadow, visible
//   Light               the directional light: colour, intensity, shines along its node's +Z
//   RenderSettings      ambient light and blob-shadow plane, per scene (RenderSettings::Current())
//
// Motion
//   ParticleSystem      bursts and streams, shapes, over-lifetime curves; Play/Stop/Pause/Clear/Emit
//   AnimationClip       keyframed position/rotation/scale/active tracks by child path, events
//   Animator            states, parameters, transitions; SetTrigger/SetBool/SetFloat/SetInteger, Play, IsInState
//   AnimationPlayer     single named clips: Play(name), isPlaying, Stop
//
// Frames
//   Renderer            engine module: window or offscreen surface, draws the scene through Camera::main(),
//                       then overlays; AddOverlay/RemoveOverlay, ReadPixels, SavePng, RequestScreenshot,
//                       drawCallsLastFrame, lastFrameStats, debugOverlay
//   RenderOverlay       a screen-space pass after the scene (the UI toolkit, debug views)
//   QuadPainter         flat screen rectangles for overlays
//   DebugOverlay        haptic pulse indicator, F2 toggles
//   Image, SavePng, LoadPng   frames and pictures on the CPU
#include "platform/render/animation_clip.h"
#include "platform/render/animation_player.h"
#include "platform/render/animator.h"
#include "platform/render/image.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/png.h"
#include "platform/render/primitives.h"
#include "platform/render/render_list.h"
#include "platform/render/render_overlay.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
