#include "platform/render/gl_scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <optional>

#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "platform/render/cpu_clock.h"
#include "platform/render/gl_program.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_list.h"

namespace plat::gl {
namespace {

constexpr std::uint32_t kMaxDirtyRanges = 32;
constexpr std::uint32_t kMergeGap = 64;  // elements; closer ranges upload as one
constexpr std::size_t kVertexBufferFloor = 256;  // vertices: the smallest batch buffer
constexpr std::uint64_t kGarbageFrames = 120;
// Geometry left empty or unused goes soon: when a level is torn down and the
// next one built, the old level's buffers would otherwise live on beside the
// new ones (several MB on the larger levels). Textures keep the longer grace,
// as one shown now and then would be sent again each time.
constexpr std::uint64_t kGeometryGarbageFrames = 10;
constexpr float kFlat = 0.02f;  // world units; thinner than this is ground, not a caster

// One vertex attribute of an interleaved vertex, `offset` bytes into it.
void Attribute(GLuint location, GLint size, GLenum type, bool normalized, GLsizei stride, std::size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, size, type, normalized ? GL_TRUE : GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

void SetupLayout(GLuint vao, GLuint vbo, GLuint ibo) {
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
  Attribute(kPosition, 3, GL_FLOAT, false, stride, offsetof(GpuVertex, position));
  Attribute(kNormal, 3, GL_FLOAT, false, stride, offsetof(GpuVertex, normal));
  Attribute(kUv, 2, GL_FLOAT, false, stride, offsetof(GpuVertex, uv));
  Attribute(kColor, 4, GL_UNSIGNED_BYTE, true, stride, offsetof(GpuVertex, color));
  Attribute(kObject, 1, GL_FLOAT, false, stride, offsetof(GpuVertex, object));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glBindVertexArray(0);
}

// Particles and blob shadows: flat, unlit quads, so a smaller vertex (the
// stream is rebuilt and sent every frame); the normal is a constant.
void SetupStreamLayout(GLuint vao, GLuint vbo, GLuint ibo) {
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  const auto stride = static_cast<GLsizei>(sizeof(StreamVertex));
  Attribute(kPosition, 3, GL_FLOAT, false, stride, offsetof(StreamVertex, position));
  Attribute(kUv, 2, GL_UNSIGNED_BYTE, true, stride, offsetof(StreamVertex, uv));
  Attribute(kColor, 4, GL_UNSIGNED_BYTE, true, stride, offsetof(StreamVertex, color));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glBindVertexArray(0);
}

// v in 0..1 to 0..255, halves rounded up (as lround does for these); a few a
// particle corner, so no library call. x - trunc(x) is exact for these floats.
std::uint8_t ToByte(float v) {
  const float x = std::clamp(v, 0.f, 1.f) * 255.f;
  if (!(x >= 0.f)) return 0;  // NaN
  const int whole = static_cast<int>(x);
  return static_cast<std::uint8_t>(whole + (x - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

// Vertex of a mesh at index i, transformed; missing attributes get defaults.
inline GpuVertex Transform(const Mesh& m, std::size_t i, const glm::mat4& model, const glm::mat3& normalMatrix) {
  GpuVertex v;
  v.position = glm::vec3(model * glm::vec4(m.vertices[i], 1.f));
  const glm::vec3 n = i < m.normals.size() ? normalMatrix * m.normals[i] : glm::vec3(0.f, 1.f, 0.f);
  const float len = glm::length(n);
  v.normal = len > 1e-12f ? n / len : glm::vec3(0.f, 1.f, 0.f);
  v.uv = i < m.uv.size() ? m.uv[i] : glm::vec2(0.f);
  if (i < m.colors.size()) {
    const glm::vec4& c = m.colors[i];
    v.color[0] = ToByte(c.r), v.color[1] = ToByte(c.g), v.color[2] = ToByte(c.b), v.color[3] = ToByte(c.a);
  } else {
    v.color[0] = v.color[1] = v.color[2] = v.color[3] = 255;
  }
  v.object = 0.f;
  return v;
}

// Vertex of a mesh at index i in the mesh's own space, placed by the transform
// of `object`. A missing normal is left zero, which the shader turns into world
// up whatever the transform (as the plain path does).
inline GpuVertex LocalVertex(const Mesh& m, std::size_t i, float object) {
  GpuVertex v;
  v.position = m.vertices[i];
  v.normal = i < m.normals.size() ? m.normals[i] : glm::vec3(0.f);
  v.uv = i < m.uv.size() ? m.uv[i] : glm::vec2(0.f);
  if (i < m.colors.size()) {
    const glm::vec4& c = m.colors[i];
    v.color[0] = ToByte(c.r), v.color[1] = ToByte(c.g), v.color[2] = ToByte(c.b), v.color[3] = ToByte(c.a);
  } else {
    v.color[0] = v.color[1] = v.color[2] = v.color[3] = 255;
  }
  v.object = object;
  return v;
}

// Measures the time spent inside the GL driver (with software GL, that is where
// vertices are processed and triangles set up), apart from the renderer's own work.
// Reading the thread clock is a system call, so a timer spans a whole run of GL
// calls (a pass of draws with their state changes) rather than each call; what
// the renderer itself works out for a pass (sorting, normal matrices, quads) is
// done before the pass starts, so it is never counted as the driver's.
class DriverTimer {
 public:
  explicit DriverTimer(SceneStats& stats) : stats_(stats), start_(ThreadCpuSeconds()) {}
  ~DriverTimer() { stats_.driverSeconds += ThreadCpuSeconds() - start_; }
  DriverTimer(const DriverTimer&) = delete;
  DriverTimer& operator=(const DriverTimer&) = delete;

 private:
  SceneStats& stats_;
  double start_;
};

// Slot ids carry the renderer's tag in their top bits, so an id handed out by
// an earlier renderer is never mistaken for one of ours.
std::uint32_t g_nextTag = 0;
// Render lists know their tracker by this id; unlike the tag it never repeats.
std::uint32_t g_nextClaim = 0;
constexpr int kTagShift = 24;
constexpr std::uint32_t kIndexMask = (1u << kTagShift) - 1;

}  // namespace

// ---------------------------------------------------------------------------
// Set-up

bool SceneRenderer::Init(std::string& error) {
  program_ = BuildProgram(kSceneVertexShader, kSceneFragmentShader, error);
  if (!program_) return false;
  u_.viewProj = glGetUniformLocation(program_, "u_viewProj");
  u_.model = glGetUniformLocation(program_, "u_model");
  u_.normalMatrix = glGetUniformLocation(program_, "u_normalMatrix");
  u_.outline = glGetUniformLocation(program_, "u_outline");
  u_.texST = glGetUniformLocation(program_, "u_texST");
  u_.color = glGetUniformLocation(program_, "u_color");
  u_.emission = glGetUniformLocation(program_, "u_emission");
  u_.lit = glGetUniformLocation(program_, "u_lit");
  u_.useTexture = glGetUniformLocation(program_, "u_useTexture");
  u_.texture = glGetUniformLocation(program_, "u_texture");
  u_.toLight = glGetUniformLocation(program_, "u_toLight");
  u_.lightColor = glGetUniformLocation(program_, "u_lightColor");
  u_.ambient = glGetUniformLocation(program_, "u_ambient");
  u_.useTransforms = glGetUniformLocation(program_, "u_useTransforms");
  u_.transforms = glGetUniformLocation(program_, "u_transforms");
  glGenTextures(1, &transformTexture_);
  glBindTexture(GL_TEXTURE_2D, transformTexture_);
  // Float textures are not filterable; read with texelFetch, complete with NEAREST.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  transformRows_ = 0;
  glGenVertexArrays(1, &streamVao_);
  glGenBuffers(1, &streamVbo_);
  glGenBuffers(1, &quadIbo_);
  SetupStreamLayout(streamVao_, streamVbo_, quadIbo_);
  slots_.resize(1);  // index 0 means "none"
  tag_ = (g_nextTag++ % 255u) + 1u;
  if (++g_nextClaim == 0) ++g_nextClaim;
  claim_ = g_nextClaim;
  orderSeen_ = ~0ull;

  particleMaterial_ = std::make_shared<Material>();
  particleMaterial_->name = "Default-Particle";
  particleMaterial_->lit = false;
  particleMaterial_->transparent = true;
  particleMaterial_->doubleSided = true;
  particleMaterial_->texture = Textures::SoftDot();
  shadowMaterial_ = std::make_shared<Material>(*particleMaterial_);
  shadowMaterial_->name = "Blob-Shadow";
  return true;
}

void SceneRenderer::Release() {
  for (auto& [key, b] : batches_) {
    glDeleteVertexArrays(1, &b->vao);
    glDeleteBuffers(1, &b->vbo);
    glDeleteBuffers(1, &b->ibo);
  }
  batches_.clear();
  batchOrder_.clear();
  for (auto& [key, g] : soloMeshes_) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
  }
  soloMeshes_.clear();
  slots_.clear();
  freeSlots_.clear();
  soloSlots_.clear();
  casters_.clear();
  wantedRenderers_ = 0;
  claim_ = 0;
  textures_.Release();
  if (streamVao_) glDeleteVertexArrays(1, &streamVao_);
  if (streamVbo_) glDeleteBuffers(1, &streamVbo_);
  if (quadIbo_) glDeleteBuffers(1, &quadIbo_);
  if (program_) glDeleteProgram(program_);
  if (transformTexture_) glDeleteTextures(1, &transformTexture_);
  streamVao_ = streamVbo_ = quadIbo_ = program_ = transformTexture_ = 0;
  transforms_.clear();
  dirtyTransforms_.clear();
  transformRows_ = 0;
}

// ---------------------------------------------------------------------------
// Slots and parts

std::uint32_t SceneRenderer::AcquireSlot(MeshRenderer& r) {
  std::uint32_t id;
  if (!freeSlots_.empty()) {
    id = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    id = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[id];
  s = Slot{};
  s.owner = &r;
  s.inUse = true;
  r.renderSlot = (tag_ << kTagShift) | id;
  return id;
}

void SceneRenderer::FreePart(Part& p) {
  Batch* b = p.batch;
  if (!b) return;
  // The range stays allocated until the batch is compacted; it draws nothing meanwhile.
  std::fill(b->indices.begin() + p.iOff, b->indices.begin() + p.iOff + p.iCap, p.vOff);
  b->iDirty.push_back({p.iOff, p.iOff + p.iCap});
  b->liveV -= p.vCap;
  b->liveI -= p.iCap;
  const std::uint32_t m = p.member;
  b->members[m] = b->members.back();
  b->members.pop_back();
  if (m < b->members.size()) {
    auto [slot, part] = b->members[m];
    slots_[slot].parts[part].member = m;
  }
  if (b->members.empty()) b->emptySince = frame_;
  p.batch = nullptr;
  p.vCap = p.iCap = 0;
}

void SceneRenderer::ReleaseParts(std::uint32_t slot) {
  Slot& s = slots_[slot];
  for (Part& p : s.parts) FreePart(p);
  s.parts.clear();
  s.drawn = false;
  s.mesh = nullptr;
  s.boundsMesh = nullptr;
}

void SceneRenderer::ReleaseSlot(std::uint32_t slot) {
  if (slot == 0 || slot >= slots_.size() || !slots_[slot].inUse) return;
  ReleaseParts(slot);
  if (slots_[slot].wanted) --wantedRenderers_;
  slots_[slot].wanted = false;
  slots_[slot].inUse = false;
  UpdateMembership(slot);
  slots_[slot].owner = nullptr;
  freeSlots_.push_back(slot);
}

bool SceneRenderer::PartsMatch(const Slot& s, const MeshRenderer& r) const {
  std::size_t i = 0;
  auto check = [&](const MaterialPtr& m) {
    if (!m) return true;
    if (i >= s.parts.size() || s.parts[i].material != m) return false;
    ++i;
    return true;
  };
  if (!check(r.material)) return false;
  for (const auto& m : r.extraMaterials)
    if (!check(m)) return false;
  return i == s.parts.size();
}

void SceneRenderer::BuildParts(std::uint32_t slot, const MeshRenderer& r) {
  ReleaseParts(slot);
  Slot& s = slots_[slot];
  auto add = [&](const MaterialPtr& m) {
    if (m) s.parts.push_back(Part{m});
  };
  add(r.material);
  for (const auto& m : r.extraMaterials) add(m);
}

SceneRenderer::Batch& SceneRenderer::BatchFor(const MaterialPtr& m) {
  auto& entry = batches_[m.get()];
  if (!entry) {
    entry = std::make_unique<Batch>();
    entry->material = m;
    glGenVertexArrays(1, &entry->vao);
    glGenBuffers(1, &entry->vbo);
    glGenBuffers(1, &entry->ibo);
    SetupLayout(entry->vao, entry->vbo, entry->ibo);
    batchOrder_.push_back(entry.get());
  }
  return *entry;
}

void SceneRenderer::Allocate(std::uint32_t slot, std::uint32_t partIndex, std::uint32_t vCount, std::uint32_t iCount) {
  Slot& s = slots_[slot];
  Part& p = s.parts[partIndex];
  if (p.batch && p.vCap >= vCount && p.iCap >= iCount) return;
  FreePart(p);
  Batch& b = BatchFor(p.material);
  // Headroom, so a mesh that grows a little (a carved block) stays in place.
  p.vCap = vCount + vCount / 4 + 4;
  p.iCap = ((iCount + iCount / 4 + 6) + 2) / 3 * 3;
  p.vOff = b.vEnd;
  p.iOff = b.iEnd;
  b.vEnd += p.vCap;
  b.iEnd += p.iCap;
  // The GL index buffer follows this array's capacity, so both grow by a
  // quarter, as the vertex buffer does, rather than doubling.
  if (b.iEnd > b.indices.capacity()) b.indices.reserve(std::max<std::size_t>(b.iEnd, b.indices.capacity() + b.indices.capacity() / 4));
  b.indices.resize(b.iEnd, p.vOff);
  b.liveV += p.vCap;
  b.liveI += p.iCap;
  p.batch = &b;
  p.member = static_cast<std::uint32_t>(b.members.size());
  b.members.emplace_back(slot, partIndex);
}

GpuVertex* SceneRenderer::Stage(Batch& b, std::uint32_t at, std::size_t count) {
  GpuVertex* from = staged_.Take(count);
  // Writes that follow each other in the buffer and in the staging go up as one.
  if (!b.writes.empty()) {
    StagedWrite& last = b.writes.back();
    if (last.at + last.count == at && staged_.Continues(last.from + last.count, from)) {
      last.count += static_cast<std::uint32_t>(count);
      return from;
    }
  }
  b.writes.push_back({at, static_cast<std::uint32_t>(count), from});
  return from;
}

void SceneRenderer::WriteBatched(std::uint32_t slot, const Mesh& mesh, bool writeIndices) {
  Slot& s = slots_[slot];
  const std::size_t n = mesh.vertices.size();
  Part& first = s.parts.front();
  GpuVertex* out = Stage(*first.batch, first.vOff, n);
  const auto object = static_cast<float>(slot);
  for (std::size_t i = 0; i < n; ++i) out[i] = LocalVertex(mesh, i, object);
  const std::size_t triCount = mesh.triangles.size() / 3 * 3;
  for (std::size_t k = 0; k < s.parts.size(); ++k) {
    Part& p = s.parts[k];
    Batch& b = *p.batch;
    if (k > 0) std::memcpy(Stage(b, p.vOff, n), out, n * sizeof(GpuVertex));
    if (!writeIndices) continue;
    std::uint32_t* idx = b.indices.data() + p.iOff;
    for (std::size_t i = 0; i < triCount; ++i) {
      const std::uint32_t v = mesh.triangles[i];
      idx[i] = p.vOff + (v < n ? v : 0);
    }
    std::fill(idx + triCount, idx + p.iCap, p.vOff);
    b.iDirty.push_back({p.iOff, p.iOff + p.iCap});
  }
}

bool SceneRenderer::HasBlendedPart(const Slot& s) {
  for (const Part& p : s.parts)
    if (p.material->transparent) return true;
  return false;
}

void SceneRenderer::EnsureBounds(Slot& s, const Mesh& mesh) const {
  if (s.boundsValid) return;
  s.placedBounds.Compute(mesh, s.model, s.boundsMesh != &mesh || s.boundsMeshVersion != mesh.version(), s.boundsMin, s.boundsMax);
  s.boundsMesh = &mesh;
  s.boundsMeshVersion = mesh.version();
  s.boundsValid = true;
}

void SceneRenderer::SetTransform(std::uint32_t slot, const glm::mat4& model) {
  const std::size_t at = static_cast<std::size_t>(slot) * kTexelsPerTransform;
  if (transforms_.size() < at + kTexelsPerTransform) transforms_.resize(std::max(at + kTexelsPerTransform, transforms_.size() * 2), glm::vec4(0.f));
  bool same = true;
  for (int r = 0; r < kTexelsPerTransform; ++r) {
    const glm::vec4 row(model[0][r], model[1][r], model[2][r], model[3][r]);
    if (transforms_[at + static_cast<std::size_t>(r)] != row) same = false;
    transforms_[at + static_cast<std::size_t>(r)] = row;
  }
  if (!same) dirtyTransforms_.push_back(slot);
}

void SceneRenderer::UploadTransforms(SceneStats& stats) {
  const std::size_t slotsNeeded = transforms_.size() / kTexelsPerTransform;
  const std::size_t rowsNeeded = std::max<std::size_t>(1, (slotsNeeded + kTransformsPerRow - 1) / kTransformsPerRow);
  glBindTexture(GL_TEXTURE_2D, transformTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  const GLsizei width = kTransformsPerRow * kTexelsPerTransform;
  if (rowsNeeded > transformRows_) {
    // Grown (rarely: the table doubles): the whole table goes up at once.
    transformRows_ = std::max(rowsNeeded, transformRows_ * 2);
    transforms_.resize(transformRows_ * static_cast<std::size_t>(width), glm::vec4(0.f));
    DriverTimer t(stats);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, width, static_cast<GLsizei>(transformRows_), 0, GL_RGBA, GL_FLOAT, transforms_.data());
    stats.bytesUploaded += transforms_.size() * sizeof(glm::vec4);
    dirtyTransforms_.clear();
    return;
  }
  if (dirtyTransforms_.empty()) return;
  std::sort(dirtyTransforms_.begin(), dirtyTransforms_.end());
  DriverTimer t(stats);
  // Runs of neighbouring slots in one row go up as one call; nothing unchanged is sent.
  std::size_t i = 0;
  while (i < dirtyTransforms_.size()) {
    const std::uint32_t begin = dirtyTransforms_[i];
    const std::uint32_t row = begin / kTransformsPerRow;
    std::uint32_t end = begin + 1;
    while (++i < dirtyTransforms_.size() && dirtyTransforms_[i] / kTransformsPerRow == row && dirtyTransforms_[i] <= end)
      end = std::max(end, dirtyTransforms_[i] + 1);
    const std::uint32_t column = begin % kTransformsPerRow;
    glTexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(column * kTexelsPerTransform), static_cast<GLint>(row),
                    static_cast<GLsizei>((end - begin) * kTexelsPerTransform), 1, GL_RGBA, GL_FLOAT,
                    transforms_.data() + static_cast<std::size_t>(begin) * kTexelsPerTransform);
    stats.bytesUploaded += (end - begin) * kTexelsPerTransform * sizeof(glm::vec4);
  }
  dirtyTransforms_.clear();
}

void SceneRenderer::SyncOne(MeshRenderer& r, std::uint32_t slot, SceneStats& stats) {
  Slot& s = slots_[slot];
  const Mesh* mesh = r.mesh.get();
  const bool want = r.visible && mesh && !mesh->vertices.empty() && mesh->triangles.size() >= 3 && (r.material || !r.extraMaterials.empty());
  if (want != s.wanted) wantedRenderers_ += want ? 1 : -1;
  s.wanted = want;
  if (!want) {
    if (s.drawn || !s.parts.empty()) ReleaseParts(slot);
    return;
  }
  const Node& node = r.node();
  const bool solo = mesh->vertices.size() > kSoloVertexLimit;
  const bool partsOk = PartsMatch(s, r) && s.solo == solo;
  const bool geometry = !partsOk || !s.drawn || s.mesh != mesh || s.meshVersion != mesh->version();
  const bool moved = s.transformVersion != node.transformVersion();
  if (!geometry && !moved) return;
  ++stats.updatedRenderers;
  if (!partsOk) BuildParts(slot, r);
  s.solo = solo;
  if (s.parts.empty()) return;  // every material in the list was null
  const glm::mat4& model = node.localToWorld();
  if (solo) {
    s.model = model;
    s.normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glm::vec3 lo, hi;
    mesh->Bounds(lo, hi);
    glm::vec3 wlo(1e30f), whi(-1e30f);
    for (int c = 0; c < 8; ++c) {
      const glm::vec3 corner((c & 1) ? hi.x : lo.x, (c & 2) ? hi.y : lo.y, (c & 4) ? hi.z : lo.z);
      const glm::vec3 w = glm::vec3(model * glm::vec4(corner, 1.f));
      wlo = glm::min(wlo, w);
      whi = glm::max(whi, w);
    }
    s.boundsMin = wlo;
    s.boundsMax = whi;
    s.boundsValid = true;
    SoloMesh(r.mesh, stats);
  } else {
    const auto vCount = static_cast<std::uint32_t>(mesh->vertices.size());
    const auto iCount = static_cast<std::uint32_t>(mesh->triangles.size() / 3 * 3);
    bool relocated = false;
    for (std::uint32_t k = 0; k < s.parts.size(); ++k) {
      const Part before = s.parts[k];
      Allocate(slot, k, vCount, iCount);
      relocated |= before.batch != s.parts[k].batch || before.vOff != s.parts[k].vOff;
    }
    // A move changes only the matrix; the vertices stay where they are on the GPU.
    if (geometry || relocated) WriteBatched(slot, *mesh, true);
    SetTransform(slot, model);
    // The box is read only for blob shadows and the far-to-near order of
    // blended things; a renderer moved back onto the same matrix keeps its box.
    if (geometry || !s.boundsValid || std::memcmp(&s.model, &model, sizeof(model)) != 0) {
      s.model = model;
      s.boundsValid = false;
    }
    // New geometry (a mesh at the address of a freed one included): its runs are made anew.
    if (geometry) s.boundsMesh = nullptr;
    if (r.castShadow || HasBlendedPart(s)) EnsureBounds(s, *mesh);
  }
  s.mesh = mesh;
  s.meshVersion = mesh->version();
  s.transformVersion = node.transformVersion();
  s.drawn = true;
}

// Only things standing over the ground cast a blob: not the ground itself
// (flat), nor what is sunk into it (walls, terrain, whose middle is not above
// the plane), nor what is higher than the blob fades.
bool SceneRenderer::CastsBlob(const Slot& s) const {
  const RenderSettings& rs = *settings_;
  const float height = s.boundsMin.y - rs.shadowPlaneHeight;
  const float middle = (s.boundsMin.y + s.boundsMax.y) * 0.5f;
  return !(s.boundsMax.y - s.boundsMin.y < kFlat || middle <= rs.shadowPlaneHeight + kFlat || height > rs.shadowFadeHeight);
}

void SceneRenderer::UpdateMembership(std::uint32_t slot) {
  Slot& s = slots_[slot];
  const bool solo = s.inUse && s.wanted && s.solo;
  // Made a caster since its box was last needed: the box of where it was drawn.
  if (s.inUse && s.wanted && s.drawn && s.owner->castShadow && !s.boundsValid && s.owner->mesh.get() == s.mesh &&
      s.mesh->version() == s.meshVersion)
    EnsureBounds(s, *s.mesh);
  const bool caster = s.inUse && s.wanted && s.drawn && s.owner->castShadow && CastsBlob(s);
  auto set = [&](std::vector<std::uint32_t>& list, bool& member, bool want) {
    if (member == want) return;
    member = want;
    membersMoved_ = true;
    if (want)
      list.push_back(slot);
    else
      std::erase(list, slot);
  };
  set(soloSlots_, s.inSolo, solo);
  set(casters_, s.inCasters, caster);
}

void SceneRenderer::SortMemberLists() {
  const auto byListOrder = [this](std::uint32_t a, std::uint32_t b) {
    return RenderList::IndexOf(*slots_[a].owner) < RenderList::IndexOf(*slots_[b].owner);
  };
  std::sort(soloSlots_.begin(), soloSlots_.end(), byListOrder);
  std::sort(casters_.begin(), casters_.end(), byListOrder);
}

void SceneRenderer::SyncRenderer(MeshRenderer& r, SceneStats& stats) {
  ++stats.visitedRenderers;
  std::uint32_t id = (r.renderSlot >> kTagShift) == tag_ ? r.renderSlot & kIndexMask : 0;
  if (id == 0 || id >= slots_.size() || !slots_[id].inUse || slots_[id].owner != &r) id = AcquireSlot(r);
  SyncOne(r, id, stats);
  UpdateMembership(id);
}

void SceneRenderer::SyncRenderers(RenderList& list, SceneStats& stats) {
  for (std::uint32_t id : list.releasedSlots())
    if ((id >> kTagShift) == tag_) ReleaseSlot(id & kIndexMask);
  list.releasedSlots().clear();
  settings_ = &list.settings;
  // The first frame of a list looks at every renderer; later ones only at
  // those the list reports changed (added, moved, reshaped or rewritten).
  const bool fresh = list.Claim(claim_);
  const std::vector<MeshRenderer*>& changed = list.TakeChanged();
  if (fresh) {
    for (MeshRenderer* r : list.meshRenderers()) SyncRenderer(*r, stats);
  } else {
    for (MeshRenderer* r : changed) SyncRenderer(*r, stats);
  }
  // New shadow settings change which still renderers cast a blob (rare: a level's set-up).
  if (list.settings.shadowPlaneHeight != shadowPlaneSeen_ || list.settings.shadowFadeHeight != shadowFadeSeen_) {
    shadowPlaneSeen_ = list.settings.shadowPlaneHeight;
    shadowFadeSeen_ = list.settings.shadowFadeHeight;
    for (std::uint32_t id = 1; id < slots_.size(); ++id)
      if (slots_[id].inUse) UpdateMembership(id);
  }
  if (membersMoved_ || list.orderVersion() != orderSeen_) {
    SortMemberLists();
    membersMoved_ = false;
    orderSeen_ = list.orderVersion();
  }
  stats.renderers = wantedRenderers_;
  for (Batch* b : batchOrder_) CompactIfSparse(*b);
}

void SceneRenderer::CompactIfSparse(Batch& b) {
  if (b.members.empty()) {
    // Nothing is drawn from it any more: what waited to be sent is dropped,
    // and so is its storage, which a next level would otherwise find sized
    // to the last one (it is sized anew to what is written next).
    b.vEnd = b.iEnd = 0;
    b.gpuWritten = 0;
    b.writes.clear();
    b.moves.clear();
    b.iDirty.clear();
    if (b.gpuV > 0 || b.gpuI > 0) {
      glBindVertexArray(b.vao);  // its own index buffer is bound through it, no other array's
      glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
      glBufferData(GL_ARRAY_BUFFER, 0, nullptr, GL_DYNAMIC_DRAW);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, 0, nullptr, GL_DYNAMIC_DRAW);
      glBindVertexArray(0);
      std::vector<std::uint32_t>().swap(b.indices);
      b.gpuV = b.gpuI = 0;
      b.full = true;
    }
    return;
  }
  if (!b.moves.empty()) return;  // the last compaction has not reached the GPU yet
  const bool sparse = (b.vEnd > 4096 && b.liveV < b.vEnd / 2) || (b.iEnd > 6144 && b.liveI < b.iEnd / 2);
  if (!sparse) return;
  std::vector<std::uint32_t> indices;
  indices.reserve(b.liveI + b.liveI / 4);
  b.moves.reserve(b.members.size());
  b.movedFromEnd = b.vEnd;
  std::uint32_t vEnd = 0;
  for (auto [slot, part] : b.members) {
    Part& p = slots_[slot].parts[part];
    b.moves.push_back({p.vOff, vEnd, p.vCap});
    for (std::uint32_t i = 0; i < p.iCap; ++i) indices.push_back(b.indices[p.iOff + i] - p.vOff + vEnd);
    p.vOff = vEnd;
    vEnd += p.vCap;
    p.iOff = static_cast<std::uint32_t>(indices.size()) - p.iCap;
  }
  b.indices.swap(indices);
  b.vEnd = vEnd;
  b.iEnd = static_cast<std::uint32_t>(b.indices.size());
  b.full = true;
}

// A larger buffer for the batch's vertices, holding what the old one held.
// The first is sized to what the batch's first upload writes (a level's
// whole set); later ones grow by at least a quarter, so a growing level
// reallocates a few times, not every frame, while the batch holds at most a
// quarter more than it uses, and the copy, with old and new buffer alive
// together, needs 2.25 times its vertices rather than the 3 of doubling.
void SceneRenderer::GrowVertexBuffer(Batch& b, std::size_t needed) {
  const std::size_t wanted = b.gpuV == 0 ? needed : std::max(needed, b.gpuV + b.gpuV / 4);
  const std::size_t capacity = std::max(wanted, kVertexBufferFloor);
  GLuint grown = 0;
  glGenBuffers(1, &grown);
  glBindBuffer(GL_COPY_WRITE_BUFFER, grown);
  glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(GpuVertex)), nullptr, GL_DYNAMIC_DRAW);
  if (b.gpuWritten > 0) {
    glBindBuffer(GL_COPY_READ_BUFFER, b.vbo);
    glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, 0, 0, static_cast<GLsizeiptr>(b.gpuWritten * sizeof(GpuVertex)));
  }
  glDeleteBuffers(1, &b.vbo);
  b.vbo = grown;
  b.gpuV = capacity;
  SetupLayout(b.vao, b.vbo, b.ibo);
}

