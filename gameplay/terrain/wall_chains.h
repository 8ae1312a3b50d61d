#pragma once
// WallChains: the open polylines of a block outline that need side walls,
// stored flat (all points in one array, one end offset per chain) so that a
// warm rebuild reuses the same two arrays and allocates nothing.
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

class WallChains {
 public:
  void Clear() {
    points_.clear();
    ends_.clear();
    chainStart_ = 0;
  }
  std::size_t Count() const { return ends_.size(); }
  std::span<const glm::vec2> Chain(std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return {points_.data() + begin, ends_[i] - begin};
  }

  // The chain being built: points are appended to it until it is closed.
  void Append(glm::vec2 p) { points_.push_back(p); }
  std::size_t CurrentSize() const { return points_.size() - chainStart_; }
  // Keeps the current chain when it has at least two points (one segment),
  // drops it otherwise; either way the next point starts a new chain.
  void CloseCurrent() {
    if (CurrentSize() < 2) {
      points_.resize(chainStart_);
      return;
    }
    ends_.push_back(static_cast<std::uint32_t>(points_.size()));
    chainStart_ = points_.size();
  }

 private:
  std::vector<glm::vec2> points_;
  std::vector<std::uint32_t> ends_;
  std::size_t chainStart_ = 0;
};
