// The live-stream overlay: a like counter on the right edge and a chat that
// grows upwards from above the board on the left. Its particle effects play in
// front of the camera. Switched off unless the game settings ask for it.
#include <string>

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/gui/label.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_image.h"
#include "platform/render/particle_system.h"
#include "ui/comment.h"
#include "ui/safe_area_fitter.h"
#include "ui/screen_builders.h"
#include "ui/tik_tok_ui_gestion.h"
#include "ui/ui_style.h"

namespace Quenvo::layout {
namespace {

// Serves as the registry key, the name of the created node and the reference stored in the
// overlay, so the three must stay equal.
constexpr const char* kCommentTemplate = "LiveComment";

void RegisterComment(plat::TemplateRegistry& templates) {
  // The registry belongs to the engine, so it may already hold the template when the overlay is
  // built again; the first registration is kept.
  if (templates.Has(kCommentTemplate)) return;
  templates.Register(kCommentTemplate, [](plat::Scene& scene, plat::Node* parent) -> plat::Node& {
    plat::Node& line = scene.CreateNode(kCommentTemplate, parent);
    // The line stays inactive until Comment has its three references, so it never becomes active
    // half wired.
    line.SetActive(false);
    auto& rect = line.AddComponent<plat::RectTransform>();
    // With the pivot on the left edge, a change of width extends the line to the right and leaves
    // its left edge in place.
    rect.SetPivot({0.f, 0.5f});
    rect.SetSizeDelta({640.f, 124.f});
    plat::UIImage& back = line.AddComponent<plat::UIImage>();
    back.shape = plat::ImageShape::RoundedRectangle;
    back.cornerRadius = 40.f;
    back.color = UIStyle::kPill;
    back.raycastTarget = false;
    // Centred 62 units in and 96 wide, the picture spans 14 to 110, so the texts' left inset of
    // 128 leaves a gap of 18 units beside it.
    plat::UIImage& picture = plat::CreateImage(line, "Picture", UIStyle::At({0.f, 0.5f}, {62.f, 0.f}, {96.f, 96.f}), UIStyle::kWhite);
    picture.shape = plat::ImageShape::Circle;
    picture.raycastTarget = false;
    plat::Label& name = UIStyle::Text(line, "Name", "", 40.f, plat::Stretched(128.f, 62.f, 20.f, 6.f), UIStyle::kPlay);
    name.alignment = plat::TextAlign::MiddleLeft;
    plat::Label& content = UIStyle::Text(line, "Content", "", 46.f, plat::Stretched(128.f, 8.f, 20.f, 58.f));
    content.alignment = plat::TextAlign::MiddleLeft;
    auto& comment = line.AddComponent<Comment>();
    comment.nameText = &name;
    comment.contentText = &content;
    comment.profilPic = &picture;
    line.SetActive(true);
    return line;
  });
}

// A viewer's picture: a disc of their own colour.
plat::UITexturePtr Avatar(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return plat::UITexture::Solid(8, 8, r, g, b); }

// Builds an effect that stays silent until something plays it: it does not start on its own, does
// not loop and has no continuous rate, so one play gives a single burst of `count` particles.
plat::ParticleSystem& Effect(plat::Node& parent, const char* name, glm::vec3 at, glm::vec4 color, float size, int count) {
  plat::Node& n = parent.scene().CreateNode(name, &parent);
  n.SetLocalPosition(at);
  n.SetLocalEulerAngles({-90.f, 0.f, 0.f});  // emits upwards on the screen
  auto& p = n.AddComponent<plat::ParticleSystem>();
  p.playOnAwake = false;
  p.loop = false;
  p.duration = 1.f;
  p.rateOverTime = 0.f;
  p.bursts = {plat::ParticleBurst{0.f, count, 1, 0.01f}};
  p.shape = plat::ParticleSystem::Shape::Cone;
  p.angle = 20.f;
  p.radius = 0.2f;
  p.startLifetime = plat::MinMaxFloat{1.f, 1.6f};
  p.startSpeed = plat::MinMaxFloat{1.5f, 2.5f};
  // `size` is the upper limit: the big heart's 1.2 gives particles between 0.84 and 1.2.
  p.startSize = plat::MinMaxFloat{size * 0.7f, size};
  p.startColor = plat::MinMaxColor{color};
  // The emitter hangs under the camera, but particles already emitted stay in the world and do not
  // follow its later moves.
  p.simulationSpace = plat::ParticleSystem::Space::World;
  return p;
}

}  // namespace

// Registers the comment template, then builds the inactive root with its heart, counter and chat
// anchor, and last hangs the effects under the main camera. The result is owned by the scene
// through its node; the caller gets a reference.
TikTokUIGestion& LiveOverlay(plat::Node& canvas, const ScreensAssets& assets) {
  RegisterComment(canvas.scene().engine().templates());
  plat::Node& root = plat::CreateRect(canvas, "LiveOverlay", plat::Stretched());
  // Switched off before any component is added, so the overlay's parts are put together under an
  // inactive root.
  root.SetActive(false);
  root.AddComponent<SafeAreaFitter>();
  auto& live = root.AddComponent<TikTokUIGestion>();
  live.gameSettings = assets.gameSettings;

  // Heart and like counter share the same anchor and the same 110 units from the right edge, so
  // the number stays centred 95 units below the heart's centre; move both together.
  plat::UIImage& heart = plat::CreateImage(root, "Heart", UIStyle::At({1.f, 0.5f}, {-110.f, 260.f}, {130.f, 120.f}), UIStyle::kWhite);
  heart.shape = plat::ImageShape::Heart;
  heart.outlineColor = UIStyle::kInk;
  heart.outlineWidth = 6.f;
  heart.raycastTarget = false;
  live.heart = &heart;
  live.likeText = &UIStyle::Text(root, "Likes", "30", 52.f, UIStyle::At({1.f, 0.5f}, {-110.f, 165.f}, {200.f, 70.f}));
  live.spawnPlace = &plat::CreateRect(root, "ChatSpawn", UIStyle::At({0.f, 0.f}, {40.f, 940.f}, {10.f, 10.f}));
  // Only the template's name is stored, so it has to match the one registered at the top of this
  // function.
  live.commentTemplate = plat::TemplateRef{kCommentTemplate};

  // The names and the pictures below are separate lists of eight entries; keep their lengths equal
  // when adding a viewer.
  live.profilNames = {"mila.digs", "theo_k", "sunny", "burrow_fan", "lou", "Captain Mole", "nina", "oskar99"};
  live.profilPics = {Avatar(240, 120, 120), Avatar(120, 180, 250), Avatar(250, 210, 90), Avatar(140, 220, 140),
                     Avatar(200, 140, 230), Avatar(160, 120, 90), Avatar(250, 160, 200), Avatar(110, 200, 200)};
  live.messageContentTalk = {"what level is this?", "hi from Lyon!", "that unit is huge", "merge them!", "so relaxing"};
  live.messageContentPerfect = {"PERFECT!!", "wow clean dig", "GG", "insane", "that was fast", "legend"};
  live.messageContentBad = {"oof", "so close...", "try again!"};

  // Without a main camera at this moment the three effect references are not set here, and nothing
  // in this function tries again later.
  if (plat::Camera* camera = plat::Camera::main()) {
    plat::Node& eye = camera->node();
    // Positions are local to the camera's node: a depth of 5 units holds the effect at the same
    // place in the view wherever the camera goes.
    live.heartStream = &Effect(eye, "HeartStream", {1.3f, -0.6f, 5.f}, {1.f, 0.3f, 0.45f, 1.f}, 0.22f, 24);
    live.bigHeart = &Effect(eye, "BigHeart", {0.f, 0.f, 5.f}, {1.f, 0.1f, 0.2f, 1.f}, 1.2f, 1);
    live.laughParticles = &Effect(eye, "Laugh", {0.f, 0.3f, 5.f}, {1.f, 0.85f, 0.2f, 1.f}, 0.3f, 12);
  }
  return live;
}

}  // namespace Quenvo::layout
