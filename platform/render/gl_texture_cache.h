#pragma once
// GL textures for Texture objects: uploaded on first use and when their
// version moves, freed some time after they were last drawn. Back-end header.
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/texture.h"

namespace plat::gl {

class TextureCache {
 public:
  // The GL name of the texture, uploaded as needed; `frame` marks it used.
  GLuint Get(const TexturePtr& texture, std::uint64_t frame);
  // Frees textures not used during the last `unusedFrames` frames.
  void Collect(std::uint64_t frame, std::uint64_t unusedFrames = 120);
  void Release();

 private:
  struct Entry {
    TexturePtr texture;  // held so the address cannot be reused while the entry lives
    GLuint name = 0;
    std::uint64_t version = 0;
    std::uint64_t lastUsed = 0;
  };
  void Upload(Entry& e);
  std::unordered_map<const Texture*, Entry> entries_;
  std::vector<std::uint8_t> flipped_;
};

}  // namespace plat::gl
