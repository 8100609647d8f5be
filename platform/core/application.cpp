/*
 * Addresses are recorded before any opener runs, so failed attempts are listed too, and the data
 * directory is worked out from the environment without being created.
 */
#include "platform/core/application.h"

#include <cstdlib>

namespace kt {

bool Application::openURL(const std::string& url) {
  opened_.push_back(url);
  return opener_ ? opener_(url) : false;
}

std::filesystem::path Application::defaultDataDir(const std::string& packageId) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative or empty XDG_DATA_HOME counts as unset, and HOME is tried next.
  if (xdg && *xdg == '/') return std::filesystem::path(xdg) / packageId;
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / packageId;
  return std::filesystem::temp_directory_path() / packageId;
}

}  // namespace kt
