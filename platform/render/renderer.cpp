/*
 * Draws each frame into its own framebuffer target, then resolves it and either copies it to the
 * window or, offscreen, waits for the GPU. Construction opens the window first, because its GL
 * context has to exist before the scene renderer and the target are set up; the first step to fail
 * leaves its message and ok stays false. Render then runs the scene, the sorted overlays, the
 * resolve, a pending screenshot and the present, in that order. Overlays report their work into
 * shared counters, which are added to the frame's stats at the end.
 */
#include "platform/render/renderer.h"

#include <epoxy/gl.h>

#include <utility>

#include "platform/core/camera.h"
#include "platform/render/cpu_clock.h"
#include "platform/render/debug_overlay.h"
#include "platform/render/gl_frame_target.h"
#include "platform/render/gl_scene_renderer.h"
#include "platform/render/png.h"
#include "platform/render/render_list.h"
#include "platform/render/sdl_gl_window.h"
#include "platform/services/haptics.h"

namespace plat {
struct Renderer::Impl {
  Engine& engine;
  RenderConfig config;
  SdlGlWindow window;
  gl::SceneRenderer scene;
  gl::FrameTarget target;
  DebugOverlay debug;
  // The overlay pointer is borrowed: nothing here deletes it, so an overlay that dies before the
  // renderer must be removed first. The sequence number breaks ties between equal orders.
  struct Entry {
    RenderOverlay* overlay;
    std::uint64_t sequence;
  };
  std::vector<Entry> overlays;
  std::uint64_t sequence = 0;
  FrameStats stats;
  int overlayDrawCalls = 0;
  std::size_t overlayBytes = 0;
  double overlayDriverSeconds = 0.0;
  bool watchHaptics = false;  // the haptics module exists, so reading it adds no module mid-frame
  std::string error;
  std::string pendingShot;
  std::string shotError;
  bool ok = false;

  Impl(Engine& e, const RenderConfig& c) : engine(e), config(c) {}

  void ResetState(int w, int h) const {
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Depth writes go back on even though the depth test is off, because glClear obeys the mask
    // and a later depth clear would otherwise do nothing.
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glBlendFunc(GL_ONE, GL_ZERO);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, target.drawFramebuffer());
    glViewport(0, 0, w, h);
  }
};

Renderer::Renderer(Engine& engine, const RenderConfig& config) : impl_(std::make_unique<Impl>(engine, config)) {
  Impl& m = *impl_;
  if (!m.window.Open(config, m.error)) return;
  if (!m.scene.Init(m.error)) return;
  int w = 0, h = 0;
  m.window.DrawableSize(w, h);
  // A window that reports no size yet falls back to the configured one, so the target is not
  // created empty.
  if (w <= 0 || h <= 0) {
    w = config.width;
    h = config.height;
  }
  if (!m.target.Resize(w, h, config.msaaSamples, m.error)) return;
  engine.SetScreenSize(w, h);
  // Added first, so it gets sequence 0 and draws before any other overlay of equal order.
  AddOverlay(&m.debug);
  // The debug overlay reads the haptics recorder every frame; make sure it exists
  // now, since creating it inside the render step would add a module mid-frame.
  if (Engine::HasCurrent() && &Engine::Current() == &engine) {
    (void)Haptics::Backend();
    m.watchHaptics = true;
  }
  m.ok = true;
}

Renderer::~Renderer() {
  Impl& m = *impl_;
  if (m.ok) {
    // GL objects can only be freed while their context exists, so overlays, scene and target let
    // go before the window closes.
    for (auto& e : m.overlays) e.overlay->OnRendererShutdown();
    m.scene.Release();
    m.target.Release();
  }
  m.window.Close();
}

bool Renderer::ok() const { return impl_->ok; }
const std::string& Renderer::error() const { return impl_->error; }

Renderer* Renderer::Find() { return Engine::HasCurrent() ? Engine::Current().FindModule<Renderer>() : nullptr; }

void Renderer::AddOverlay(RenderOverlay* overlay) {
  if (!overlay) return;
  // Adding an overlay twice keeps its first entry, and with it its place among equals.
  for (auto& e : impl_->overlays)
    if (e.overlay == overlay) return;
  impl_->overlays.push_back({overlay, impl_->sequence++});
}

void Renderer::RemoveOverlay(RenderOverlay* overlay) {
  std::erase_if(impl_->overlays, [overlay](const Impl::Entry& e) { return e.overlay == overlay; });
}

Image Renderer::ReadPixels() const { return impl_->ok ? impl_->target.Read() : Image{}; }

bool Renderer::SavePng(const std::string& path, std::string* error) const {
  if (!impl_->ok) {
    if (error) *error = "no frame: the renderer did not start";
    return false;
  }
  Image img = impl_->target.Read();
  // A frame is opaque whatever its overlays did to the alpha channel.
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return plat::SavePng(img, path, error);
}

// One path is held at a time: a second request before the frame is saved replaces the first, and
// an empty path requests nothing.
void Renderer::RequestScreenshot(std::string path) { impl_->pendingShot = std::move(path); }
const std::string& Renderer::screenshotError() const { return impl_->shotError; }

