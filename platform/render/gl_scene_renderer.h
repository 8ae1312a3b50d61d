#pragma once
// Draws a scene's render list with one camera into the bound framebuffer.
//
// Small meshes are kept in their own space in one large vertex and index
// buffer per material and drawn with one call per material; each vertex names
// its object, whose model matrix the vertex shader reads from a transform
// texture. A mesh's vertices are written and uploaded again only when its
// version moves (a carved block); a moved object uploads only its matrix
// (48 bytes). Large meshes keep their own buffers and are drawn with a model
// matrix. Particles and blob shadows are rebuilt every frame into one stream
// buffer. Back-end header.
#include <epoxy/gl.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/chunked_staging.h"
#include "platform/render/gl_texture_cache.h"
#include "platform/render/material.h"
#include "platform/render/world_bounds.h"

namespace plat {
class Camera;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class RenderList;
struct RenderSettings;
}  // namespace plat

namespace plat::gl {

struct GpuVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  std::uint8_t color[4];
  float object;  // the slot whose transform places this vertex (batched meshes)
};

struct StreamVertex {
  glm::vec3 position;
  std::uint8_t color[4];
  std::uint8_t uv[2];
  std::uint8_t pad[2];
};

struct SceneStats {
  int drawCalls = 0;
  int batches = 0;             // material batches drawn
  int renderers = 0;           // mesh renderers drawn
  int updatedRenderers = 0;    // re-transformed or re-uploaded this frame
  int visitedRenderers = 0;    // looked at this frame
  int particles = 0;
  std::size_t bytesUploaded = 0;
  double driverSeconds = 0.0;  // thread CPU time inside GL calls: draws, uploads, state, clears
};

class SceneRenderer {
 public:
  // Meshes with more vertices than this keep their own buffers.
  static constexpr std::size_t kSoloVertexLimit = 2048;
  static constexpr std::size_t kStagingChunkVertices = 16384;

  bool Init(std::string& error);
  void Release();
  void Draw(RenderList& list, const Camera* camera, int width, int height, SceneStats& stats);
  TextureCache& textures() { return textures_; }
  std::uint64_t frame() const { return frame_; }

 private:
  struct Range {
    std::uint32_t begin, end;
  };
  struct Batch;
  struct Part {
    MaterialPtr material;  // held, so a solo part's material outlives a swap on its renderer
    Batch* batch = nullptr;
    std::uint32_t member = 0;
    std::uint32_t vOff = 0, vCap = 0, iOff = 0, iCap = 0;
  };
  struct Slot {
    MeshRenderer* owner = nullptr;
    const Mesh* mesh = nullptr;
    std::uint64_t meshVersion = 0;
    std::uint64_t transformVersion = 0;
    bool inUse = false;
    bool drawn = false;
    bool solo = false;
    bool wanted = false;     // visible with a mesh and a material: counted as drawn
    bool inSolo = false;     // on soloSlots_
    bool inCasters = false;  // on casters_
    std::vector<Part> parts;
    glm::mat4 model{1.f};
    glm::mat3 normalMatrix{1.f};  // of a mesh drawn on its own, worked out when it moves
    glm::vec3 boundsMin{0.f}, boundsMax{0.f};
    bool boundsValid = false;  // the box is that of `model` and the current mesh
    PlacedBounds placedBounds;
    const Mesh* boundsMesh = nullptr;  // the mesh and version placedBounds last saw
    std::uint64_t boundsMeshVersion = 0;
  };
  // Vertices written this frame, waiting in staged_ until the batch's upload.
  struct StagedWrite {
    std::uint32_t at, count;  // in the batch's vertex buffer
    const GpuVertex* from;    // in staged_, valid until the frame's uploads are done
  };
  // A live part's vertices moved by a compaction, copied on the GPU.
  struct VertexMove {
    std::uint32_t from, to, count;
  };
  // A batch's vertices live only in its GL buffer: a frame stages what it
  // writes and the upload sends exactly that. Its indices keep a CPU copy
  // (a tenth of the vertices' bytes), since freeing a part rewrites them.
  struct Batch {
    MaterialPtr material;
    std::vector<std::uint32_t> indices;
    std::uint32_t vEnd = 0, iEnd = 0;    // allocation frontier
    std::uint32_t liveV = 0, liveI = 0;  // capacity held by live parts
    std::vector<std::pair<std::uint32_t, std::uint32_t>> members;  // (slot, part)
    std::vector<StagedWrite> writes;
    std::vector<VertexMove> moves;  // a compaction not yet carried out on the GPU
    std::uint32_t movedFromEnd = 0;  // the frontier the moves' sources were placed under
    std::vector<Range> iDirty;
    bool full = true;  // the whole index buffer is sent
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::size_t gpuV = 0, gpuI = 0;
    std::uint32_t gpuWritten = 0;  // vertices below this have been written into the GL buffer
    std::uint64_t emptySince = 0;
  };
  struct GpuMesh {
    std::shared_ptr<Mesh> mesh;
    std::uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    std::uint64_t lastUsed = 0;
  };
  struct StreamDraw {
    const Material* material;
    std::uint32_t firstQuad, quadCount;
  };
  struct SortedDraw {
    float distance;
    Batch* batch;
    std::uint32_t slot;
    std::uint32_t part;
  };

