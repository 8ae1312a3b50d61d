/*
 * Writes and reads zlib streams and computes the CRC-32 and Adler-32 checksums. Compression finds
 * repeats through hash chains over the last 32K of input and sends literals and matches through a
 * bit writer as one fixed-Huffman block. Decompression runs the other way: a bit reader feeds
 * canonical Huffman tables, and one block decoder serves both the fixed and the dynamic codes,
 * copying matches out of the output produced so far. Both directions share the length and distance
 * tables, so a change there affects writing and reading alike. The Adler-32 of the uncompressed
 * bytes closes the stream and is checked last.
 */
#include "platform/render/deflate.h"

#include <array>
#include <cstring>

namespace plat {
namespace {

constexpr int kWindow = 32768;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kHashBits = 15;
// Caps how many earlier positions are compared at each input byte, which bounds the time spent on
// highly repetitive data at the cost of some missed longer matches.
constexpr int kMaxChain = 16;

// Entry i belongs to length symbol 257 + i: the base is the shortest length it covers, and the
// extra bits in the next table are added to it.
constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistBase = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                                     33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                                     1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                     6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Between calls fewer than 8 bits wait in acc_, so a whole 32-bit value still fits above them.
// Callers must pass values with no bits set beyond count, since those would be ORed into whatever
// is written next.
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void Bits(std::uint32_t value, int count) {  // least significant bit first
    acc_ |= static_cast<std::uint64_t>(value) << fill_;
    fill_ += count;
    while (fill_ >= 8) {
      out_.push_back(static_cast<std::uint8_t>(acc_));
      acc_ >>= 8;
      fill_ -= 8;
    }
  }
  void Huffman(std::uint32_t code, int length) {  // Huffman codes go most significant bit first
    std::uint32_t rev = 0;
    // Reversing the code lets Bits, which sends the lowest bit first, emit its top bit first:
    // 0000001 in 7 bits becomes 1000000.
    for (int i = 0; i < length; ++i) rev |= ((code >> i) & 1u) << (length - 1 - i);
    Bits(rev, length);
  }
  void Flush() {
    if (fill_ > 0) out_.push_back(static_cast<std::uint8_t>(acc_));
    acc_ = 0;
    fill_ = 0;
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::uint64_t acc_ = 0;
  int fill_ = 0;
};

// The fixed code has four ranges, each with its own length and first code. Symbol 65 becomes 0x30
// + 65 = 0x71 in 8 bits, while the end-of-block symbol 256 becomes seven zero bits.
void FixedLiteral(BitWriter& w, int sym) {
  if (sym < 144) w.Huffman(0x30u + static_cast<std::uint32_t>(sym), 8);
  else if (sym < 256) w.Huffman(0x190u + static_cast<std::uint32_t>(sym - 144), 9);
  else if (sym < 280) w.Huffman(static_cast<std::uint32_t>(sym - 256), 7);
  else w.Huffman(0xC0u + static_cast<std::uint32_t>(sym - 280), 8);
}

// Picks the last base not above the value and sends the remainder as extra bits. Length 20 falls
// under base 19 (index 12), so it is symbol 269 with 1 in 2 extra bits; distance 100 falls under
// base 97, so it is code 13 with 3 in 5 extra bits.
void FixedMatch(BitWriter& w, int length, int distance) {
  int li = 0;
  while (li + 1 < static_cast<int>(kLengthBase.size()) && kLengthBase[static_cast<std::size_t>(li + 1)] <= length) ++li;
  FixedLiteral(w, 257 + li);
  w.Bits(static_cast<std::uint32_t>(length - kLengthBase[static_cast<std::size_t>(li)]), kLengthExtra[static_cast<std::size_t>(li)]);
  int di = 0;
  while (di + 1 < static_cast<int>(kDistBase.size()) && kDistBase[static_cast<std::size_t>(di + 1)] <= distance) ++di;
  w.Huffman(static_cast<std::uint32_t>(di), 5);
  w.Bits(static_cast<std::uint32_t>(distance - kDistBase[static_cast<std::size_t>(di)]), kDistExtra[static_cast<std::size_t>(di)]);
}

// Reads three bytes, so callers check that they exist. The multiplication mixes them into the top
// 15 bits, which index the 32768 heads; different triples can collide, so a hit is only a
// candidate.
std::uint32_t Hash3(const std::uint8_t* p) {
  const std::uint32_t v = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
  return (v * 2654435761u) >> (32 - kHashBits);
}

// Inflate ------------------------------------------------------------------

class BitReader {
 public:
  BitReader(const std::uint8_t* d, std::size_t n) : d_(d), n_(n) {}
  bool Bit(std::uint32_t& b) {
    if (pos_ >= n_) return false;
    b = (d_[pos_] >> bit_) & 1u;
    if (++bit_ == 8) {
      bit_ = 0;
      ++pos_;
    }
    return true;
  }
  bool Bits(int count, std::uint32_t& v) {
    v = 0;
    for (int i = 0; i < count; ++i) {
      std::uint32_t b;
      if (!Bit(b)) return false;
      v |= b << i;
    }
    return true;
  }
  void AlignByte() {
    if (bit_ != 0) {
      bit_ = 0;
      ++pos_;
    }
  }
  // Hands out a pointer into the input without copying. It ignores bit_, so AlignByte must come
  // first when a byte is partly read.
  bool Bytes(std::size_t count, const std::uint8_t*& p) {
    if (pos_ + count > n_) return false;
    p = d_ + pos_;
    pos_ += count;
    return true;
  }

