#pragma once
// ChunkedStaging: where a frame's written vertices wait for their upload, in
// chunks of a fixed size rather than one growing array. A level's first frame
// writes all of its vertices at once; an array would double past them and,
// while it moves, hold its old and new storage together (three times the
// vertices at worst), where chunks hold the vertices, the ends of chunks too
// short for the next run, and the last chunk's room. A run of vertices never
// straddles two chunks and never moves, so what
// Take returns stays valid until Reset. Reset keeps the first chunk, so frames
// that write less than a chunk allocate nothing.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace plat {

template <class T>
class ChunkedStaging {
 public:
  explicit ChunkedStaging(std::size_t chunkSize) : chunkSize_(std::max<std::size_t>(chunkSize, 1)) {}

  // Room for `count` contiguous elements (left unwritten); a run longer than
  // a chunk gets a chunk of its own size.
  T* Take(std::size_t count) {
    if (used_ < chunks_.size() && chunks_[used_].size - chunks_[used_].filled < count && chunks_[used_].filled > 0) ++used_;
    if (used_ == chunks_.size()) {
      const std::size_t size = std::max(chunkSize_, count);
      chunks_.push_back(Chunk{std::unique_ptr<T[]>(new T[size]), size, 0});
    } else if (chunks_[used_].size < count) {
      // Only the kept first chunk can be met empty and too small: it is replaced.
      chunks_[used_] = Chunk{std::unique_ptr<T[]>(new T[count]), count, 0};
    }
    Chunk& c = chunks_[used_];
    T* out = c.data.get() + c.filled;
    c.filled += count;
    return out;
  }

  // Whether `next` would be where the run ending at `end` continues: true
  // only within one chunk, so a merged run stays contiguous in memory.
  bool Continues(const T* end, const T* next) const { return end == next && next != ChunkStart(); }

  // Forgets every run; keeps the first chunk (of the usual size) for the next frame.
  void Reset() {
    if (chunks_.size() > 1) chunks_.erase(chunks_.begin() + 1, chunks_.end());
    if (!chunks_.empty() && chunks_.front().size > chunkSize_) chunks_.clear();
    if (!chunks_.empty()) chunks_.front().filled = 0;
    used_ = 0;
  }

  // Elements held in chunks now, written or not (for tests and figures).
  std::size_t capacity() const {
    std::size_t n = 0;
    for (const Chunk& c : chunks_) n += c.size;
    return n;
  }

 private:
  struct Chunk {
    std::unique_ptr<T[]> data;
    std::size_t size = 0;
    std::size_t filled = 0;
  };
  const T* ChunkStart() const { return used_ < chunks_.size() ? chunks_[used_].data.get() : nullptr; }

  std::size_t chunkSize_;
  std::vector<Chunk> chunks_;
  std::size_t used_ = 0;  // the chunk runs are taken from
};

}  // namespace plat
