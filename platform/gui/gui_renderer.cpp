#include "platform/gui/gui_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/gui/canvas.h"
#include "platform/gui/font_library.h"
#include "platform/gui/graphic.h"
#include "platform/gui/gui_shader_source.h"
#include "platform/gui/text_line_key.h"
#include "platform/gui/ui_event_system.h"
#include "platform/gui/ui_text_atlas.h"
#include "platform/gui/ui_texture.h"
#include "platform/render/cpu_clock.h"
#include "platform/render/renderer.h"

namespace plat {
namespace {

static_assert(sizeof(UIVertex) == 24 * sizeof(float), "UIVertex must stay tightly packed for the vertex layout");

// Cached textures unused for this many frames are freed (counters that change every frame).
constexpr std::uint64_t kEvictAfterFrames = 180;
constexpr std::uint64_t kEvictEveryFrames = 60;

// The text atlas: 1024 texels square, its first rows holding a white patch
// that flat shapes sample and a clear one for text with nothing to show; both
// are 4 x 4 so filtering at their centres reads only them. It keeps two
// channels (2 MB), the only ones a text line has: the fill's coverage and the
// outline's. The patches are grey (both channels equal), so the shader reads
// a shape's texel from the atlas as (r, r, r, g), which is what four channels
// held.
constexpr int kAtlasSize = 1024;
constexpr int kAtlasReservedRows = 4;
struct Patch {
  float x, y;  // the patch's centre, in texels
};
constexpr Patch kWhitePatch{2.f, 2.f};
constexpr Patch kClearPatch{6.f, 2.f};

struct CachedTexture {
  GLuint texture = 0;
  std::uint64_t version = 0;
  std::uint64_t lastUsed = 0;
};

GLuint CompileShader(GLenum type, const char* source, std::string& error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof(log), nullptr, log);
    error = std::string(type == GL_VERTEX_SHADER ? "GUI vertex shader: " : "GUI fragment shader: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint MakeTexture(int w, int h, const std::uint8_t* pixels, bool twoChannels = false) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (twoChannels)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, w, h, 0, GL_RG, GL_UNSIGNED_BYTE, pixels);
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

}  // namespace

struct GuiRenderer::Gl {
  GLuint program = 0;
  GLint textureUniform = -1;
  GLint atlasUniform = -1;  // 1 while the two-channel atlas is bound
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ibo = 0;
  GLuint white = 0;
  std::size_t vboBytes = 0;
  std::size_t iboQuads = 0;
  std::uint64_t frame = 0;
  // Lines too big for the atlas keep textures of their own.
  std::unordered_map<TextLineKey, CachedTexture, TextLineKeyHash> text;
  std::unordered_map<std::uint64_t, CachedTexture> pictures;
  // The atlas: a white patch and a clear one in its first rows, then the text lines.
  GLuint atlas = 0;
  UITextAtlas packer{kAtlasSize, kAtlasReservedRows};
  struct AtlasLine {
    UITextAtlas::Rect rect;
    std::uint64_t lastUsed = 0;
    bool drawn = false;  // rasterised; false for text with nothing to show
  };
  std::unordered_map<TextLineKey, AtlasLine, TextLineKeyHash> lines;
  std::vector<std::uint8_t> scratch;
  std::vector<std::uint8_t> extruded;  // a text line with its padding, as sent to the atlas
  std::vector<UIVertex> onGpu;  // what the vertex buffer holds, so a frame sends only what changed
  std::vector<std::uint32_t> indices;
  int uploads = 0;
  std::size_t uploadBytes = 0;  // sent to GL this frame
  double driverSeconds = 0.0;   // thread CPU time inside uploads and draws this frame

  ~Gl() {
    for (auto& [k, t] : text) glDeleteTextures(1, &t.texture);
    for (auto& [k, t] : pictures) glDeleteTextures(1, &t.texture);
    const GLuint textures[2] = {white, atlas};
    glDeleteTextures(2, textures);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
  }