// The compaction's copies, into a buffer sized to the live parts with room to grow.
void SceneRenderer::CarryOutMoves(Batch& b) {
  const std::size_t capacity = std::max<std::size_t>(b.vEnd + b.vEnd / 4, kVertexBufferFloor);
  GLuint packed = 0;
  glGenBuffers(1, &packed);
  glBindBuffer(GL_COPY_WRITE_BUFFER, packed);
  glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(GpuVertex)), nullptr, GL_DYNAMIC_DRAW);
  glBindBuffer(GL_COPY_READ_BUFFER, b.vbo);
  for (const VertexMove& m : b.moves)
    glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(m.from * sizeof(GpuVertex)),
                        static_cast<GLintptr>(m.to * sizeof(GpuVertex)), static_cast<GLsizeiptr>(m.count * sizeof(GpuVertex)));
  glDeleteBuffers(1, &b.vbo);
  b.vbo = packed;
  b.gpuV = capacity;
  b.gpuWritten = b.vEnd;
  b.moves.clear();
  SetupLayout(b.vao, b.vbo, b.ibo);
}

void SceneRenderer::Upload(Batch& b, SceneStats& stats) {
  const bool wholeIndices = b.full || b.indices.capacity() > b.gpuI;
  const std::size_t frontier = b.moves.empty() ? b.vEnd : b.movedFromEnd;
  if (!wholeIndices && frontier <= b.gpuV && b.writes.empty() && b.moves.empty() && b.iDirty.empty())
    return;  // nothing to send (and no clock to read)
  DriverTimer t(stats);
  // Vertices first: the frame's writes land where their parts were placed
  // when written, and a compaction then moves the live parts together.
  if (frontier > b.gpuV) GrowVertexBuffer(b, frontier);
  if (!b.writes.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    for (const StagedWrite& w : b.writes) {
      glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(w.at * sizeof(GpuVertex)), static_cast<GLsizeiptr>(w.count * sizeof(GpuVertex)),
                      w.from);
      stats.bytesUploaded += w.count * sizeof(GpuVertex);
      b.gpuWritten = std::max(b.gpuWritten, w.at + w.count);
    }
    b.writes.clear();
  }
  if (!b.moves.empty()) CarryOutMoves(b);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
  if (wholeIndices) {
    // The GL buffer follows the CPU array's capacity, so it grows as rarely as the array does.
    b.gpuI = b.indices.capacity();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.gpuI * sizeof(std::uint32_t)), nullptr, GL_DYNAMIC_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(b.iEnd * sizeof(std::uint32_t)), b.indices.data());
    stats.bytesUploaded += b.iEnd * sizeof(std::uint32_t);
    b.full = false;
    b.iDirty.clear();
    return;
  }
  if (b.iDirty.empty()) return;
  // The ranges are merged first, then sent.
  std::vector<Range>& ranges = b.iDirty;
  std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& c) { return a.begin < c.begin; });
  std::size_t out = 0;
  for (std::size_t i = 1; i < ranges.size(); ++i) {
    if (ranges[i].begin <= ranges[out].end + kMergeGap)
      ranges[out].end = std::max(ranges[out].end, ranges[i].end);
    else
      ranges[++out] = ranges[i];
  }
  // erase, not resize: resize makes GCC's optimiser see an out-of-bounds construct that cannot happen
  ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(out + 1), ranges.end());
  if (ranges.size() > kMaxDirtyRanges) {
    ranges.front().end = ranges.back().end;
    ranges.erase(ranges.begin() + 1, ranges.end());
  }
  for (const Range& r : ranges) {
    const std::uint32_t e = std::min(r.end, b.iEnd);
    if (e <= r.begin) continue;
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(r.begin * sizeof(std::uint32_t)),
                    static_cast<GLsizeiptr>((e - r.begin) * sizeof(std::uint32_t)), b.indices.data() + r.begin);
    stats.bytesUploaded += (e - r.begin) * sizeof(std::uint32_t);
  }
  ranges.clear();
}

