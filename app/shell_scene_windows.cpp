/*
 * Builds the win, lose, options and shop windows as hidden node trees. MakeWindow creates the
 * window node, its component and the shade and panel, and each builder then fills the panel and
 * stores pointers to the parts the window class drives. Handlers capture windows and labels by
 * reference, which holds because both ends sit in the same window's tree. What happens on opening
 * is left to the window classes and the window system.
 */
#include "app/shell_scene_ui.h"
#include "app/shell_scene_views.h"
#include "platform/audio/audio_clips.h"
#include "platform/gui/toggle.h"
#include "platform/publisher/item_gallery.h"
#include "shell/game_window_directory.h"
#include "shell/particle_spawner.h"

namespace shellviews {
namespace {

using namespace shellui;

// A window: a shade over everything behind it, then a cream panel. The window
// node itself has no picture, so its open animation scales shade and panel alike.
plat::Node& WindowFrame(plat::Scene& s, plat::Node& w, glm::vec2 size) {
  // Far larger than the 1080 x 1920 layout, so it still covers the screen while the opening
  // animation has the window scaled down. At a fifth of full scale it is still 1200 wide.
  Image(Box(s, "Shade", w, {0.5f, 0.5f}, {6000.f, 6000.f}), Palette::kShade);
  plat::Node& panel = Box(s, "Panel", w, {0.5f, 0.5f}, size);
  auto& face = Image(panel, Palette::kCream, plat::ImageShape::RoundedRectangle);
  face.cornerRadius = 60.f;
  face.outlineColor = Palette::kEarth;
  face.outlineWidth = 10.f;
  return panel;
}

// Centred on the panel's top edge, so half of its 170 height, 85 units, stands out above the
// panel.
plat::Node& Ribbon(plat::Scene& s, plat::Node& panel, const std::string& title, glm::vec4 colour) {
  plat::Node& r = Box(s, "Ribbon", panel, {0.5f, 1.f}, {760.f, 170.f}, {0.f, 0.f});
  auto& face = Image(r, colour, plat::ImageShape::RoundedRectangle);
  face.cornerRadius = 50.f;
  face.outlineColor = glm::vec4(glm::vec3(colour) * 0.6f, 1.f);
  face.outlineWidth = 10.f;
  plat::Label& l = Text(s, "Title", r, {0.5f, 0.5f}, {700.f, 130.f}, {0.f, 0.f}, title, 84.f, Palette::kWhite);
  l.outlineColor = glm::vec4(glm::vec3(colour) * 0.5f, 1.f);
  l.outlineWidth = 5.f;
  return r;
}

// `id` becomes both the node's name and the window's id. `panel` is an output: it is set to the
// cream panel the caller should build on. W needs the `id` and `openSound` fields of a window.
template <typename W>
W& MakeWindow(plat::Scene& s, plat::Node& canvas, const char* id, glm::vec2 size, plat::Node*& panel) {
  plat::Node& w = Box(s, id, canvas, {0.5f, 0.5f}, size);
  w.SetActive(false);  // hidden until opened; its creation step runs then, with its fields set
  W& window = w.AddComponent<W>();
  window.id = id;
  // A default that a builder may replace, as the end-game windows do.
  window.openSound = plat::AudioClips::Find("whoosh");
  panel = &WindowFrame(s, w, size);
  return window;
}

// Sits at the foot of the panel and closes the window in the user-controlled mode. The window is
// captured by reference; the button lives inside it.
void CloseButton(plat::Scene& s, plat::Node& panel, plat::Window& window, const std::string& caption) {
  plat::Button& close = CaptionButton(s, "CloseButton", panel, {0.5f, 0.f}, {440.f, 150.f}, {0.f, 130.f}, caption,
                                      Palette::kRed);
  close.onClick.Subscribe(&window, [&window] { window.Close(plat::WindowCloseMode::UserControlled, true); });
}

// One switch row: a caption on the left, a pill with on and off faces on the right.
plat::Toggle& SwitchRow(plat::Scene& s, plat::Node& panel, const char* caption, const char* name, float y,
                        plat::Node*& onFace, plat::Node*& offFace) {
  // `name` goes to the pill carrying the toggle, while the row is named after its caption.
  plat::Node& row = Box(s, std::string(caption) + " Row", panel, {0.5f, 0.5f}, {760.f, 190.f}, {0.f, y});
  auto& back = Image(row, glm::vec4(0.93f, 0.86f, 0.74f, 1.f), plat::ImageShape::RoundedRectangle);
  back.cornerRadius = 50.f;
  back.raycastTarget = false;
  Text(s, "Caption", row, {0.f, 0.5f}, {360.f, 110.f}, {220.f, 0.f}, caption, 72.f, Palette::kInk);
  plat::Node& pill = Box(s, name, row, {1.f, 0.5f}, {260.f, 130.f}, {-170.f, 0.f});
  // Practically invisible, but it gives the toggle a graphic to be hit, since both faces above it
  // are kept out of hit testing.
  auto& pillFace = Image(pill, glm::vec4(0.f, 0.f, 0.f, 0.001f), plat::ImageShape::RoundedRectangle);
  pillFace.cornerRadius = 65.f;
  auto& toggle = pill.AddComponent<plat::Toggle>();
  // Both faces fill the same pill and are both left active here. They go back through `onFace` and
  // `offFace`, so that the window can show the one that fits the setting.
  for (bool on : {true, false}) {
    plat::Node& face = Fill(s, on ? "On" : "Off", pill);
    auto& img = Image(face, on ? Palette::kGreen : glm::vec4(0.62f, 0.58f, 0.55f, 1.f), plat::ImageShape::RoundedRectangle);
    img.cornerRadius = 65.f;
    img.raycastTarget = false;
    // In the 260 wide pill the On knob is centred at 195 and spans 140 to 250, leaving a margin of
    // 10. Its caption takes 10 to 140 on the other side. Off is the mirror image.
    plat::Node& knob = Box(s, "Knob", face, {on ? 1.f : 0.f, 0.5f}, {110.f, 110.f}, {on ? -65.f : 65.f, 0.f});
    Image(knob, Palette::kWhite, plat::ImageShape::Circle).raycastTarget = false;
    Text(s, "State", face, {on ? 0.f : 1.f, 0.5f}, {130.f, 90.f}, {on ? 75.f : -75.f, 0.f}, on ? "ON" : "OFF", 52.f,
         Palette::kWhite)
        .raycastTarget = false;
    (on ? onFace : offFace) = &face;
  }
  return toggle;
}

}  // namespace

// Serves both outcomes: `win` picks the id, sound, ribbon, art and button caption, while the
// rewards and the button wiring are shared. The confetti spawner exists only in the win window.
EndGameWindow& BuildEndGameWindow(plat::Scene& s, plat::Node& canvas, bool win) {
  plat::Node* panel = nullptr;
  auto& w = MakeWindow<EndGameWindow>(s, canvas, win ? GameWindowDirectory::WIN_WINDOW_ID
                                                     : GameWindowDirectory::LOSE_WINDOW_ID,
                                      {900.f, 1100.f}, panel);
  w.openSound = plat::AudioClips::Find(win ? "win" : "lose");
  Ribbon(s, *panel, win ? "LEVEL COMPLETE!" : "CAVED IN!", win ? Palette::kGreen : Palette::kRed);
  plat::Node& art = Box(s, "Art", *panel, {0.5f, 0.5f}, {700.f, 300.f}, {0.f, 200.f});
  if (win) {
    for (int i = 0; i < 3; ++i) {
      const float big = i == 1 ? 240.f : 190.f;
      // Stars stand at -220, 0 and 220; the middle one is bigger and raised by 40.
      plat::Node& star = Box(s, "Star", art, {0.5f, 0.5f}, {big, big}, {(i - 1) * 220.f, i == 1 ? 40.f : 0.f});
      auto& img = Image(star, Palette::kGold, plat::ImageShape::Star);
      img.outlineColor = Palette::kOrange;
      img.outlineWidth = 10.f;
    }
  } else {
    plat::Node& rock = Box(s, "Rock", art, {0.5f, 0.5f}, {260.f, 260.f}, {0.f, 0.f});
    auto& img = Image(rock, glm::vec4(0.55f, 0.50f, 0.47f, 1.f), plat::ImageShape::Circle);
    img.outlineColor = Palette::kDeepEarth;
    img.outlineWidth = 12.f;
    Text(s, "Sad", rock, {0.5f, 0.5f}, {200.f, 200.f}, {0.f, 0.f}, "X", 150.f, Palette::kDeepEarth);
    Text(s, "Hint", *panel, {0.5f, 0.5f}, {760.f, 100.f}, {0.f, -40.f}, "The tunnel fell in. Try again!", 52.f,
         Palette::kInk, false);
  }
  plat::Node& rewards = Box(s, "Rewards", *panel, {0.5f, 0.5f}, {600.f, 160.f}, {0.f, -60.f});
  auto& coin = Image(Box(s, "Coin", rewards, {0.5f, 0.5f}, {130.f, 130.f}, {-130.f, 0.f}), Palette::kGold,
                     plat::ImageShape::Coin);
  coin.raycastTarget = false;
  // "+0" is a placeholder; the window reaches the label and its parent through the two pointers
  // below.
  plat::Label& amount = Text(s, "Amount", rewards, {0.5f, 0.5f}, {300.f, 140.f}, {90.f, 0.f}, "+0", 110.f,
                             Palette::kOrange);
  amount.outlineColor = Palette::kDeepEarth;
  amount.outlineWidth = 5.f;
  w.m_rewardsParent = &rewards;
  w.m_rewardsLabel = &amount;
  // No click handler is attached here; the window gets the button by pointer.
  w.m_endGameButton = &CaptionButton(s, "EndGameButton", *panel, {0.5f, 0.f}, {520.f, 170.f}, {0.f, 150.f},
                                     win ? "NEXT" : "RETRY", win ? Palette::kGreen : Palette::kOrange, 80.f);
  if (win) {
    // BuildShellScene finds this node by name and uses the result unchecked, so a rename must be
    // made there too.
    auto& spawner = Box(s, "ConfettiSpawner", *panel, {0.5f, 1.f}, {10.f, 10.f}, {0.f, -60.f})
                        .AddComponent<ParticleSpawner>();
    // Must be the name the confetti template is registered under, hence the shared constant.
    spawner.particleTemplate.object.name = kConfettiTemplate;
  }
  w.node().SetActive(false);
  return w;
}

OptionsWindow& BuildOptionsWindow(plat::Scene& s, plat::Node& canvas) {
  plat::Node* panel = nullptr;
  auto& w = MakeWindow<OptionsWindow>(s, canvas, GameWindowDirectory::OPTIONS_WINDOW_ID, {900.f, 1000.f}, panel);
  Ribbon(s, *panel, "OPTIONS", Palette::kBlue);
  // The face pointers are filled in by reference during the call. The rows are 230 apart and 190
  // tall, which leaves 40 between them.
  w.m_soundToggle = &SwitchRow(s, *panel, "SOUND", "SoundToggle", 180.f, w.m_soundOnImage, w.m_soundOffImage);
  w.m_musicToggle = &SwitchRow(s, *panel, "MUSIC", "MusicToggle", -50.f, w.m_musicOnImage, w.m_musicOffImage);
  w.m_toggleClickedSound = plat::AudioClips::Find("click");
  CloseButton(s, *panel, w, "CLOSE");
  w.node().SetActive(false);
  return w;
}

ShopWindow& BuildShopWindow(plat::Scene& s, plat::Node& canvas, const std::vector<plat::GalleryItem>& items) {
  plat::Node* panel = nullptr;
  auto& w = MakeWindow<ShopWindow>(s, canvas, GameWindowDirectory::SHOP_WINDOW_ID, {980.f, 1400.f}, panel);
  Ribbon(s, *panel, "SHOP", Palette::kOrange);
  plat::Node& g = Box(s, "Gallery", *panel, {0.5f, 0.5f}, {900.f, 760.f}, {0.f, 130.f});
  auto& gallery = g.AddComponent<plat::ItemGallery>();
  gallery.items = items;
  // Three cards and two gaps take 3 * 270 + 2 * 30 = 870 of the 900 width. Two rows take 710 of
  // the 760 height. Change columns, card size and spacing together.
  gallery.columns = 3;
  gallery.cardSize = {270.f, 340.f};
  gallery.spacing = 30.f;
  gallery.textColour = Palette::kInk;
  // Hidden once its fields are set; the window holds it through m_uiGallery.
  g.SetActive(false);
  w.m_uiGallery = &gallery;
  plat::Label& pick = Text(s, "Picked", *panel, {0.5f, 0.f}, {860.f, 90.f}, {0.f, 300.f}, "Tap an item to look at it",
                           50.f, Palette::kInk, false);
  // Shows the choice as, for example, "Hat - 50 coins". Nothing is bought here.
  gallery.OnItemSelected.Subscribe(&pick, [&pick](const plat::GalleryItem& item) {
    pick.SetText(item.title + " - " + std::to_string(item.price) + " coins");
  });
  // Puts the prompt back on closing, so the next opening does not show an old choice. Keep the
  // text the same as the label's first text above.
  w.OnClosed.Subscribe(&pick, [&pick](plat::Window&, plat::WindowCloseMode, bool) {
    pick.SetText("Tap an item to look at it");
  });
  CloseButton(s, *panel, w, "CLOSE");
  w.node().SetActive(false);
  return w;
}

}  // namespace shellviews
