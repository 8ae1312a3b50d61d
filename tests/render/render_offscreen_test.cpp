// Offscreen frames read back and checked pixel by pixel.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/core/node.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/png.h"
#include "platform/render/primitives.h"
#include "platform/render/render_list.h"
#include "platform/render/texture.h"
#include "tests/render/render_fixture.h"
#include "tests/render/sample_scene.h"

namespace rendertest {
namespace {

using plat::Image;

// The pixels of `image` that are not the colour of its first corner (the background).
std::size_t PixelsOffTheBackground(const plat::Image& image) {
  std::size_t covered = 0;
  const glm::u8vec4 bg = image.PixelAt(0, 0);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) covered += image.PixelAt(x, y) != bg;
  return covered;
}

// A point on a sphere's surface, turned `degrees` about Y from the side facing a camera on -Z.
glm::vec3 OnSphere(const glm::vec3& centre, float radius, float degrees) {
  const float a = glm::radians(degrees);
  return centre + radius * glm::vec3(std::sin(a), 0.f, -std::cos(a));
}

TEST_F(RenderTest, SampleSceneShowsBackgroundLitBoxAndParticles) {
  SampleScene s = BuildSampleScene(scene());
  Frames(2);
  const Image img = renderer().ReadPixels();
  ASSERT_EQ(img.width, kWidth);
  ASSERT_EQ(img.height, kHeight);
  EXPECT_TRUE(Near(img.PixelAt(2, 2), glm::vec3(SampleScene::kBackground)));
  EXPECT_TRUE(Near(img.PixelAt(kWidth - 3, kHeight - 3), glm::vec3(SampleScene::kBackground)));
  // The box's front face looks straight at the light: albedo x (ambient + light).
  EXPECT_TRUE(Near(PixelOf(img, *s.camera, {0.f, 0.f, -1.f}), SampleScene::LitColor()));
  EXPECT_TRUE(Near(PixelOf(img, *s.camera, {0.6f, -0.6f, -1.f}), SampleScene::LitColor()));
  // The burst's centre is the particles' own colour, drawn over the background.
  ASSERT_EQ(s.burst->particleCount(), 12);
  EXPECT_TRUE(Near(PixelOf(img, *s.camera, s.burstPosition), {1.f, 0.f, 0.f}, 8));
  EXPECT_GE(renderer().drawCallsLastFrame(), 2);
}

TEST_F(RenderTest, FacesTurnedFromTheLightGetOnlyAmbient) {
  SampleScene s = BuildSampleScene(scene());
  // Light from behind the box: the face the camera sees is lit by ambient alone.
  scene().FindNode("Light")->SetEulerAngles({0.f, 180.f, 0.f});
  Frames(1);
  const Image img = renderer().ReadPixels();
  EXPECT_TRUE(Near(PixelOf(img, *s.camera, {0.f, 0.f, -1.f}), SampleScene::kAlbedo * SampleScene::kAmbient));
}

TEST_F(RenderTest, UnlitMaterialShowsItsColourAndBackFacesAreCulled) {
  SampleScene s = BuildSampleScene(scene());
  s.boxMaterial->lit = false;
  Frames(1);
  Image img = renderer().ReadPixels();
  EXPECT_TRUE(Near(PixelOf(img, *s.camera, {0.f, 0.f, -1.f}), SampleScene::kAlbedo));
  // Seen from inside, a box shows only back faces, which are culled.
  s.camera->node().SetPosition({0.f, 0.f, 0.f});
  Frames(1);
  img = renderer().ReadPixels();
  EXPECT_TRUE(Near(img.PixelAt(kWidth / 2, kHeight / 2), glm::vec3(SampleScene::kBackground)));
  s.boxMaterial->doubleSided = true;
  Frames(1);
  img = renderer().ReadPixels();
  EXPECT_TRUE(Near(img.PixelAt(kWidth / 2, kHeight / 2), SampleScene::kAlbedo));
}

TEST_F(RenderTest, OrthographicCameraPlacesThingsWhereItsMathSays) {
  SampleScene s = BuildSampleScene(scene());
  s.camera->orthographic = true;
  s.camera->orthographicSize = 4.f;
  s.box->SetLocalScale(glm::vec3(0.25f));
  s.box->SetPosition({1.5f, -2.f, 0.f});
  Frames(1);
  const Image img = renderer().ReadPixels();
  EXPECT_TRUE(Near(PixelOf(img, *s.camera, {1.5f, -2.f, -0.25f}), SampleScene::LitColor()));
  EXPECT_TRUE(Near(PixelOf(img, *s.camera, {0.f, 0.f, 0.f}), glm::vec3(SampleScene::kBackground)));
}

TEST_F(RenderTest, TextureCoordinatesStartAtTheBottomLeft) {
  SampleScene s = BuildSampleScene(scene());
  s.box->SetActive(false);
  // Rows top first: red, green on top; blue, white below.
  const std::uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  auto tex = std::make_shared<plat::Texture>(2, 2, px);
  tex->filter = plat::Texture::Filter::Nearest;
  plat::Node& q = scene().CreateNode("Quad");
  auto& mr = q.AddComponent<plat::MeshRenderer>();
  mr.mesh = plat::Primitives::Quad(3.f, 3.f);
  mr.material = plat::MakeMaterial(glm::vec4(1.f), false);
  mr.material->texture = tex;
  Frames(1);
  const Image img = renderer().ReadPixels();
  struct Case {
    glm::vec3 at;
    glm::vec3 color;
  } cases[] = {{{-0.7f, 0.7f, 0.f}, {1, 0, 0}}, {{0.7f, 0.7f, 0.f}, {0, 1, 0}}, {{-0.7f, -0.7f, 0.f}, {0, 0, 1}}, {{0.7f, -0.7f, 0.f}, {1, 1, 1}}};
  for (const Case& c : cases) EXPECT_TRUE(Near(PixelOf(img, *s.camera, c.at), c.color)) << c.at.x << "," << c.at.y;
}

TEST_F(RenderTest, OutlineMaterialDrawsARimOutsideTheSilhouette) {
  SampleScene s = BuildSampleScene(scene());
  auto outline = plat::MakeMaterial(glm::vec4(1.f), false, "Outline");
  outline->outline = true;
  outline->drawSurface = false;
  outline->outlineColor = {1.f, 1.f, 0.f, 1.f};
  outline->outlineWidth = 0.3f;
  s.box->GetComponent<plat::MeshRenderer>()->SetMaterials({s.boxMaterial, outline});
  Frames(1);
  Image img = renderer().ReadPixels();
  const glm::vec3 justOutside(1.12f, 0.f, -1.f);
  EXPECT_TRUE(Near(PixelOf(img, *s.camera, justOutside), {1.f, 1.f, 0.f}));
  EXPECT_TRUE(Near(PixelOf(img, *s.camera, {0.f, 0.f, -1.f}), SampleScene::LitColor()));
  // Back to one material: the rim goes away.
  s.box->GetComponent<plat::MeshRenderer>()->SetMaterials({s.boxMaterial});
  Frames(1);
  img = renderer().ReadPixels();
  EXPECT_TRUE(Near(PixelOf(img, *s.camera, justOutside), glm::vec3(SampleScene::kBackground)));
}

TEST_F(RenderTest, BlobShadowDarkensTheGroundUnderACaster) {
  SampleScene s = BuildSampleScene(scene());
  s.burst->node().SetActive(false);
  s.box->SetActive(false);
  // Looking straight down at a white floor.
  s.camera->node().SetPosition({0.f, 10.f, 0.f});
  s.camera->node().SetEulerAngles({90.f, 0.f, 0.f});
  plat::Node& floor = scene().CreateNode("Floor");
  auto& fr = floor.AddComponent<plat::MeshRenderer>();
  fr.mesh = plat::Primitives::Plane(20.f, 20.f, 1);
  fr.material = plat::MakeMaterial(glm::vec4(1.f), false);
  fr.castShadow = false;
  // The caster itself is invisible glass, so the blob under it shows.
  plat::Node& caster = scene().CreateNode("Caster");
  caster.SetPosition({0.f, 1.f, 0.f});
  auto& cr = caster.AddComponent<plat::MeshRenderer>();
  cr.mesh = plat::Primitives::Sphere(1.f);
  cr.material = plat::MakeMaterial(glm::vec4(1.f, 1.f, 1.f, 0.f), false);
  cr.material->transparent = true;
  Frames(1);
  const Image img = renderer().ReadPixels();
  const glm::u8vec4 under = PixelOf(img, *s.camera, {0.f, 0.f, 0.f});
  const glm::u8vec4 away = PixelOf(img, *s.camera, {3.f, 0.f, 3.f});
  EXPECT_TRUE(Near(away, {1.f, 1.f, 1.f}));
  EXPECT_LT(under.r, 200) << "no shadow under the caster";
  EXPECT_GT(under.r, 60) << "a blob is soft, never black";
  cr.castShadow = false;
  Frames(1);
  EXPECT_TRUE(Near(PixelOf(renderer().ReadPixels(), *s.camera, {0.f, 0.f, 0.f}), {1.f, 1.f, 1.f}));
}

TEST_F(RenderTest, TransparentMeshBlendsOverWhatIsBehind) {
  SampleScene s = BuildSampleScene(scene());
  s.boxMaterial->lit = false;
  plat::Node& glass = scene().CreateNode("Glass");
  glass.SetPosition({0.f, 0.f, -2.f});
  auto& gr = glass.AddComponent<plat::MeshRenderer>();
  gr.mesh = plat::Primitives::Quad(1.f, 1.f);
  gr.material = plat::MakeMaterial(glm::vec4(0.f, 0.f, 1.f, 0.5f), false);
  gr.material->transparent = true;
  Frames(1);
  const glm::vec3 expected = SampleScene::kAlbedo * 0.5f + glm::vec3(0.f, 0.f, 1.f) * 0.5f;
  EXPECT_TRUE(Near(PixelOf(renderer().ReadPixels(), *s.camera, {0.f, 0.f, -2.f}), expected));
}

TEST_F(RenderTest, HiddenAndDestroyedRenderersDisappear) {
  SampleScene s = BuildSampleScene(scene());
  s.burst->node().SetActive(false);
  const glm::vec3 face(0.f, 0.f, -1.f);
  auto bg = glm::vec3(SampleScene::kBackground);
  s.box->GetComponent<plat::MeshRenderer>()->visible = false;
  Frames(1);
  EXPECT_TRUE(Near(PixelOf(renderer().ReadPixels(), *s.camera, face), bg));
  s.box->GetComponent<plat::MeshRenderer>()->visible = true;
  Frames(1);
  EXPECT_TRUE(Near(PixelOf(renderer().ReadPixels(), *s.camera, face), SampleScene::LitColor()));
  s.box->SetActive(false);
  Frames(1);
  EXPECT_TRUE(Near(PixelOf(renderer().ReadPixels(), *s.camera, face), bg));
  s.box->SetActive(true);
  Frames(1);
  EXPECT_TRUE(Near(PixelOf(renderer().ReadPixels(), *s.camera, face), SampleScene::LitColor()));
  scene().Destroy(s.box);
  Frames(1);
  EXPECT_TRUE(Near(PixelOf(renderer().ReadPixels(), *s.camera, face), bg));
}

TEST_F(RenderTest, ManySmallMeshesOfOneMaterialAreOneDrawAndOnlyChangesUpload) {
  SampleScene s = BuildSampleScene(scene());
  s.burst->node().SetActive(false);
  auto mat = plat::MakeMaterial(glm::vec4(0.2f, 0.8f, 0.3f, 1.f));
  std::vector<std::shared_ptr<plat::Mesh>> meshes;
  for (int i = 0; i < 500; ++i) {
    plat::Node& n = scene().CreateNode("Block");
    n.SetPosition({static_cast<float>(i % 25) * 0.1f - 1.2f, static_cast<float>(i / 25) * 0.1f - 1.f, -1.5f});
    auto& mr = n.AddComponent<plat::MeshRenderer>();
    mr.mesh = plat::Primitives::Box(glm::vec3(0.08f));
    mr.material = mat;
    mr.castShadow = false;
    meshes.push_back(mr.mesh);
  }
  Frames(1);
  const plat::FrameStats first = renderer().lastFrameStats();
  EXPECT_EQ(first.renderers, 501);
  EXPECT_LE(first.drawCalls, 3);  // box, blocks (and nothing per block)
  Frames(1);
  EXPECT_EQ(renderer().lastFrameStats().updatedRenderers, 0);
  EXPECT_EQ(renderer().lastFrameStats().bytesUploaded, 0u);
  // One block reshaped and one moved: two re-transformed, a small upload.
  meshes[7]->vertices[0] += glm::vec3(0.01f);
  meshes[7]->MarkChanged();
  scene().FindNode("Block")->Translate({0.f, 0.f, 0.01f});
  Frames(1);
  const plat::FrameStats changed = renderer().lastFrameStats();
  EXPECT_EQ(changed.updatedRenderers, 2);
  EXPECT_GT(changed.bytesUploaded, 0u);
  EXPECT_LT(changed.bytesUploaded, first.bytesUploaded / 20);
}

// A small mesh is kept in its own space and placed by its transform on the
// GPU: whatever the placement (turned, stretched, mirrored), the frame is the
// one the plain path draws from vertices placed on the CPU, pixel for pixel,
// and moving it sends only its matrix. An outline pushes the surface along
// normals the GPU turns with its own rounding: there a pixel exactly on the
// rim's edge may fall either way, and nowhere else.
TEST_F(RenderTest, APlacedSmallMeshDrawsAsItsVerticesPlacedOnTheCpuAndAMoveSendsOnlyItsMatrix) {
  struct Placement {
    const char* what;
    glm::vec3 position, euler, scale;
    bool outline;
  };
  const Placement cases[] = {
      {"moved", {0.4f, -0.3f, 0.2f}, {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, false},
      {"turned and stretched", {-0.2f, 0.1f, 0.f}, {25.f, 40.f, -10.f}, {1.3f, 0.6f, 0.9f}, false},
      {"mirrored", {0.f, 0.f, 0.5f}, {10.f, -30.f, 5.f}, {-1.f, 1.f, 1.f}, false},
      {"outlined", {0.1f, 0.2f, 0.f}, {0.f, 35.f, 15.f}, {0.8f, 0.8f, 0.8f}, true},
  };
  SampleScene s = BuildSampleScene(scene());
  s.burst->node().SetActive(false);
  auto& mr = *s.box->GetComponent<plat::MeshRenderer>();
  const auto local = plat::Primitives::Sphere(0.9f, 16, 12);
  ASSERT_LT(local->vertices.size(), 2048u);
  for (const Placement& c : cases) {
    SCOPED_TRACE(c.what);
    s.boxMaterial->outline = c.outline;
    s.boxMaterial->outlineWidth = 0.05f;
    mr.mesh = local;
    s.box->SetPosition(c.position);
    s.box->SetEulerAngles(c.euler);
    s.box->SetLocalScale(c.scale);
    Frames(1);
    const plat::Image placedOnGpu = renderer().ReadPixels();

    // The plain path: the same vertices placed on the CPU, the node left in place.
    const glm::mat4 model = s.box->localToWorld();
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(model)));
    auto world = std::make_shared<plat::Mesh>(*local);
    for (glm::vec3& v : world->vertices) v = glm::vec3(model * glm::vec4(v, 1.f));
    for (glm::vec3& n : world->normals) n = glm::normalize(normals * n);
    world->MarkChanged();
    mr.mesh = world;
    s.box->SetPosition({0.f, 0.f, 0.f});
    s.box->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    s.box->SetLocalScale(glm::vec3(1.f));
    Frames(1);
    const plat::Image placedOnCpu = renderer().ReadPixels();
    ASSERT_EQ(placedOnGpu.rgba.size(), placedOnCpu.rgba.size());
    std::size_t differing = 0, offTheRim = 0;
    for (int y = 0; y < placedOnCpu.height; ++y)
      for (int x = 0; x < placedOnCpu.width; ++x) {
        if (placedOnGpu.PixelAt(x, y) == placedOnCpu.PixelAt(x, y)) continue;
        ++differing;
        // A rim pixel: the plain frame changes colour right beside it.
        bool edge = false;
        for (const glm::ivec2 d : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
          const glm::ivec2 q = glm::ivec2(x, y) + d;
          if (q.x >= 0 && q.y >= 0 && q.x < placedOnCpu.width && q.y < placedOnCpu.height &&
              placedOnCpu.PixelAt(q.x, q.y) != placedOnCpu.PixelAt(x, y))
            edge = true;
        }
        if (!edge) ++offTheRim;
      }
    if (c.outline) {
      EXPECT_EQ(offTheRim, 0u) << "pixels that differ away from the outline's edge";
      EXPECT_LE(differing, 4u) << "pixels on the outline's edge that fell the other way";
    } else {
      EXPECT_EQ(differing, 0u) << "pixels that differ between the two paths";
    }
  }
  s.boxMaterial->outline = false;
  mr.mesh = local;
  Frames(2);
  s.box->Translate({0.1f, 0.f, 0.f});
  Frames(1);
  EXPECT_EQ(renderer().lastFrameStats().updatedRenderers, 1);
  EXPECT_EQ(renderer().lastFrameStats().bytesUploaded, 48u) << "three rows of four floats";
  Frames(1);
  EXPECT_EQ(renderer().lastFrameStats().bytesUploaded, 0u);
}