SceneRenderer::GpuMesh& SceneRenderer::SoloMesh(const std::shared_ptr<Mesh>& mesh, SceneStats& stats) {
  GpuMesh& g = soloMeshes_[mesh.get()];
  g.lastUsed = frame_;
  if (!g.mesh) {
    g.mesh = mesh;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    SetupLayout(g.vao, g.vbo, g.ibo);
  }
  if (g.version == mesh->version()) return g;
  // Uploaded in the mesh's own space; the draw supplies the model matrix.
  std::vector<GpuVertex>& vertices = soloVertices_;
  vertices.resize(mesh->vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) vertices[i] = Transform(*mesh, i, glm::mat4(1.f), glm::mat3(1.f));
  std::vector<std::uint32_t>& indices = soloIndices_;
  indices.resize(mesh->triangles.size() / 3 * 3);
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = mesh->triangles[i] < vertices.size() ? mesh->triangles[i] : 0;
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
               mesh->dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               mesh->dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  stats.bytesUploaded += vertices.size() * sizeof(GpuVertex) + indices.size() * sizeof(std::uint32_t);
  g.indexCount = static_cast<GLsizei>(indices.size());
  g.version = mesh->version();
  return g;
}

void SceneRenderer::CollectGarbage() {
  if (frame_ % kGeometryGarbageFrames != 0) return;
  for (auto it = soloMeshes_.begin(); it != soloMeshes_.end();) {
    if (frame_ - it->second.lastUsed > kGeometryGarbageFrames) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = soloMeshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = batches_.begin(); it != batches_.end();) {
    Batch& b = *it->second;
    if (b.members.empty() && frame_ - b.emptySince > kGeometryGarbageFrames) {
      glDeleteVertexArrays(1, &b.vao);
      glDeleteBuffers(1, &b.vbo);
      glDeleteBuffers(1, &b.ibo);
      std::erase(batchOrder_, &b);
      it = batches_.erase(it);
    } else {
      ++it;
    }
  }
  if (frame_ % 60 == 0) textures_.Collect(frame_, kGarbageFrames);
}