  GLuint Picture(const UITexture& pic) {
    if (pic.width() <= 0 || pic.height() <= 0) return white;
    CachedTexture& c = pictures[pic.id()];
    c.lastUsed = frame;
    if (c.texture && c.version == pic.version()) return c.texture;
    // Premultiplied on upload, so that linear filtering blends colours by their coverage.
    const auto& src = pic.pixels();
    scratch.resize(src.size());
    for (std::size_t i = 0; i + 3 < src.size(); i += 4) {
      const unsigned a = src[i + 3];
      scratch[i] = static_cast<std::uint8_t>((src[i] * a + 127) / 255);
      scratch[i + 1] = static_cast<std::uint8_t>((src[i + 1] * a + 127) / 255);
      scratch[i + 2] = static_cast<std::uint8_t>((src[i + 2] * a + 127) / 255);
      scratch[i + 3] = static_cast<std::uint8_t>(a);
    }
    if (c.texture) glDeleteTextures(1, &c.texture);
    const double t0 = ThreadCpuSeconds();
    c.texture = MakeTexture(pic.width(), pic.height(), scratch.data());
    driverSeconds += ThreadCpuSeconds() - t0;
    uploadBytes += scratch.size();
    c.version = pic.version();
    ++uploads;
    return c.texture;
  }

  // Makes sure the line is in the atlas (or has its own texture when too big);
  // false when the atlas has no room left for it.
  bool PlaceText(const TextLineKey& key) {
    if (auto it = lines.find(key); it != lines.end()) {
      it->second.lastUsed = frame;
      return true;
    }
    if (auto it = text.find(key); it != text.end()) {
      it->second.lastUsed = frame;
      return true;
    }
    int w = 0, h = 0;
    const bool drawn =
        FontLibrary::Shared().Rasterize(key.text, key.pixelSize, key.bold, key.outlinePixels, scratch, w, h) && w > 0 && h > 0;
    if (drawn && !packer.Fits(w, h)) {
      CachedTexture c;
      const double t0 = ThreadCpuSeconds();
      c.texture = MakeTexture(w, h, scratch.data());
      driverSeconds += ThreadCpuSeconds() - t0;
      uploadBytes += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
      ++uploads;
      c.lastUsed = frame;
      text.emplace(key, c);
      return true;
    }
    AtlasLine line;
    line.lastUsed = frame;
    line.drawn = drawn;
    if (drawn) {
      if (!packer.Place(w, h, line.rect)) return false;
      // Sent with its edge texels repeated into the padding round it, so that
      // filtering at its edges reads what a texture of its own clamps to;
      // only the fill and outline channels go (blue is 0, alpha their maximum).
      const int pw = w + 2, ph = h + 2;
      extruded.resize(static_cast<std::size_t>(pw) * static_cast<std::size_t>(ph) * 2);
      for (int y = 0; y < ph; ++y) {
        const int sy = std::clamp(y - 1, 0, h - 1);
        for (int x = 0; x < pw; ++x) {
          const int sx = std::clamp(x - 1, 0, w - 1);
          std::memcpy(&extruded[(static_cast<std::size_t>(y) * pw + x) * 2], &scratch[(static_cast<std::size_t>(sy) * w + sx) * 4], 2);
        }
      }
      const double t0 = ThreadCpuSeconds();
      glBindTexture(GL_TEXTURE_2D, atlas);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexSubImage2D(GL_TEXTURE_2D, 0, line.rect.x - 1, line.rect.y - 1, pw, ph, GL_RG, GL_UNSIGNED_BYTE, extruded.data());
      driverSeconds += ThreadCpuSeconds() - t0;
      uploadBytes += extruded.size();
      ++uploads;
    }
    lines.emplace(key, line);
    return true;
  }

