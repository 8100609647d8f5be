#pragma once
// Opens an external address with the desktop's opener (xdg-open), started with an argument
// vector so no shell ever reads the address.
#include <string>

namespace kt::desktop {

// False with `error` when the address is not one to pass on or the program cannot start.
// Returns without waiting for the opener to finish.
bool openWithProgram(const std::string& program, const std::string& url, std::string& error);
bool openUrl(const std::string& url, std::string& error);

}  // namespace kt::desktop
