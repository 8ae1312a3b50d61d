#pragma once
// The platform's per-user folder for an application's saved data
// (on a desktop, e.g. ~/.local/share/<org>/<app>/).
#include <string>

namespace plat {

// Creates the folder if needed; returns an empty string when the platform has none.
std::string PreferencePath(const std::string& organisation, const std::string& application);

}  // namespace plat