// ---------------------------------------------------------------------------
// Drawing

void SceneRenderer::ApplyCulling(const Material& m, bool outlinePass) {
  if (outlinePass) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);  // the pushed-out back faces show only around the silhouette
  } else if (m.doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  }
}

void SceneRenderer::UseMaterial(const Material& m, bool outlinePass) {
  ApplyCulling(m, outlinePass);
  if (outlinePass) {
    glUniform4fv(u_.color, 1, glm::value_ptr(m.outlineColor));
    glUniform3f(u_.emission, 0.f, 0.f, 0.f);
    glUniform1f(u_.lit, 0.f);
    glUniform1f(u_.useTexture, 0.f);
    glUniform1f(u_.outline, m.outlineWidth);
    return;
  }
  glUniform4fv(u_.color, 1, glm::value_ptr(m.color));
  glUniform3fv(u_.emission, 1, glm::value_ptr(m.emission));
  glUniform1f(u_.lit, m.lit ? 1.f : 0.f);
  glUniform1f(u_.outline, 0.f);
  glUniform4f(u_.texST, m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
  const GLuint tex = m.texture ? textures_.Get(m.texture, frame_) : 0;
  glUniform1f(u_.useTexture, tex ? 1.f : 0.f);
  if (tex) glBindTexture(GL_TEXTURE_2D, tex);
  if (m.transparent) {
    if (m.additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

void SceneRenderer::DrawBatch(Batch& b, bool outlinePass, SceneStats& stats) {
  if (b.members.empty() || b.iEnd == 0) return;
  UseMaterial(*b.material, outlinePass);
  glBindVertexArray(b.vao);
  glUniform1f(u_.useTransforms, 1.f);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.iEnd), GL_UNSIGNED_INT, nullptr);
  glUniform1f(u_.useTransforms, 0.f);
  ++stats.drawCalls;
  if (!outlinePass) ++stats.batches;
}

void SceneRenderer::DrawSolo(const Slot& s, const Part& p, bool outlinePass, SceneStats& stats) {
  auto it = soloMeshes_.find(s.mesh);
  if (it == soloMeshes_.end()) return;
  it->second.lastUsed = frame_;  // a still mesh is uploaded once and drawn for as long as it is shown
  UseMaterial(*p.material, outlinePass);
  glUniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(s.model));
  glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, glm::value_ptr(s.normalMatrix));
  glBindVertexArray(it->second.vao);
  glDrawElements(GL_TRIANGLES, it->second.indexCount, GL_UNSIGNED_INT, nullptr);
  ++stats.drawCalls;
  const glm::mat4 identity(1.f);
  const glm::mat3 identity3(1.f);
  glUniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(identity));
  glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, glm::value_ptr(identity3));
}

