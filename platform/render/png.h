#pragma once
// PNG files of RGBA images: screenshots out, test references and textures in.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/image.h"

namespace plat {

// Encodes an 8-bit RGBA PNG.
std::vector<std::uint8_t> EncodePng(const Image& image);
// Writes the file; on failure returns false and says why in `error`.
bool SavePng(const Image& image, const std::string& path, std::string* error = nullptr);
// Decodes 8-bit grey, grey+alpha, RGB, RGBA and palette PNGs (not interlaced) into RGBA.
bool DecodePng(const std::uint8_t* data, std::size_t size, Image& out, std::string* error = nullptr);
bool LoadPng(const std::string& path, Image& out, std::string* error = nullptr);

}  // namespace plat
