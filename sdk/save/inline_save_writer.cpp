/*
 * Runs each write on the calling thread, with one waiting slot that Submit fills and WritePending
 * empties, at once or when a hold ends.
 */
#include "sdk/save/inline_save_writer.h"

#include <utility>

namespace Quenvo {

std::uint64_t InlineSaveWriter::Submit(SaveWrite write) {
  pending_ = std::move(write);
  pendingTicket_ = ++lastTicket_;
  if (!held_) WritePending();
  return pendingTicket_;
}

void InlineSaveWriter::Flush() {
  held_ = false;
  WritePending();
}

void InlineSaveWriter::Release() { Flush(); }

std::optional<SaveWriteOutcome> InlineSaveWriter::TakeOutcome() { return std::exchange(outcome_, std::nullopt); }

void InlineSaveWriter::WritePending() {
  if (!pending_) return;
  SaveWrite write = std::move(*pending_);
  // Emptied before Perform, so a second Flush finds nothing to write.
  pending_.reset();
  ++begun_;
  outcome_ = SaveWriteOutcome{pendingTicket_, write.requestedAt, Perform(write)};
}

}  // namespace Quenvo
