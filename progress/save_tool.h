#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kt {

// kidstown-save: `read FILE` prints the flags ("1100000000", "null" or
// "empty"); `write FILE FLAGS` writes such a record atomically.
// `args` excludes the program name. Returns the process exit code:
// 0 success, 1 failure, 2 bad usage.
int runSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kt