  // Empties the atlas (its texels too, so no old glyph shows through the
  // padding), a band of rows at a time so the zeros never take 2 MB at once.
  void ClearAtlas() {
    lines.clear();
    packer.Clear();
    constexpr int kBand = 64;
    const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(kAtlasSize) * kBand * 2, 0);
    const double t0 = ThreadCpuSeconds();
    glBindTexture(GL_TEXTURE_2D, atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int y = kAtlasReservedRows; y < kAtlasSize; y += kBand) {
      const int rows = std::min(kBand, kAtlasSize - y);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, kAtlasSize, rows, GL_RG, GL_UNSIGNED_BYTE, zeros.data());
      uploadBytes += static_cast<std::size_t>(kAtlasSize) * static_cast<std::size_t>(rows) * 2;
    }
    driverSeconds += ThreadCpuSeconds() - t0;
  }

  // The texture a batch draws from, its quads' texture coordinates moved into
  // the atlas where it draws from the atlas.
  GLuint Prepare(const UIDrawBatch& b, std::vector<UIVertex>& vertices) {
    const auto remap = [&](float x, float y, float w, float h) {
      const float inv = 1.f / static_cast<float>(kAtlasSize);
      for (std::size_t v = b.firstQuad * 4u; v < (b.firstQuad + b.quadCount) * 4u; ++v) {
        glm::vec2& uv = vertices[v].uv;
        uv = glm::vec2((x + uv.x * w) * inv, (y + uv.y * h) * inv);
      }
    };
    switch (b.texture.kind) {
      case UIQuadTexture::Kind::White:
        remap(kWhitePatch.x, kWhitePatch.y, 0.f, 0.f);
        return atlas;
      case UIQuadTexture::Kind::Picture:
        return Picture(*b.texture.picture);
      case UIQuadTexture::Kind::Text: {
        if (auto it = text.find(*b.texture.text); it != text.end()) return it->second.texture;
        auto it = lines.find(*b.texture.text);
        if (it == lines.end() || !it->second.drawn) {
          remap(kClearPatch.x, kClearPatch.y, 0.f, 0.f);
        } else {
          const UITextAtlas::Rect& r = it->second.rect;
          remap(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h));
        }
        return atlas;
      }
    }
    return white;
  }

  void Evict() {
    if (frame % kEvictEveryFrames != 0) return;
    const auto stale = [this](const auto& c) { return frame - c.lastUsed > kEvictAfterFrames; };
    // A line dropped from the atlas leaves its room until the atlas is next emptied.
    std::erase_if(lines, [&](const auto& entry) { return stale(entry.second); });
    for (auto it = text.begin(); it != text.end();)
      if (stale(it->second)) {
        if (it->second.texture) glDeleteTextures(1, &it->second.texture);
        it = text.erase(it);
      } else {
        ++it;
      }
    for (auto it = pictures.begin(); it != pictures.end();)
      if (stale(it->second)) {
        glDeleteTextures(1, &it->second.texture);
        it = pictures.erase(it);
      } else {
        ++it;
      }
  }

  void EnsureIndices(std::size_t quads) {
    if (quads <= iboQuads) return;
    std::size_t n = iboQuads ? iboQuads : 256;
    while (n < quads) n *= 2;
    indices.resize(n * 6);
    for (std::size_t q = 0; q < n; ++q) {
      const auto b = static_cast<std::uint32_t>(q * 4);
      const std::uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
      for (int k = 0; k < 6; ++k) indices[q * 6 + static_cast<std::size_t>(k)] = quad[k];
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    iboQuads = n;
  }
};

GuiRenderer::GuiRenderer(Engine& engine) : engine_(&engine) {}

GuiRenderer::~GuiRenderer() = default;

void GuiRenderer::ReleaseGL() { gl_.reset(); }