TEST_F(RenderTest, MeshThatGrowsPastItsRoomMovesAndStillDraws) {
  SampleScene s = BuildSampleScene(scene());
  s.burst->node().SetActive(false);
  s.boxMaterial->lit = false;
  auto& mr = *s.box->GetComponent<plat::MeshRenderer>();
  auto quad = plat::Primitives::Quad(0.5f, 0.5f);
  *mr.mesh = *quad;
  mr.mesh->MarkChanged();
  Frames(1);
  EXPECT_TRUE(Near(PixelOf(renderer().ReadPixels(), *s.camera, {0.f, 0.f, 0.f}), SampleScene::kAlbedo));
  EXPECT_TRUE(Near(PixelOf(renderer().ReadPixels(), *s.camera, {0.f, 0.8f, -1.f}), glm::vec3(SampleScene::kBackground)));
  *mr.mesh = *plat::Primitives::Sphere(1.f, 32, 24);  // many more vertices than before
  mr.mesh->MarkChanged();
  Frames(1);
  EXPECT_TRUE(Near(PixelOf(renderer().ReadPixels(), *s.camera, {0.f, 0.8f, -0.6f}), SampleScene::kAlbedo));
}

// A batch keeps its vertices only on the GPU: its buffer grows, parts are
// freed and the live ones compacted by GPU copies, meshes are rewritten and
// outgrow their room, all in one frame and in frames drawn with no camera.
// Whatever that history, the frame is pixel for pixel the one a batch built
// in one go from the same blocks draws.
TEST_F(RenderTest, ABatchesHistoryOfGrowthFreesAndCompactionDrawsAsABatchBuiltAtOnce) {
  SampleScene s = BuildSampleScene(scene());
  s.burst->node().SetActive(false);
  s.box->SetActive(false);
  auto green = plat::MakeMaterial(glm::vec4(0.2f, 0.8f, 0.3f, 1.f));
  auto red = plat::MakeMaterial(glm::vec4(0.9f, 0.2f, 0.2f, 1.f));
  struct Block {
    int cell;
    float size;
    bool twice;  // the same material listed twice: two parts of one mesh in one batch
  };
  std::vector<plat::Node*> nodes;
  auto add = [&](const Block& b) {
    plat::Node& n = scene().CreateNode("Block");
    n.SetPosition({static_cast<float>(b.cell % 30) * 0.1f - 1.45f, static_cast<float>(b.cell / 30) * 0.1f - 1.6f, -1.5f});
    auto& mr = n.AddComponent<plat::MeshRenderer>();
    mr.mesh = b.size > 0.07f ? plat::Primitives::Sphere(b.size * 0.5f, 8, 6) : plat::Primitives::Box(glm::vec3(b.size));
    mr.material = b.cell % 3 == 0 ? red : green;
    if (b.twice) mr.extraMaterials = {mr.material.value()};
    mr.castShadow = false;
    return &n;
  };
  auto sizeOf = [](int cell) { return 0.03f + 0.005f * static_cast<float>(cell % 7); };
  // Meant to end as: every cell whose number is not a multiple of 4 left out,
  // except the late additions; some of them grown into spheres.
  std::vector<Block> finalBlocks;
  for (int cell = 0; cell < 900; ++cell) nodes.push_back(add({cell, sizeOf(cell), cell % 11 == 0}));
  Frames(1);  // the buffers grow from nothing, a few times over
  // Three quarters freed in the same frame as survivors are rewritten and new
  // blocks are placed: the compaction moves parts the frame has just written.
  for (int cell = 0; cell < 900; ++cell) {
    if (cell % 4 != 0) {
      scene().Destroy(nodes[cell]);
      nodes[cell] = nullptr;
    } else if (cell % 8 == 0) {
      auto& mr = *nodes[cell]->GetComponent<plat::MeshRenderer>();
      *mr.mesh = *plat::Primitives::Box(glm::vec3(sizeOf(cell + 3)));
      mr.mesh->MarkChanged();
    }
  }
  for (int cell = 901; cell < 960; cell += 2) nodes.push_back(add({cell, sizeOf(cell), cell % 5 == 0}));
  Frames(1);
  // Without a camera: two thirds of the survivors freed (compacted again)
  // while others outgrow their room; a frame later, more are placed.
  s.camera->node().SetActive(false);
  for (int cell = 0; cell < 900; cell += 4) {
    if (cell % 12 != 0) {
      scene().Destroy(nodes[cell]);
      nodes[cell] = nullptr;
    } else if (cell % 24 == 0) {
      auto& mr = *nodes[cell]->GetComponent<plat::MeshRenderer>();
      *mr.mesh = *plat::Primitives::Sphere(0.04f, 8, 6);
      mr.mesh->MarkChanged();
    }
  }
  Frames(1);
  for (int cell = 961; cell < 1020; cell += 2) nodes.push_back(add({cell, 0.08f, false}));
  Frames(1);
  s.camera->node().SetActive(true);
  Frames(1);
  const plat::Image afterHistory = renderer().ReadPixels();

  // The same blocks, each made afresh, after the old batches are gone.
  std::vector<std::pair<glm::vec3, std::shared_ptr<plat::Mesh>>> kept;
  std::vector<std::pair<plat::MaterialPtr, bool>> looks;
  for (plat::Node* n : nodes) {
    if (!n) continue;
    auto& mr = *n->GetComponent<plat::MeshRenderer>();
    kept.emplace_back(n->position(), std::make_shared<plat::Mesh>(*mr.mesh));
    looks.emplace_back(mr.material.value(), !mr.extraMaterials.value().empty());
    scene().Destroy(n);
  }
  ASSERT_GT(kept.size(), 100u);
  Frames(30);
  EXPECT_EQ(renderer().lastFrameStats().renderers, 0);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    plat::Node& n = scene().CreateNode("Again");
    n.SetPosition(kept[i].first);
    auto& mr = n.AddComponent<plat::MeshRenderer>();
    mr.mesh = kept[i].second;
    mr.material = looks[i].first;
    if (looks[i].second) mr.extraMaterials = {mr.material.value()};
    mr.castShadow = false;
  }
  Frames(1);
  const plat::Image builtAtOnce = renderer().ReadPixels();
  ASSERT_EQ(afterHistory.rgba.size(), builtAtOnce.rgba.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < afterHistory.rgba.size(); i += 4)
    if (std::memcmp(&afterHistory.rgba[i], &builtAtOnce.rgba[i], 4) != 0) ++differing;
  EXPECT_EQ(differing, 0u) << "pixels that differ from the batch built at once";
  // And the blocks are there: a thousand pixels and more that are not the background.
  EXPECT_GT(PixelsOffTheBackground(afterHistory), 1000u);
}

