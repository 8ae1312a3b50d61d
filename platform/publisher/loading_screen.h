#pragma once
// LoadingScreen: what covers the screen while a level loads. The loading
// manager opens it (shown, then FadeIn) before the old level goes and closes
// it (FadeOut, then hidden) once the new one is ready. Subclasses give the two
// animations; the base ones are instant.
#include "platform/core/component.h"

namespace plat {

class LoadingScreen : public Component {
 public:
  // Run by the loading manager; they end when the animations end.
  Routine Open();
  Routine Close();
  bool IsShown() const { return shown_; }

 protected:
  virtual Routine FadeIn();
  virtual Routine FadeOut();

 private:
  bool shown_ = false;
};

}  // namespace plat
