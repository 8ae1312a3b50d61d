/*
 * Keeps one GL texture per Texture object, keyed by its address. A lookup uploads the pixels when
 * there is no GL name yet or the version differs, then stamps the entry with the frame, and
 * collection frees entries by the age of that stamp. The GL context must be current for these
 * calls.
 */
#include "platform/render/gl_texture_cache.h"

#include <cstring>

namespace plat::gl {

GLuint TextureCache::Get(const TexturePtr& texture, std::uint64_t frame) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return 0;
  Entry& e = entries_[texture.get()];
  if (!e.texture) e.texture = texture;
  if (e.name == 0 || e.version != texture->version()) Upload(e);
  e.lastUsed = frame;
  return e.name;
}

void TextureCache::Upload(Entry& e) {
  const Texture& t = *e.texture;
  if (e.name == 0) glGenTextures(1, &e.name);
  glBindTexture(GL_TEXTURE_2D, e.name);
  // Images are stored top row first; GL's first row is v = 0, the bottom.
  const std::size_t stride = static_cast<std::size_t>(t.width()) * 4;
  flipped_.resize(stride * static_cast<std::size_t>(t.height()));
  // Row 0 of the image goes to the last row of the buffer: with height 4, y = 0 lands in row 3.
  for (int y = 0; y < t.height(); ++y)
    std::memcpy(flipped_.data() + static_cast<std::size_t>(t.height() - 1 - y) * stride, t.image().Row(y), stride);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped_.data());
  const bool nearest = t.filter == Texture::Filter::Nearest;
  const bool mips = t.mipmaps && !nearest;
  if (mips) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
  // GL's default minification filter expects mipmaps, so a texture without them would be
  // incomplete unless a plain filter is set here.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
  const GLint wrap = t.wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  e.version = t.version();
}

void TextureCache::Collect(std::uint64_t frame, std::uint64_t unusedFrames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With unusedFrames 120, an entry last used in frame 10 survives frame 130 and goes at 131.
    // The subtraction is unsigned, so frame must not be below lastUsed.
    if (frame - it->second.lastUsed > unusedFrames) {
      glDeleteTextures(1, &it->second.name);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::Release() {
  for (auto& [key, e] : entries_) glDeleteTextures(1, &e.name);
  entries_.clear();
}

}  // namespace plat::gl
