#pragma once
// SaveManager: holds the one save record for the life of the process, loads it
// when created, writes it on request (at once, or at most every ten seconds),
// and counts play time every frame.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "sdk/save/save_container.h"

namespace Quenvo {

class SaveManager : public plat::Component {
 public:
  static inline thread_local std::unique_ptr<SaveContainer> saveContainer;
  static constexpr const char* filename = "Save.s";
  static inline thread_local float lastTimeSaved = 0.f;
  static inline thread_local float delayBetweenSaves = 10.f;

  // Writes the record unless `forceSave` is false and the last write is not
  // older than `delayBetweenSaves`. Throws std::system_error when the write
  // fails; the file and the record then stay as they were.
  static void Save(bool forceSave);
  // Replaces the record with a new default one; the file is not touched.
  static void Clear();
  static void NewContainer();

  // The save file in the current engine's persistent data folder.
  static std::string SavePath();
  // Where the last unreadable save file was moved at launch (empty if none).
  static inline thread_local std::string lastCorruptFileMovedTo;

  // Forgets the record and the write time (between engines, as in tests).
  static void ResetStatics();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void LoadOrCreate();
  void SaveBeforeLeaving();
  plat::SubscriptionId quitSubscription_ = 0;
  plat::SubscriptionId pauseSubscription_ = 0;
};

}  // namespace Quenvo
