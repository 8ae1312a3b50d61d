#include "platform/render/debug_overlay.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/services/haptics.h"

namespace plat {
namespace {
const std::array<glm::vec3, DebugOverlay::kPulseTypes> kColors = {{
    {0.55f, 0.8f, 1.f},   // selection
    {0.3f, 0.9f, 0.4f},   // success
    {1.f, 0.85f, 0.2f},   // warning
    {1.f, 0.25f, 0.25f},  // failure
    {0.85f, 0.85f, 0.85f},  // light impact
    {1.f, 0.6f, 0.2f},    // medium impact
    {0.9f, 0.3f, 0.9f},   // heavy impact
}};
const char* const kNames[DebugOverlay::kPulseTypes] = {"SELECTION", "SUCCESS", "WARNING", "FAILURE",
                                                      "LIGHT",     "MEDIUM",  "HEAVY"};

// Block letters three cells wide and five high, rows from the top; only the
// letters of the pulse names.
const char* Glyph(char c) {
  switch (c) {
    case 'A': return ".#.#.#####.##.#";
    case 'C': return "####..#..#..###";
    case 'D': return "##.#.##.##.###.";
    case 'E': return "####..##.#..###";
    case 'F': return "####..##.#..#..";
    case 'G': return "####..#.##.####";
    case 'H': return "#.##.#####.##.#";
    case 'I': return "###.#..#..#.###";
    case 'L': return "#..#..#..#..###";
    case 'M': return "#.#####.##.##.#";
    case 'N': return "##.#.##.##.##.#";
    case 'O': return "####.##.##.####";
    case 'R': return "##.#.###.#.##.#";
    case 'S': return "####..###..####";
    case 'T': return "###.#..#..#..#.";
    case 'U': return "#.##.##.##.####";
    case 'V': return "#.##.##.##.#.#.";
    case 'W': return "#.##.##.#####.#";
    case 'Y': return "#.##.#.#..#..#.";
    default: return "";
  }
}

// `text` in block letters with its lower right corner at (right, bottom), cells of `cell` pixels.
void BlockText(QuadPainter& painter, const char* text, float right, float bottom, float cell, const glm::vec4& color) {
  const float advance = cell * 4.f;
  float x = right - advance * static_cast<float>(std::char_traits<char>::length(text)) + cell;
  for (const char* c = text; *c; ++c, x += advance) {
    const char* g = Glyph(*c);
    for (int i = 0; g[i] && i < 15; ++i)
      if (g[i] == '#')
        painter.Rect({x + cell * static_cast<float>(i % 3), bottom + cell * static_cast<float>(4 - i / 3), cell, cell}, color);
  }
}

}  // namespace

const char* DebugOverlay::PulseName(int type) { return type >= 0 && type < kPulseTypes ? kNames[type] : ""; }

void DebugOverlay::NotifyHaptic(int type) {
  ++pulses_;
  lastType_ = type;
  flash_ = 1.f;
}

void DebugOverlay::Tick(const Input& input, float dt, bool watchRecorder) {
  if (input.GetKeyDown(Key::F2)) visible_ = !visible_;
  flash_ = std::max(0.f, flash_ - dt / kFlashSeconds);
  if (!watchRecorder || !Engine::HasCurrent()) return;
  if (const RecordingHaptics* rec = Haptics::Recorder()) {
    if (rec->totalCount() > recorded_ && !rec->pulses().empty()) NotifyHaptic(static_cast<int>(rec->pulses().back().pattern));
    recorded_ = rec->totalCount();
  }
}

void DebugOverlay::DrawOverlay(int w, int h) {
  if (!visible_) return;
  const float side = static_cast<float>(std::min(w, h)) * 0.08f;
  const float margin = side * 0.25f;
  // The lower left corner: on a phone-shaped screen the strip under the game's
  // controls, where the overlay hides no button (the gear sits top right).
  const float x = margin;
  const float y = margin;
  painter_.Begin(w, h);
  painter_.Rect({x, y, side, side}, {0.f, 0.f, 0.f, 0.45f});
  if (lastType_ >= 0 && flash_ > 0.f) {
    const glm::vec3 c = kColors[static_cast<std::size_t>(std::clamp(lastType_, 0, kPulseTypes - 1))];
    painter_.Rect({x, y, side, side}, glm::vec4(c, flash_));
    // The pulse's name to the left of the square, on a dark strip, fading with the flash.
    const float cell = std::max(2.f, side * 0.07f);
    const char* name = PulseName(lastType_);
    const float width = cell * 4.f * static_cast<float>(std::char_traits<char>::length(name)) + cell;
    const float bottom = y + (side - cell * 5.f) * 0.5f;
    const float left = x + side + margin;
    painter_.Rect({left, bottom - cell, width + cell, cell * 7.f}, {0.f, 0.f, 0.f, 0.6f * flash_});
    BlockText(painter_, name, left + width, bottom, cell, glm::vec4(c, flash_));
  }
  // One pip per pulse type over the square; the last type's pip stays lit.
  const float pip = side / static_cast<float>(kPulseTypes);
  for (int i = 0; i < kPulseTypes; ++i) {
    const glm::vec3 c = kColors[static_cast<std::size_t>(i)];
    painter_.Rect({x + pip * static_cast<float>(i), y + side + pip * 0.4f, pip * 0.8f, pip * 0.8f}, glm::vec4(c, i == lastType_ ? 1.f : 0.25f));
  }
  painter_.End();
}

}  // namespace plat