// A level torn down and the next built a frame later: the emptied batch has
// given its buffers' storage back and sizes them anew from the next level's
// first frame. The next level draws as it did the first time, byte for byte.
TEST_F(RenderTest, ABatchEmptiedAndFilledAgainAFrameLaterDrawsAsBefore) {
  SampleScene s = BuildSampleScene(scene());
  s.burst->node().SetActive(false);
  s.box->SetActive(false);
  auto grey = plat::MakeMaterial(glm::vec4(0.6f, 0.6f, 0.6f, 1.f));
  auto level = [&](int blocks) {
    std::vector<plat::Node*> nodes;
    for (int i = 0; i < blocks; ++i) {
      plat::Node& n = scene().CreateNode("Block");
      n.SetPosition({static_cast<float>(i % 25) * 0.12f - 1.45f, static_cast<float>(i / 25) * 0.12f - 1.6f, -1.5f});
      auto& mr = n.AddComponent<plat::MeshRenderer>();
      mr.mesh = i % 2 ? plat::Primitives::Sphere(0.05f, 8, 6) : plat::Primitives::Box(glm::vec3(0.08f));
      mr.material = grey;
      mr.castShadow = false;
      nodes.push_back(&n);
    }
    return nodes;
  };
  auto tearDown = [&](const std::vector<plat::Node*>& nodes) {
    for (plat::Node* n : nodes) scene().Destroy(n);
  };
  std::vector<plat::Node*> first = level(600);
  Frames(1);
  const plat::Image before = renderer().ReadPixels();
  // A smaller level in between, then the first one again: each fills the
  // batch from empty, the last one past what the smaller one sized.
  tearDown(first);
  Frames(1);
  std::vector<plat::Node*> small = level(50);
  Frames(1);
  tearDown(small);
  Frames(1);
  level(600);
  Frames(1);
  const plat::Image after = renderer().ReadPixels();
  ASSERT_EQ(before.rgba.size(), after.rgba.size());
  EXPECT_TRUE(before.rgba == after.rgba) << "the level drawn again differs from its first frame";
  EXPECT_GT(PixelsOffTheBackground(before), 1000u);
}

