#pragma once
// A small zlib-stream codec for PNG files: LZ77 with the fixed Huffman code on
// the way out (screenshots are mostly flat colour, which that handles well),
// and a full inflater (stored, fixed and dynamic blocks) on the way in.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

// Appends a complete zlib stream (header, deflate data, Adler-32) to `out`.
void ZlibCompress(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out);
// Decodes a zlib stream; false on malformed input.
bool ZlibDecompress(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out);

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
std::uint32_t Adler32(const std::uint8_t* data, std::size_t size);

}  // namespace plat
