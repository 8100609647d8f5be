// Save encode/decode speed; the reference formatter takes about 36 us for
// each on one ten-entry record.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "progress/nrbf_reader.h"
#include "progress/nrbf_writer.h"
#include "progress/save_file.h"

namespace {

kt::SaveRecord tenEntries() {
  kt::SaveRecord r = kt::startingRecord();
  (*r.levels)[0] = true;
  (*r.levels)[1] = true;
  return r;
}

void BM_WriteTen(benchmark::State& state) {
  const kt::SaveRecord record = tenEntries();
  for (auto _ : state) benchmark::DoNotOptimize(kt::writePlayerData(record));
}
BENCHMARK(BM_WriteTen);

void BM_ReadTen(benchmark::State& state) {
  const auto bytes = kt::writePlayerData(tenEntries());
  for (auto _ : state) benchmark::DoNotOptimize(kt::readPlayerData(bytes));
}
BENCHMARK(BM_ReadTen);

// Includes two fsyncs, so it measures the disk more than the code.
void BM_SaveFileAtomically(benchmark::State& state) {
  const auto path = std::filesystem::temp_directory_path() / "kt-progress-bench-save.txt";
  const kt::SaveRecord record = tenEntries();
  std::string error;
  for (auto _ : state) {
    if (!kt::saveSaveFile(path, record, error)) state.SkipWithError(error.c_str());
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_SaveFileAtomically)->Unit(benchmark::kMicrosecond);

}  // namespace
