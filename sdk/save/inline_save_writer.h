#pragma once
// InlineSaveWriter: the writer for builds without threads (the browser). Each
// write is done inside Submit, on the asking thread, unless held: a held write
// waits, coalesced with later ones, for Release or Flush.
#include "sdk/save/save_writer.h"

namespace Quenvo {

class InlineSaveWriter final : public SaveWriter {
 public:
  std::uint64_t Submit(SaveWrite write) override;
  void Flush() override;
  std::optional<SaveWriteOutcome> TakeOutcome() override;
  void Hold() override { held_ = true; }
  void Release() override;
  std::uint64_t writesBegun() const override { return begun_; }

 private:
  void WritePending();

  std::optional<SaveWrite> pending_;
  std::uint64_t pendingTicket_ = 0;
  std::uint64_t lastTicket_ = 0;
  std::uint64_t begun_ = 0;
  std::optional<SaveWriteOutcome> outcome_;
  bool held_ = false;
};

}  // namespace Quenvo
