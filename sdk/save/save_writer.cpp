#include "sdk/save/save_writer.h"

#include <exception>
#include <system_error>
#include <utility>

#include "platform/core/app_info.h"
#include "sdk/save/background_save_writer.h"
#include "sdk/save/inline_save_writer.h"

namespace Quenvo {

SaveProblem SaveWriter::Perform(const SaveWrite& write) {
  // The seam is per thread: the write carries the asker's and uses it here.
  struct HookInPlace {
    std::function<void(SaveFile::Step)> previous;
    explicit HookInPlace(const std::function<void(SaveFile::Step)>& hook) : previous(std::move(SaveFile::stepHook)) {
      SaveFile::stepHook = hook;
    }
    ~HookInPlace() { SaveFile::stepHook = std::move(previous); }
  } hook(write.stepHook);
  try {
    plat::EnsureDirectory(write.folder);
    SaveFile::WriteAtomically(write.path, write.contents);
    return SaveProblem::None;
  } catch (const std::system_error& e) {
    return SaveProblems::FromWriteError(e.code());
  } catch (...) {
    // Nothing may leave a worker thread: anything else is a write that did not happen.
    return SaveProblem::CannotWrite;
  }
}

std::unique_ptr<SaveWriter> SaveWriter::ForThisBuild() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return std::make_unique<InlineSaveWriter>();
#else
  try {
    return std::make_unique<BackgroundSaveWriter>();
  } catch (const std::system_error&) {
    // No thread to be had: saves are then written as they are asked for.
    return std::make_unique<InlineSaveWriter>();
  }
#endif
}

}  // namespace Quenvo