int Renderer::drawCallsLastFrame() const { return impl_->stats.drawCalls; }
// Counts only when called from the overlay loop on, since Render zeroes the counters just before
// it.
void Renderer::ReportDrawCalls(int count) { impl_->overlayDrawCalls += count; }
void Renderer::ReportOverlayWork(std::size_t bytesUploaded, double driverSeconds) {
  impl_->overlayBytes += bytesUploaded;
  impl_->overlayDriverSeconds += driverSeconds;
}
const FrameStats& Renderer::lastFrameStats() const { return impl_->stats; }
int Renderer::pixelWidth() const { return impl_->target.width(); }
int Renderer::pixelHeight() const { return impl_->target.height(); }
unsigned Renderer::TextureName(const TexturePtr& texture) { return impl_->scene.textures().Get(texture, impl_->scene.frame()); }
DebugOverlay& Renderer::debugOverlay() { return impl_->debug; }
void Renderer::Finish() {
  if (impl_->ok) glFinish();
}

void Renderer::Render(Scene& scene) {
  Impl& m = *impl_;
  if (!m.ok) return;
  const double t0 = ThreadCpuSeconds();
  int w = 0, h = 0;
  m.window.DrawableSize(w, h);
  // With no drawable size the frame keeps the target's last size, so a zero never reaches the
  // engine.
  if (w <= 0 || h <= 0) {
    w = m.target.width();
    h = m.target.height();
  }
  if (w != m.engine.screenWidth() || h != m.engine.screenHeight()) m.engine.SetScreenSize(w, h);
  // A failure here is final: nothing sets ok again, so later frames return at once.
  if (!m.target.Resize(w, h, m.config.msaaSamples, m.error)) {
    m.ok = false;
    return;
  }
  m.debug.Tick(m.engine.input(), m.engine.time().unscaledDeltaTime, m.watchHaptics);
  // The state resets between passes are GL calls too: timed as the driver's.
  double stateSeconds = 0.0;
  const auto resetState = [&] {
    const double before = ThreadCpuSeconds();
    m.ResetState(w, h);
    stateSeconds += ThreadCpuSeconds() - before;
  };
  {
    const double before = ThreadCpuSeconds();
    m.target.BindForDrawing();
    stateSeconds += ThreadCpuSeconds() - before;
  }
  // Kept apart from the stored stats until the frame ends, so an overlay reading lastFrameStats
  // while drawing sees the previous frame's numbers whole.
  gl::SceneStats s;
  m.scene.Draw(scene.System<RenderList>(), Camera::main(), w, h, s);

  // Overlays by order, then by when they were added; a few, so insertion sort (no allocation).
  auto& list = m.overlays;
  // Orders are asked anew each frame, so an overlay may change its own. Orders 5, 0, 5 with
  // sequences 0, 1, 2 become 0, 5, 5 with sequences 1, 0, 2.
  for (std::size_t i = 1; i < list.size(); ++i)
    for (std::size_t j = i; j > 0; --j) {
      const auto& a = list[j - 1];
      const auto& b = list[j];
      const int oa = a.overlay->OverlayOrder(), ob = b.overlay->OverlayOrder();
      if (oa < ob || (oa == ob && a.sequence < b.sequence)) break;
      std::swap(list[j - 1], list[j]);
    }
  m.overlayDrawCalls = 0;
  m.overlayBytes = 0;
  m.overlayDriverSeconds = 0.0;
  // Indexed against the live size, so an overlay may add another while drawing; the newcomer is
  // drawn last this frame and sorted in the next.
  for (std::size_t i = 0; i < list.size(); ++i) {
    resetState();
    list[i].overlay->DrawOverlay(w, h);
  }
  m.overlayDrawCalls += m.debug.drawCalls();
  // A scissor test left on by the last overlay would clip a framebuffer blit, so the state is
  // reset once more.
  resetState();
  const double t1 = ThreadCpuSeconds();

  m.target.Resolve();
  // Reading back and encoding fall between t1 and t2, so a screenshot raises that frame's
  // presentSeconds.
  if (!m.pendingShot.empty()) {
    m.shotError.clear();
    // A failure without a message gets one here, so an empty shotError can mean success. The path
    // is dropped either way, with no retry.
    if (!SavePng(m.pendingShot, &m.shotError) && m.shotError.empty()) m.shotError = "cannot write '" + m.pendingShot + "'";
    m.pendingShot.clear();
  }
  if (!m.window.offscreen()) {
    m.target.BlitToScreen(w, h);
    m.window.Swap();
  } else {
    // Nobody looks at an offscreen surface, but a frame is still ended as a swap
    // would end it: waiting for the GPU keeps the driver from queueing frame
    // after frame (and their memory). The frame stays readable in the target.
    glFinish();
  }
  const double t2 = ThreadCpuSeconds();

  m.stats.drawCalls = s.drawCalls + m.overlayDrawCalls;
  m.stats.batches = s.batches;
  m.stats.renderers = s.renderers;
  m.stats.updatedRenderers = s.updatedRenderers;
  m.stats.visitedRenderers = s.visitedRenderers;
  m.stats.particles = s.particles;
  m.stats.bytesUploaded = s.bytesUploaded + m.overlayBytes;
  m.stats.overlayBytesUploaded = m.overlayBytes;
  m.stats.sceneSeconds = t1 - t0;
  m.stats.driverSeconds = s.driverSeconds + m.overlayDriverSeconds + stateSeconds;
  m.stats.presentSeconds = t2 - t1;
}

}  // namespace plat