 private:
  const std::uint8_t* d_;
  std::size_t n_;
  std::size_t pos_ = 0;
  int bit_ = 0;
};

// Canonical Huffman decoding table: counts per length and symbols in code order.
struct Huffman {
  std::array<std::uint16_t, 16> count{};
  std::array<std::uint16_t, 320> symbol{};
  bool Build(const std::uint8_t* lengths, int n) {
    count.fill(0);
    for (int i = 0; i < n; ++i) ++count[lengths[i]];
    // Length 0 means the symbol is unused. Leaving its count in would shift every offset below,
    // while Decode expects the first coded symbol at index 0.
    count[0] = 0;
    std::array<std::uint16_t, 16> offs{};
    for (int i = 1; i < 16; ++i) offs[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(offs[static_cast<std::size_t>(i - 1)] + count[static_cast<std::size_t>(i - 1)]);
    for (int i = 0; i < n; ++i)
      if (lengths[i]) symbol[offs[lengths[i]]++] = static_cast<std::uint16_t>(i);
    return true;
  }
  // Walks the lengths upwards, keeping the first code of each length and the index of its symbol.
  // With lengths 1, 2, 2 for symbols 0, 1, 2, the bits 1, 0 miss at length 1 (code 1, first 0, one
  // code), then give code 2 with first 2 and index 1, which is symbol 1. It fails when input runs
  // out or no code matches within 15 bits.
  bool Decode(BitReader& r, int& sym) const {
    int code = 0, first = 0, index = 0;
    for (int len = 1; len < 16; ++len) {
      std::uint32_t b;
      if (!r.Bit(b)) return false;
      code |= static_cast<int>(b);
      const int c = count[static_cast<std::size_t>(len)];
      if (code - c < first) {
        sym = symbol[static_cast<std::size_t>(index + (code - first))];
        return true;
      }
      index += c;
      first += c;
      first <<= 1;
      code <<= 1;
    }
    return false;
  }
};

bool InflateBlock(BitReader& r, const Huffman& lit, const Huffman& dist, std::vector<std::uint8_t>& out) {
  for (;;) {
    int sym;
    if (!lit.Decode(r, sym)) return false;
    if (sym < 256) {
      out.push_back(static_cast<std::uint8_t>(sym));
    } else if (sym == 256) {
      return true;
    } else {
      sym -= 257;
      // The fixed code also assigns bits to symbols 286 and 287, which have no length entry, so
      // they are refused here.
      if (sym >= 29) return false;
      std::uint32_t extra;
      if (!r.Bits(kLengthExtra[static_cast<std::size_t>(sym)], extra)) return false;
      const std::size_t length = kLengthBase[static_cast<std::size_t>(sym)] + extra;
      int ds;
      if (!dist.Decode(r, ds) || ds >= 30) return false;
      if (!r.Bits(kDistExtra[static_cast<std::size_t>(ds)], extra)) return false;
      const std::size_t d = kDistBase[static_cast<std::size_t>(ds)] + extra;
      if (d > out.size()) return false;
      const std::size_t from = out.size() - d;
      // The copy goes byte by byte because a match may overlap its own output: distance 1 with
      // length 5 repeats the last byte five times. Indexing rather than holding a pointer survives
      // reallocation as out grows.
      for (std::size_t i = 0; i < length; ++i) out.push_back(out[from + i]);
    }
  }
}

}  // namespace

// The inversions on entry and exit cancel between calls, so passing an earlier result as crc
// continues it over the next piece of data.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
  return ~crc;
}

// Reducing at every step keeps both sums below 65536, so they pack into one word. Empty input
// gives 1; the single byte 97 gives 0x00620062.
std::uint32_t Adler32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t a = 1, b = 0;
  for (std::size_t i = 0; i < size; ++i) {
    a = (a + data[i]) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

void ZlibCompress(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out) {
  out.push_back(0x78);  // deflate, 32K window
  out.push_back(0x01);  // fastest level; (0x78 * 256 + 0x01) % 31 == 0
  BitWriter w(out);
  w.Bits(1, 1);  // final block
  w.Bits(1, 2);  // fixed Huffman
  std::vector<std::int32_t> head(1u << kHashBits, -1);
  std::vector<std::int32_t> prev(kWindow, -1);
  std::size_t i = 0;
  // Links a position in front of earlier ones with the same hash; prev is a ring indexed modulo
  // the window. The last two positions have no full triple to hash and are skipped.
  auto insert = [&](std::size_t at) {
    if (at + kMinMatch > size) return;
    const std::uint32_t h = Hash3(data + at);
    prev[at % kWindow] = head[h];
    head[h] = static_cast<std::int32_t>(at);
  };
  while (i < size) {
    int bestLen = 0, bestDist = 0;
    if (i + kMinMatch <= size) {
      // The current position is inserted only after this search, otherwise it would find itself at
      // distance 0.
      std::int32_t cand = head[Hash3(data + i)];
      const std::size_t maxLen = std::min<std::size_t>(kMaxMatch, size - i);
      for (int chain = 0; cand >= 0 && chain < kMaxChain; ++chain) {
        const std::size_t c = static_cast<std::size_t>(cand);
        if (i - c > static_cast<std::size_t>(kWindow - 1)) break;
        // The comparison may run past i into the bytes being matched. For ten equal bytes, the
        // first goes out as a literal and the other nine as one match at distance 1.
        std::size_t len = 0;
        while (len < maxLen && data[c + len] == data[i + len]) ++len;
        // Candidates come nearest first, so requiring a strictly longer match keeps the smaller
        // distance on a tie.
        if (static_cast<int>(len) > bestLen) {
          bestLen = static_cast<int>(len);
          bestDist = static_cast<int>(i - c);
          if (len == maxLen) break;
        }
        const std::int32_t next = prev[c % kWindow];
        if (next >= cand) break;  // stale entry from an older window
        cand = next;
      }
    }
    if (bestLen >= kMinMatch) {
      FixedMatch(w, bestLen, bestDist);
      // Positions inside the match are indexed too, so later matches can start in the middle of
      // it.
      for (int k = 0; k < bestLen; ++k) insert(i + static_cast<std::size_t>(k));
      i += static_cast<std::size_t>(bestLen);
    } else {
      FixedLiteral(w, data[i]);
      insert(i);
      ++i;
    }
  }
  FixedLiteral(w, 256);
  w.Flush();
  const std::uint32_t adler = Adler32(data, size);
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(adler >> s));
}

// The smallest size covers the 2-byte header and 4-byte checksum; a preset dictionary (0x20) is
// refused. The checksum covers everything in out, so the vector must come in empty, and after a
// failure it may hold partial output.
bool ZlibDecompress(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out) {
  if (size < 6 || (data[0] & 0x0F) != 8 || ((data[0] << 8) | data[1]) % 31 != 0 || (data[1] & 0x20)) return false;
  BitReader r(data + 2, size - 6);
  std::uint32_t final = 0;
  do {
    std::uint32_t type;
    if (!r.Bits(1, final) || !r.Bits(2, type)) return false;
    if (type == 0) {
      r.AlignByte();
      const std::uint8_t* p;
      if (!r.Bytes(4, p)) return false;
      const std::size_t len = static_cast<std::size_t>(p[0] | (p[1] << 8));
      // A stored block repeats its length with all bits inverted, so the two must XOR to 0xFFFF.
      if ((len ^ static_cast<std::size_t>(p[2] | (p[3] << 8))) != 0xFFFF) return false;
      if (!r.Bytes(len, p)) return false;
      out.insert(out.end(), p, p + len);
    } else if (type == 1) {
      std::array<std::uint8_t, 288> l{};
      for (int k = 0; k < 288; ++k) l[static_cast<std::size_t>(k)] = k < 144 ? 8 : k < 256 ? 9 : k < 280 ? 7 : 8;
      std::array<std::uint8_t, 30> d{};
      d.fill(5);
      Huffman lit, dist;
      lit.Build(l.data(), 288);
      dist.Build(d.data(), 30);
      if (!InflateBlock(r, lit, dist, out)) return false;
    } else if (type == 2) {
      std::uint32_t hlit, hdist, hclen;
      if (!r.Bits(5, hlit) || !r.Bits(5, hdist) || !r.Bits(4, hclen)) return false;
      hlit += 257;
      hdist += 1;
      hclen += 4;
      static constexpr std::array<int, 19> order = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
      std::array<std::uint8_t, 19> cl{};
      for (std::uint32_t k = 0; k < hclen; ++k) {
        std::uint32_t v;
        if (!r.Bits(3, v)) return false;
        cl[static_cast<std::size_t>(order[k])] = static_cast<std::uint8_t>(v);
      }
      Huffman clh;
      clh.Build(cl.data(), 19);
      std::array<std::uint8_t, 320> lengths{};
      std::uint32_t n = 0;
      // Both tables' lengths form one sequence, so a repeat may cross from the literal lengths
      // into the distance lengths. Their largest sum, 288 + 32, exactly fills the array. Symbol 18
      // with v = 5 writes 16 zeros.
      while (n < hlit + hdist) {
        int sym;
        if (!clh.Decode(r, sym)) return false;
        std::uint32_t repeat = 0, v = 0;
        std::uint8_t value = 0;
        if (sym < 16) {
          lengths[n++] = static_cast<std::uint8_t>(sym);
          continue;
        }
        if (sym == 16) {
          if (n == 0 || !r.Bits(2, v)) return false;
          value = lengths[n - 1];
          repeat = 3 + v;
        } else if (sym == 17) {
          if (!r.Bits(3, v)) return false;
          repeat = 3 + v;
        } else {
          if (!r.Bits(7, v)) return false;
          repeat = 11 + v;
        }
        if (n + repeat > hlit + hdist) return false;
        while (repeat--) lengths[n++] = value;
      }
      Huffman lit, dist;
      lit.Build(lengths.data(), static_cast<int>(hlit));
      dist.Build(lengths.data() + hlit, static_cast<int>(hdist));
      if (!InflateBlock(r, lit, dist, out)) return false;
    } else {
      return false;
    }
  } while (!final);
  const std::uint8_t* tail = data + size - 4;
  const std::uint32_t adler = (static_cast<std::uint32_t>(tail[0]) << 24) | (static_cast<std::uint32_t>(tail[1]) << 16) |
                              (static_cast<std::uint32_t>(tail[2]) << 8) | tail[3];
  return adler == Adler32(out.data(), out.size());
}

}  // namespace plat
