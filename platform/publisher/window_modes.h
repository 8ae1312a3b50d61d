#pragma once
// How a window is opened and why it was closed.
namespace plat {

// Overlay: on top of what is open. Single: every other window is closed first.
enum class WindowOpenMode { Overlay, Single };

// UserControlled: the player closed it (close button, back button).
// NotUserControlled: code closed it (a state was left, all windows were closed).
enum class WindowCloseMode { UserControlled, NotUserControlled };

}  // namespace plat