bool GuiRenderer::EnsureGl() {
  if (gl_) return true;
  if (failed_) return false;
  GLuint vs = CompileShader(GL_VERTEX_SHADER, kGuiVertexShader, error_);
  GLuint fs = vs ? CompileShader(GL_FRAGMENT_SHADER, kGuiFragmentShader, error_) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    failed_ = true;
    std::fprintf(stderr, "%s\n", error_.c_str());
    return false;
  }
  auto gl = std::make_unique<Gl>();
  gl->program = glCreateProgram();
  glAttachShader(gl->program, vs);
  glAttachShader(gl->program, fs);
  glLinkProgram(gl->program);
  // Detached, so that deleting them frees the compiled shaders now (megabytes
  // of the driver's compiler output for this one) instead of with the program.
  glDetachShader(gl->program, vs);
  glDetachShader(gl->program, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  glReleaseShaderCompiler();
  GLint linked = 0;
  glGetProgramiv(gl->program, GL_LINK_STATUS, &linked);
  if (!linked) {
    char log[2048] = {};
    glGetProgramInfoLog(gl->program, sizeof(log), nullptr, log);
    error_ = std::string("GUI program: ") + log;
    failed_ = true;
    std::fprintf(stderr, "%s\n", error_.c_str());
    return false;
  }
  gl->textureUniform = glGetUniformLocation(gl->program, "u_texture");
  gl->atlasUniform = glGetUniformLocation(gl->program, "u_atlas");

  glGenVertexArrays(1, &gl->vao);
  glGenBuffers(1, &gl->vbo);
  glGenBuffers(1, &gl->ibo);
  glBindVertexArray(gl->vao);
  glBindBuffer(GL_ARRAY_BUFFER, gl->vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl->ibo);
  const GLsizei stride = sizeof(UIVertex);
  const int sizes[7] = {4, 2, 2, 4, 4, 4, 4};
  std::uintptr_t offset = 0;
  for (GLuint i = 0; i < 7; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    offset += static_cast<std::uintptr_t>(sizes[i]) * sizeof(float);
  }
  glBindVertexArray(0);

  const std::uint8_t white[4] = {255, 255, 255, 255};
  gl->white = MakeTexture(1, 1, white);
  {
    // Made empty, then the white patch's texels written.
    gl->atlas = MakeTexture(kAtlasSize, kAtlasSize, nullptr, true);
    gl->ClearAtlas();
    std::uint8_t patch[4 * 4 * 2];
    std::memset(patch, 255, sizeof(patch));
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_RG, GL_UNSIGNED_BYTE, patch);
    const std::uint8_t none[4 * 4 * 2] = {};
    glTexSubImage2D(GL_TEXTURE_2D, 0, 4, 0, 4, 4, GL_RG, GL_UNSIGNED_BYTE, none);
  }
  gl_ = std::move(gl);
  return true;
}

// Sends the runs of quads that differ from what the buffer holds: a still
// screen sends nothing, a ticking counter a few quads.
void GuiRenderer::UploadChangedVertices(Gl& gl) {
  const std::vector<UIVertex>& now = vertices_;
  const std::size_t bytes = now.size() * sizeof(UIVertex);
  auto send = [&](std::size_t first, std::size_t count) {
    const double t0 = ThreadCpuSeconds();
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(UIVertex)), static_cast<GLsizeiptr>(count * sizeof(UIVertex)),
                    now.data() + first);
    gl.driverSeconds += ThreadCpuSeconds() - t0;
    gl.uploadBytes += count * sizeof(UIVertex);
  };
  if (bytes > gl.vboBytes) {
    gl.vboBytes = bytes + bytes / 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gl.vboBytes), nullptr, GL_STREAM_DRAW);
    send(0, now.size());
    gl.onGpu = now;
    return;
  }
  // Neighbouring runs closer than this many vertices go as one call.
  constexpr std::size_t kGap = 16;
  const std::size_t common = std::min(now.size(), gl.onGpu.size());
  std::size_t runStart = 0, runEnd = 0;  // the run being gathered, [start, end)
  bool inRun = false;
  for (std::size_t i = 0; i < now.size(); ++i) {
    const bool changed = i >= common || std::memcmp(&now[i], &gl.onGpu[i], sizeof(UIVertex)) != 0;
    if (!changed) continue;
    if (inRun && i > runEnd + kGap) {
      send(runStart, runEnd - runStart);
      inRun = false;
    }
    if (!inRun) {
      runStart = i;
      inRun = true;
    }
    runEnd = i + 1;
  }
  if (inRun) send(runStart, runEnd - runStart);
  // The frame's list becomes the record of the buffer; the next frame builds its own afresh.
  gl.onGpu.swap(vertices_);
}

