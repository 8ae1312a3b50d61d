/*
 * Measures and rasterises lines of text through SDL_ttf. Requests go through Impl::Face, which
 * loads the library and both font files on first use, then hands out a cached face for the size,
 * weight and outline or opens a new one, closing the least recently used at the limit. If loading
 * failed, measurements use proportions of the pixel size and Rasterize returns false. The cache
 * owns the faces and a later request may close one, so callers use the pointer at once and do not
 * keep it.
 */
#include "platform/gui/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <unordered_map>

namespace plat {
namespace {

// Must stay below 1024: Face packs the size into the low ten bits of its key.
constexpr int kMaxPixelSize = 512;
constexpr std::streamoff kMaxFontFileBytes = 64 << 20;
// Each open face holds its glyph cache and shaping state (about 100 KB). Text
// is fitted by trying sizes, so a session meets about fifty sizes; only the
// recently used ones stay open.
constexpr std::size_t kMaxOpenFaces = 12;

// A non-empty environment variable wins over the folder compiled in, which wins over the system
// one.
std::string FontDir() {
  if (const char* env = std::getenv("BURROWERS_FONT_DIR"); env && *env) return env;
#ifdef BURROWERS_FONT_DIR
  return BURROWERS_FONT_DIR;
#else
  return "/usr/share/fonts/truetype/dejavu";
#endif
}

// Sized from the file, so the bytes held are the file's (read through a
// stream iterator, the array doubled past them: 2 MB held for 1.4 MB of fonts).
bool ReadFile(const std::string& path, std::vector<std::uint8_t>& out) {
  // Opened at the end, so that tellg gives the size before anything is read.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size <= 0 || size > kMaxFontFileBytes) return false;  // also a folder, whose "size" is no file's
  out.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (in.gcount() != static_cast<std::streamsize>(out.size())) {
    out.clear();
    return false;
  }
  return true;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts
// once.
int CodePoints(std::string_view s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Zero outside the surface or without one, which lets Rasterize read the shifted fill and an
// absent outline with no checks of its own.
std::uint8_t AlphaAt(const SDL_Surface* s, int x, int y) {
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
  // The pitch is in bytes and may exceed the width times four, so rows are stepped before the cast
  // to 32-bit pixels.
  const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
  const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
  return static_cast<std::uint8_t>((p & s->format->Amask) >> s->format->Ashift);
}

}  // namespace

struct FontLibrary::Impl {
  bool tried = false;
  bool ok = false;
  // Set only when Init started SDL_ttf itself; otherwise the destructor leaves it running for
  // whoever did.
  bool ownsTtf = false;
  std::string error;
  std::vector<std::uint8_t> data[2];  // regular, bold; the faces read from these bytes
  struct OpenFace {
    TTF_Font* font = nullptr;
    std::uint64_t lastUse = 0;
  };
  std::unordered_map<std::uint32_t, OpenFace> faces;
  std::uint64_t uses = 0;
  std::string scratch;  // NUL-terminated copy of the text for SDL_ttf

  // Runs once, and a failure is final too: later calls return at once with ok still false and the
  // first error kept.
  void Init() {
    if (tried) return;
    tried = true;
    if (!TTF_WasInit()) {
      if (TTF_Init() != 0) {
        error = std::string("TTF_Init failed: ") + TTF_GetError();
        return;
      }
      ownsTtf = true;
    }
    const std::string dir = FontDir();
    const std::string files[2] = {dir + "/DejaVuSans.ttf", dir + "/DejaVuSans-Bold.ttf"};
    for (int i = 0; i < 2; ++i)
      if (!ReadFile(files[i], data[i])) {
        error = "cannot read font file " + files[i];
        return;
      }
    ok = true;
  }

  TTF_Font* Face(int px, bool bold, int outline) {
    Init();
    if (!ok) return nullptr;
    px = std::clamp(px, 1, kMaxPixelSize);
    outline = std::clamp(outline, 0, 64);
    // Size in bits 0-9, outline (up to 64) in bits 10-16, bold in bit 17, so no two styles
    // collide: 48 pixels, outline 3, bold gives 48 + 3072 + 131072 = 134192.
    const std::uint32_t key = static_cast<std::uint32_t>(px) | (static_cast<std::uint32_t>(outline) << 10) |
                              (bold ? (1u << 17) : 0u);
    if (auto it = faces.find(key); it != faces.end()) {
      it->second.lastUse = ++uses;
      return it->second.font;
    }
    if (faces.size() >= kMaxOpenFaces) CloseLeastRecentlyUsed();
    const auto& bytes = data[bold ? 1 : 0];
    // Wraps the bytes without copying them, so the data vectors must stay unchanged while a face
    // is open.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream to SDL_ttf, which closes it along with the font.
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
    if (!f) {
      error = std::string("TTF_OpenFontRW failed: ") + TTF_GetError();
      return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(f, outline);
    faces.emplace(key, OpenFace{f, ++uses});
    return f;
  }

  // The face just handed out is the most recent, so a caller holding it while
  // asking for another (fill, then outline) never has it closed under it.
  void CloseLeastRecentlyUsed() {
    auto oldest = faces.begin();
    for (auto it = faces.begin(); it != faces.end(); ++it)
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    if (oldest == faces.end()) return;
    TTF_CloseFont(oldest->second.font);
    faces.erase(oldest);
  }

  void CloseAll() {
    for (auto& [k, f] : faces) TTF_CloseFont(f.font);
    faces.clear();
  }

  const char* CString(std::string_view s) {
    scratch.assign(s.data(), s.size());
    return scratch.c_str();
  }
};

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {}

// Faces go first, while SDL_ttf is still running and their font bytes still exist; impl_ is
// destroyed after this body.
FontLibrary::~FontLibrary() {
  impl_->CloseAll();
  if (impl_->ownsTtf) TTF_Quit();
}

// One library for each calling thread, so open faces and the scratch string are not shared between
// threads.
FontLibrary& FontLibrary::Shared() {
  thread_local FontLibrary library;
  return library;
}

bool FontLibrary::available() {
  impl_->Init();
  return impl_->ok;
}

const std::string& FontLibrary::error() {
  impl_->Init();
  return impl_->error;
}

glm::ivec2 FontLibrary::Measure(std::string_view text, int pixelSize, bool bold) {
  if (TTF_Font* f = impl_->Face(pixelSize, bold, 0)) {
    int w = 0, h = 0;
    // An empty line is zero wide but keeps the full height.
    if (text.empty()) return {0, TTF_FontHeight(f)};
    if (TTF_SizeUTF8(f, impl_->CString(text), &w, &h) == 0) return {w, h};
  }
  // Without fonts a rough advance keeps layout meaningful.
  return {static_cast<int>(std::lround(CodePoints(text) * pixelSize * (bold ? 0.62 : 0.56))),
          static_cast<int>(std::lround(pixelSize * 1.17))};
}

int FontLibrary::LineSkip(int pixelSize, bool bold) {
  if (TTF_Font* f = impl_->Face(pixelSize, bold, 0)) return TTF_FontLineSkip(f);
  return static_cast<int>(std::lround(pixelSize * 1.17));
}

int FontLibrary::FontHeight(int pixelSize, bool bold) {
  if (TTF_Font* f = impl_->Face(pixelSize, bold, 0)) return TTF_FontHeight(f);
  return static_cast<int>(std::lround(pixelSize * 1.17));
}

bool FontLibrary::Rasterize(std::string_view text, int pixelSize, bool bold, int outlinePixels,
                            std::vector<std::uint8_t>& rgba, int& width, int& height) {
  // Cleared before any early return, so a failed call reports a zero size; rgba then keeps its old
  // contents.
  width = height = 0;
  if (text.empty()) return false;
  TTF_Font* fillFace = impl_->Face(pixelSize, bold, 0);
  if (!fillFace) return false;
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* fill = TTF_RenderUTF8_Blended(fillFace, impl_->CString(text), white);
  if (!fill) return false;
  SDL_Surface* outline = nullptr;
  if (outlinePixels > 0)
    if (TTF_Font* outlineFace = impl_->Face(pixelSize, bold, outlinePixels))
      outline = TTF_RenderUTF8_Blended(outlineFace, impl_->CString(text), white);
  // Stays 0 when the outline could not be rendered, and the line comes out as plain fill with no
  // border.
  const int o = outline ? outlinePixels : 0;
  // A 100 x 30 fill with a 3-pixel outline needs at least 106 x 36, and the fill starts at (3, 3).
  width = outline ? std::max(outline->w, fill->w + 2 * o) : fill->w;
  height = outline ? std::max(outline->h, fill->h + 2 * o) : fill->h;
  rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  SDL_LockSurface(fill);
  if (outline) SDL_LockSurface(outline);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t a = AlphaAt(fill, x - o, y - o);
      const std::uint8_t b = AlphaAt(outline, x, y);
      std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
      p[0] = a;
      p[1] = b;
      p[2] = 0;
      p[3] = std::max(a, b);
    }
  if (outline) {
    SDL_UnlockSurface(outline);
    SDL_FreeSurface(outline);
  }
  SDL_UnlockSurface(fill);
  SDL_FreeSurface(fill);
  return true;
}

}  // namespace plat
