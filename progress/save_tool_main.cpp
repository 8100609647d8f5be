/*
 * Hands the arguments after the program name to runSaveTool and returns its exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "progress/save_tool.h"

int main(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return kt::runSaveTool(args, std::cout, std::cerr);
}