void GuiRenderer::DrawOverlay(int pixelWidth, int pixelHeight) {
  stats_ = Stats{};
  if (!engine_ || failed_ || pixelWidth <= 0 || pixelHeight <= 0) return;
  UIEventSystem* events = engine_->FindModule<UIEventSystem>();
  if (!events || events->canvases().empty()) return;

  // Laid out in the engine's screen pixels, which input also uses; clip space
  // then maps them onto the drawable whatever its size.
  // The event system lays it out once for this draw and the next input poll.
  const UIFrame& frame = events->BuildFrameForDrawing();
  mesh_.Clear();
  for (const UIDrawItem& item : frame.items()) item.graphic->Populate(mesh_, item);
  stats_.quads = static_cast<int>(mesh_.quadCount());
  if (mesh_.quadCount() == 0 || !EnsureGl()) return;

  Gl& gl = *gl_;
  ++gl.frame;
  gl.uploads = 0;
  gl.uploadBytes = 0;
  gl.driverSeconds = 0.0;
  const double stateStart = ThreadCpuSeconds();
  glViewport(0, 0, pixelWidth, pixelHeight);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  glUseProgram(gl.program);
  glBindVertexArray(gl.vao);
  glActiveTexture(GL_TEXTURE0);
  glUniform1i(gl.textureUniform, 0);
  glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);  // where UploadChangedVertices sends; nothing before it binds another
  gl.driverSeconds += ThreadCpuSeconds() - stateStart;

  // Every line of the frame in the atlas first; one that finds it full empties
  // it, and the frame's lines are placed again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    bool placed = true;
    for (const UIDrawBatch& b : mesh_.batches())
      if (b.texture.kind == UIQuadTexture::Kind::Text && !gl.PlaceText(*b.texture.text)) {
        placed = false;
        break;
      }
    if (placed) break;
    gl.ClearAtlas();
  }
  // Neighbouring batches that now share a texture are drawn as one.
  vertices_.assign(mesh_.vertices().begin(), mesh_.vertices().end());
  runs_.clear();
  for (const UIDrawBatch& b : mesh_.batches()) {
    const GLuint texture = gl.Prepare(b, vertices_);
    if (!runs_.empty() && runs_.back().texture == texture && runs_.back().firstQuad + runs_.back().quadCount == b.firstQuad)
      runs_.back().quadCount += b.quadCount;
    else
      runs_.push_back(Run{texture, b.firstQuad, b.quadCount});
  }

  UploadChangedVertices(gl);
  gl.EnsureIndices(mesh_.quadCount());

  // One clock reading for the whole pass (the clock is a system call); the
  // texture binds between the draws and the state left behind are GL calls too.
  const double drawStart = ThreadCpuSeconds();
  int atlasBound = -1;
  for (const Run& r : runs_) {
    glBindTexture(GL_TEXTURE_2D, r.texture);
    if (const int atlas = r.texture == gl.atlas ? 1 : 0; atlas != atlasBound) {
      glUniform1i(gl.atlasUniform, atlas);
      atlasBound = atlas;
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(r.firstQuad) * 6 * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  gl.driverSeconds += ThreadCpuSeconds() - drawStart;

  if (Renderer* r = engine_->FindModule<Renderer>()) {
    r->ReportDrawCalls(stats_.drawCalls);
    r->ReportOverlayWork(gl.uploadBytes, gl.driverSeconds);
  }
  gl.Evict();
  stats_.uploads = gl.uploads;
  stats_.bytesUploaded = gl.uploadBytes;
  stats_.textTextures = static_cast<int>(gl.text.size() + gl.lines.size());
  stats_.pictureTextures = static_cast<int>(gl.pictures.size());
}

}  // namespace plat