  // Render-list bookkeeping.
  void SyncRenderers(RenderList& list, SceneStats& stats);
  void SyncRenderer(MeshRenderer& r, SceneStats& stats);
  void SyncOne(MeshRenderer& r, std::uint32_t slotIndex, SceneStats& stats);
  void UpdateMembership(std::uint32_t slot);
  bool CastsBlob(const Slot& s) const;
  void SortMemberLists();
  std::uint32_t AcquireSlot(MeshRenderer& r);
  void ReleaseSlot(std::uint32_t slot);
  void ReleaseParts(std::uint32_t slot);
  void FreePart(Part& p);
  bool PartsMatch(const Slot& s, const MeshRenderer& r) const;
  void BuildParts(std::uint32_t slot, const MeshRenderer& r);
  Batch& BatchFor(const MaterialPtr& m);
  void Allocate(std::uint32_t slot, std::uint32_t partIndex, std::uint32_t vCount, std::uint32_t iCount);
  void WriteBatched(std::uint32_t slot, const Mesh& mesh, bool writeIndices);
  void EnsureBounds(Slot& s, const Mesh& mesh) const;
  static bool HasBlendedPart(const Slot& s);
  void SetTransform(std::uint32_t slot, const glm::mat4& model);
  void UploadTransforms(SceneStats& stats);
  void CompactIfSparse(Batch& b);
  void Upload(Batch& b, SceneStats& stats);
  GpuVertex* Stage(Batch& b, std::uint32_t at, std::size_t count);
  void GrowVertexBuffer(Batch& b, std::size_t needed);
  void CarryOutMoves(Batch& b);
  GpuMesh& SoloMesh(const std::shared_ptr<Mesh>& mesh, SceneStats& stats);
  std::vector<GpuVertex> soloVertices_;  // upload scratch for large meshes
  // Batched vertices written this frame, for every batch; a chunk (640 KB) is kept between frames.
  ChunkedStaging<GpuVertex> staged_{kStagingChunkVertices};
  std::vector<std::uint32_t> soloIndices_;
  void CollectGarbage();

  // Drawing.
  void UseMaterial(const Material& m, bool outlinePass);
  void DrawBatch(Batch& b, bool outlinePass, SceneStats& stats);
  void DrawSolo(const Slot& s, const Part& p, bool outlinePass, SceneStats& stats);
  void ApplyCulling(const Material& m, bool outlinePass);
  void BuildStream(RenderList& list, const Camera& camera, SceneStats& stats);
  void DrawStream(std::uint32_t from, std::uint32_t to, SceneStats& stats);

  GLuint program_ = 0;
  struct {
    GLint viewProj, model, normalMatrix, outline, texST, color, emission, lit, useTexture, texture, toLight, lightColor, ambient;
    GLint useTransforms, transforms;
  } u_{};
  TextureCache textures_;
  std::uint64_t frame_ = 0;
  std::uint32_t tag_ = 1;

  std::vector<Slot> slots_;
  // Model matrices by slot, three rows of four floats each, as the GPU holds them.
  std::vector<glm::vec4> transforms_;
  std::vector<std::uint32_t> dirtyTransforms_;
  GLuint transformTexture_ = 0;
  std::size_t transformRows_ = 0;  // rows the GPU texture has
  std::vector<std::uint32_t> freeSlots_;
  std::unordered_map<const Material*, std::unique_ptr<Batch>> batches_;
  std::vector<Batch*> batchOrder_;
  std::unordered_map<const Mesh*, GpuMesh> soloMeshes_;

  // The render list this renderer tracks (claimed under claim_), and what it
  // last saw of its settings and order.
  std::uint32_t claim_ = 0;
  std::uint64_t orderSeen_ = ~0ull;
  float shadowPlaneSeen_ = 0.f, shadowFadeSeen_ = 0.f;
  const RenderSettings* settings_ = nullptr;
  // Slots of wanted renderers with large meshes, and of those that cast a blob
  // shadow now, both in render-list order; kept up to date as renderers change.
  std::vector<std::uint32_t> soloSlots_;
  std::vector<std::uint32_t> casters_;
  bool membersMoved_ = false;
  int wantedRenderers_ = 0;

  // Per-frame lists, kept between frames so a warm frame allocates nothing.
  std::vector<SortedDraw> sorted_;
  std::vector<ParticleSystem*> systems_;
  std::vector<StreamVertex> stream_;
  std::vector<StreamDraw> streamDraws_;
  std::uint32_t shadowDraws_ = 0;  // the first stream draws are the blob shadows
  GLuint streamVao_ = 0, streamVbo_ = 0, quadIbo_ = 0;
  std::size_t streamCapacity_ = 0, quadCapacity_ = 0;
  MaterialPtr particleMaterial_;
  MaterialPtr shadowMaterial_;
  glm::mat4 viewProj_{1.f};
  glm::vec3 cameraPosition_{0.f};
};

}  // namespace plat::gl
