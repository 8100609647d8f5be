// Feeds arbitrary bytes to the save reader; a successful read must survive
// a write and re-read unchanged, and so must a null root.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <span>

#include "progress/nrbf_reader.h"
#include "progress/nrbf_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kt::ReadResult first = kt::readPlayerData(std::span<const std::uint8_t>(data, size));
  if (int{first.record.has_value()} + int{first.nullRoot} + int{!first.error.empty()} != 1) {
    std::fprintf(stderr, "not exactly one of record, null root and error\n");
    std::abort();
  }
  if (first.nullRoot && !kt::readPlayerData(kt::writeNullRoot()).nullRoot) {
    std::fprintf(stderr, "null root does not read back\n");
    std::abort();
  }
  if (!first.record) return 0;
  const std::vector<std::uint8_t> bytes = kt::writePlayerData(*first.record);
  const kt::ReadResult second = kt::readPlayerData(bytes);
  if (!second.record || !(*second.record == *first.record)) {
    std::fprintf(stderr, "re-read differs: %s\n", second.error.c_str());
    std::abort();
  }
  if (kt::writePlayerData(*second.record) != bytes) {
    std::fprintf(stderr, "second write differs\n");
    std::abort();
  }
  return 0;
}