void SceneRenderer::BuildStream(RenderList& list, const Camera& camera, SceneStats& stats) {
  streamDraws_.clear();
  // Particles, grouped by material so each group is one draw.
  systems_.clear();
  std::size_t quadsNeeded = casters_.size();
  for (ParticleSystem* p : list.particleSystems())
    if (p->particleCount() > 0) {
      systems_.push_back(p);
      quadsNeeded += static_cast<std::size_t>(p->particleCount());
    }
  // Written in place: the stream keeps its size between frames, so only growth initialises vertices.
  stream_.resize(quadsNeeded * 4);
  StreamVertex* out = stream_.data();
  // The four corners c - ax - ay, c + ax - ay, c + ax + ay, c - ax + ay (as
  // c + ax * k0 + ay * k1 with k = -1 or 1 gives them, to the bit), texture
  // coordinates 0 or 1 (exact as normalised bytes).
  auto quad = [&out](const glm::vec3& c, const glm::vec3& ax, const glm::vec3& ay, const std::uint8_t color[4]) {
    const glm::vec3 left = c - ax, right = c + ax;
    const glm::vec3 corners[4] = {left - ay, right - ay, right + ay, left + ay};
    static constexpr std::uint8_t uvs[4][2] = {{0, 0}, {255, 0}, {255, 255}, {0, 255}};
    for (int k = 0; k < 4; ++k) {
      StreamVertex& v = out[k];
      v.position = corners[k];
      v.uv[0] = uvs[k][0];
      v.uv[1] = uvs[k][1];
      v.pad[0] = v.pad[1] = 0;
      std::memcpy(v.color, color, 4);
    }
    out += 4;
  };
  auto quadsWritten = [&] { return static_cast<std::uint32_t>((out - stream_.data()) / 4); };
  // Blob shadows on the ground plane under every caster above it.
  const RenderSettings& rs = list.settings;
  const std::uint32_t shadowStart = 0;
  for (std::uint32_t id : casters_) {
    const Slot& s = slots_[id];
    const float height = s.boundsMin.y - rs.shadowPlaneHeight;
    const float fade = std::clamp(1.f - std::max(0.f, height) / std::max(rs.shadowFadeHeight, 1e-3f), 0.f, 1.f);
    const std::uint8_t color[4] = {0, 0, 0, ToByte(rs.shadowStrength * fade)};
    const glm::vec3 centre((s.boundsMin.x + s.boundsMax.x) * 0.5f, rs.shadowPlaneHeight + 0.002f, (s.boundsMin.z + s.boundsMax.z) * 0.5f);
    const float rx = (s.boundsMax.x - s.boundsMin.x) * 0.5f * rs.shadowScale;
    const float rz = (s.boundsMax.z - s.boundsMin.z) * 0.5f * rs.shadowScale;
    quad(centre, glm::vec3(rx, 0.f, 0.f), glm::vec3(0.f, 0.f, rz), color);
  }
  const std::uint32_t shadowQuads = quadsWritten();
  if (shadowQuads > 0) streamDraws_.push_back({shadowMaterial_.get(), shadowStart, shadowQuads});
  shadowDraws_ = static_cast<std::uint32_t>(streamDraws_.size());

  auto materialOf = [&](const ParticleSystem* p) { return p->material ? p->material.get() : particleMaterial_.get(); };
  std::sort(systems_.begin(), systems_.end(), [&](const ParticleSystem* a, const ParticleSystem* b) { return materialOf(a) < materialOf(b); });
  const glm::vec3 right = camera.node().right();
  const glm::vec3 up = camera.node().up();
  for (ParticleSystem* ps : systems_) {
    const Material* m = materialOf(ps);
    const std::uint32_t first = quadsWritten();
    // WorldPosition's placement, taken once for the system.
    const bool inWorld = ps->simulationSpace == ParticleSystem::Space::World;
    const glm::mat4& place = ps->node().localToWorld();
    for (const ParticleSystem::Particle& p : ps->particles()) {
      const float half = ps->CurrentSize(p) * 0.5f;
      const glm::vec4 c = ps->CurrentColor(p);
      const std::uint8_t color[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
      glm::vec3 ax = right * half, ay = up * half;
      if (p.rotation != 0.f) {
        const float a = glm::radians(p.rotation), cs = std::cos(a), sn = std::sin(a);
        ax = (right * cs + up * sn) * half;
        ay = (up * cs - right * sn) * half;
      }
      quad(inWorld ? p.position : glm::vec3(place * glm::vec4(p.position, 1.f)), ax, ay, color);
    }
    const std::uint32_t count = quadsWritten() - first;
    stats.particles += static_cast<int>(count);
    if (!streamDraws_.empty() && streamDraws_.size() > shadowDraws_ && streamDraws_.back().material == m)
      streamDraws_.back().quadCount += count;
    else
      streamDraws_.push_back({m, first, count});
  }
  if (stream_.empty()) return;

  const std::size_t quads = stream_.size() / 4;
  if (quads > quadCapacity_) {
    quadCapacity_ = std::max<std::size_t>(quads, quadCapacity_ * 2);
    std::vector<std::uint32_t> idx;
    idx.reserve(quadCapacity_ * 6);
    for (std::uint32_t q = 0; q < quadCapacity_; ++q) {
      const std::uint32_t b = q * 4;
      idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(), GL_STATIC_DRAW);
  }
  DriverTimer t(stats);
  glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  if (stream_.capacity() > streamCapacity_) {
    streamCapacity_ = stream_.capacity();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamCapacity_ * sizeof(StreamVertex)), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(stream_.size() * sizeof(StreamVertex)), stream_.data());
  stats.bytesUploaded += stream_.size() * sizeof(StreamVertex);
}

