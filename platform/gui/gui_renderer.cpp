#include "platform/gui/gui_renderer.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/gui/canvas.h"
#include "platform/gui/font_library.h"
#include "platform/gui/graphic.h"
#include "platform/gui/gui_shader_source.h"
#include "platform/gui/text_line_key.h"
#include "platform/gui/ui_event_system.h"
#include "platform/gui/ui_texture.h"
#include "platform/render/renderer.h"

namespace plat {
namespace {

static_assert(sizeof(UIVertex) == 24 * sizeof(float), "UIVertex must stay tightly packed for the vertex layout");

// Cached textures unused for this many frames are freed (counters that change every frame).
constexpr std::uint64_t kEvictAfterFrames = 180;
constexpr std::uint64_t kEvictEveryFrames = 60;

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

GLuint MakeTexture(int w, int h, const std::uint8_t* rgba) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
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
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ibo = 0;
  GLuint white = 0;
  GLuint clear = 0;  // drawn for text that could not be rasterised
  std::size_t vboBytes = 0;
  std::size_t iboQuads = 0;
  std::uint64_t frame = 0;
  std::unordered_map<TextLineKey, CachedTexture, TextLineKeyHash> text;
  std::unordered_map<std::uint64_t, CachedTexture> pictures;
  std::vector<std::uint8_t> scratch;
  std::vector<std::uint32_t> indices;
  int uploads = 0;

  ~Gl() {
    for (auto& [k, t] : text) glDeleteTextures(1, &t.texture);
    for (auto& [k, t] : pictures) glDeleteTextures(1, &t.texture);
    const GLuint textures[2] = {white, clear};
    glDeleteTextures(2, textures);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
  }

  GLuint Resolve(const UIQuadTexture& t) {
    switch (t.kind) {
      case UIQuadTexture::Kind::White: return white;
      case UIQuadTexture::Kind::Picture: return Picture(*t.picture);
      case UIQuadTexture::Kind::Text: return Text(*t.text);
    }
    return white;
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
    c.texture = MakeTexture(pic.width(), pic.height(), scratch.data());
    c.version = pic.version();
    ++uploads;
    return c.texture;
  }

  GLuint Text(const TextLineKey& key) {
    auto it = text.find(key);
    if (it == text.end()) {
      CachedTexture c;
      int w = 0, h = 0;
      if (FontLibrary::Shared().Rasterize(key.text, key.pixelSize, key.bold, key.outlinePixels, scratch, w, h) &&
          w > 0 && h > 0) {
        c.texture = MakeTexture(w, h, scratch.data());
        ++uploads;
      }
      it = text.emplace(key, c).first;
    }
    it->second.lastUsed = frame;
    return it->second.texture ? it->second.texture : clear;
  }

  void Evict() {
    if (frame % kEvictEveryFrames != 0) return;
    const auto stale = [this](const CachedTexture& c) { return frame - c.lastUsed > kEvictAfterFrames; };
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
  glDeleteShader(vs);
  glDeleteShader(fs);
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
  const std::uint8_t clear[4] = {0, 0, 0, 0};
  gl->white = MakeTexture(1, 1, white);
  gl->clear = MakeTexture(1, 1, clear);
  gl_ = std::move(gl);
  return true;
}

void GuiRenderer::DrawOverlay(int pixelWidth, int pixelHeight) {
  stats_ = Stats{};
  if (!engine_ || failed_ || pixelWidth <= 0 || pixelHeight <= 0) return;
  UIEventSystem* events = engine_->FindModule<UIEventSystem>();
  if (!events || events->canvases().empty()) return;

  // Laid out in the engine's screen pixels, which input also uses; clip space
  // then maps them onto the drawable whatever its size.
  frame_.Build(events->canvases(), {engine_->screenWidth(), engine_->screenHeight()});
  mesh_.Clear();
  for (const UIDrawItem& item : frame_.items()) item.graphic->Populate(mesh_, item);
  stats_.quads = static_cast<int>(mesh_.quadCount());
  if (mesh_.quadCount() == 0 || !EnsureGl()) return;

  Gl& gl = *gl_;
  ++gl.frame;
  gl.uploads = 0;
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

  const std::size_t bytes = mesh_.vertices().size() * sizeof(UIVertex);
  glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
  if (bytes > gl.vboBytes) {
    gl.vboBytes = bytes + bytes / 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gl.vboBytes), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), mesh_.vertices().data());
  gl.EnsureIndices(mesh_.quadCount());

  for (const UIDrawBatch& b : mesh_.batches()) {
    glBindTexture(GL_TEXTURE_2D, gl.Resolve(b.texture));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(b.firstQuad) * 6 * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
  }

  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);

  if (Renderer* r = engine_->FindModule<Renderer>()) r->ReportDrawCalls(stats_.drawCalls);
  gl.Evict();
  stats_.uploads = gl.uploads;
  stats_.textTextures = static_cast<int>(gl.text.size());
  stats_.pictureTextures = static_cast<int>(gl.pictures.size());
}

}  // namespace plat