TEST_F(RenderTest, LargeMeshesDrawWithTheirOwnBuffers) {
  SampleScene s = BuildSampleScene(scene());
  s.burst->node().SetActive(false);
  auto& mr = *s.box->GetComponent<plat::MeshRenderer>();
  mr.mesh = plat::Primitives::Sphere(1.5f, 96, 64);
  ASSERT_GT(mr.mesh->vertices.size(), 2048u);
  s.boxMaterial->lit = false;
  s.box->SetPosition({0.3f, 0.f, 0.f});
  Frames(1);
  EXPECT_TRUE(Near(PixelOf(renderer().ReadPixels(), *s.camera, OnSphere({0.3f, 0.f, 0.f}, 1.5f, 50.f)), SampleScene::kAlbedo));
  // Moving the node moves the drawing (the model matrix, not re-uploaded vertices).
  s.box->SetPosition({-0.3f, 0.f, 0.f});
  Frames(1);
  EXPECT_EQ(renderer().lastFrameStats().bytesUploaded, 0u);
  EXPECT_TRUE(Near(PixelOf(renderer().ReadPixels(), *s.camera, OnSphere({0.3f, 0.f, 0.f}, 1.5f, 60.f)), glm::vec3(SampleScene::kBackground)));
  EXPECT_TRUE(Near(PixelOf(renderer().ReadPixels(), *s.camera, OnSphere({-0.3f, 0.f, 0.f}, 1.5f, -50.f)), SampleScene::kAlbedo));
}

TEST_F(RenderTest, ScreenshotWritesTheFrameAsAPng) {
  BuildSampleScene(scene());
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/frame.png";
  renderer().RequestScreenshot(path);
  Frames(1);
  EXPECT_TRUE(renderer().screenshotError().empty()) << renderer().screenshotError();
  Image fromFile;
  std::string error;
  ASSERT_TRUE(plat::LoadPng(path, fromFile, &error)) << error;
  const Image frame = renderer().ReadPixels();
  ASSERT_EQ(fromFile.width, frame.width);
  ASSERT_EQ(fromFile.height, frame.height);
  EXPECT_EQ(fromFile.rgba, frame.rgba);
  EXPECT_FALSE(renderer().SavePng(dir.path() + "/no/such/folder/x.png", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace rendertest