void SceneRenderer::DrawStream(std::uint32_t from, std::uint32_t to, SceneStats& stats) {
  if (from >= to) return;
  glBindVertexArray(streamVao_);
  glVertexAttrib3f(kNormal, 0.f, 1.f, 0.f);  // not in the stream's vertices: face up, as the quads do
  for (std::uint32_t i = from; i < to; ++i) {
    const StreamDraw& d = streamDraws_[i];
    if (d.quadCount == 0) continue;
    UseMaterial(*d.material, false);
    if (!d.material->transparent) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(d.firstQuad) * 6 * sizeof(std::uint32_t)));
    ++stats.drawCalls;
  }
}

void SceneRenderer::Draw(RenderList& list, const Camera* camera, int width, int height, SceneStats& stats) {
  ++frame_;
  const glm::vec4 bg = camera ? camera->backgroundColor : glm::vec4(0.f, 0.f, 0.f, 1.f);
  {
    DriverTimer t(stats);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glClearDepthf(1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  SyncRenderers(list, stats);
  // Sent with or without a camera: a staged write or a compaction's moves
  // must reach the GPU before a later frame places parts anew.
  for (Batch* b : batchOrder_) Upload(*b, stats);
  // A level's first frame stages all of its vertices; that much is not kept
  // for the few a later frame writes.
  staged_.Reset();
  if (camera) {
    const glm::vec4& rc = camera->rect;
    viewProj_ = camera->projectionMatrix() * camera->viewMatrix();
    cameraPosition_ = camera->node().position();
    const Light* light = list.mainLight();
    const glm::vec3 toLight = light ? -glm::normalize(light->direction()) : glm::vec3(0.f, 1.f, 0.f);
    const glm::vec3 lightColor = light ? glm::vec3(light->color) * light->intensity : glm::vec3(0.f);

    std::optional<DriverTimer> pass(std::in_place, stats);
    glViewport(static_cast<GLint>(rc.x * static_cast<float>(width)), static_cast<GLint>(rc.y * static_cast<float>(height)),
               static_cast<GLsizei>(rc.z * static_cast<float>(width) + 0.5f), static_cast<GLsizei>(rc.w * static_cast<float>(height) + 0.5f));
    glActiveTexture(GL_TEXTURE1);
    pass.reset();
    UploadTransforms(stats);  // sorts the rows it sends, then times its own GL calls
    pass.emplace(stats);
    glUseProgram(program_);
    glUniform1i(u_.transforms, 1);
    glUniform1f(u_.useTransforms, 0.f);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(u_.texture, 0);
    glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj_));
    const glm::mat4 identity(1.f);
    const glm::mat3 identity3(1.f);
    glUniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(identity));
    glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, glm::value_ptr(identity3));
    glUniform4f(u_.texST, 1.f, 1.f, 0.f, 0.f);
    glUniform3fv(u_.toLight, 1, glm::value_ptr(toLight));
    glUniform3fv(u_.lightColor, 1, glm::value_ptr(lightColor));
    glUniform3fv(u_.ambient, 1, glm::value_ptr(list.settings.ambientLight));
    glFrontFace(GL_CW);  // fronts run clockwise in this left-handed world
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);

    // Opaque surfaces, then outlines around them (the same timed run of GL calls).
    for (Batch* b : batchOrder_)
      if (!b->material->transparent && b->material->drawSurface) DrawBatch(*b, false, stats);
    for (std::uint32_t id : soloSlots_)
      for (const Part& p : slots_[id].parts)
        if (!p.material->transparent && p.material->drawSurface) DrawSolo(slots_[id], p, false, stats);
    for (Batch* b : batchOrder_)
      if (b->material->outline) DrawBatch(*b, true, stats);
    for (std::uint32_t id : soloSlots_)
      for (const Part& p : slots_[id].parts)
        if (p.material->outline) DrawSolo(slots_[id], p, true, stats);
    pass.reset();

    // Blended things: shadows, transparent meshes far to near, particles.
    BuildStream(list, *camera, stats);
    sorted_.clear();
    for (Batch* b : batchOrder_)
      if (b->material->transparent && b->material->drawSurface && !b->members.empty()) {
        const Slot& s = slots_[b->members.front().first];
        const glm::vec3 c = (s.boundsMin + s.boundsMax) * 0.5f;
        sorted_.push_back({glm::dot(c - cameraPosition_, c - cameraPosition_), b, 0, 0});
      }
    for (std::uint32_t id : soloSlots_)
      for (std::uint32_t k = 0; k < slots_[id].parts.size(); ++k) {
        const Slot& s = slots_[id];
        if (!s.parts[k].material->transparent || !s.parts[k].material->drawSurface) continue;
        const glm::vec3 c = (s.boundsMin + s.boundsMax) * 0.5f;
        sorted_.push_back({glm::dot(c - cameraPosition_, c - cameraPosition_), nullptr, id, k});
      }
    std::sort(sorted_.begin(), sorted_.end(), [](const SortedDraw& a, const SortedDraw& b) { return a.distance > b.distance; });
    pass.emplace(stats);
    glUseProgram(program_);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.f, -1.f);
    DrawStream(0, shadowDraws_, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
    for (const SortedDraw& d : sorted_) {
      if (d.batch)
        DrawBatch(*d.batch, false, stats);
      else
        DrawSolo(slots_[d.slot], slots_[d.slot].parts[d.part], false, stats);
    }
    DrawStream(shadowDraws_, static_cast<std::uint32_t>(streamDraws_.size()), stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    pass.reset();
  }
  CollectGarbage();
}

}  // namespace plat::gl
