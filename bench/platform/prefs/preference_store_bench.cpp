#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/preference_store.h"

namespace {

namespace fs = std::filesystem;

// A store in a fresh temporary folder, removed afterwards.
struct BenchStore {
  fs::path dir;
  std::unique_ptr<kt::PreferenceStore> store;
  BenchStore() {
    std::string pattern = (fs::temp_directory_path() / "kt-prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dir = pattern;
    store = kt::PreferenceStore::open(dir / "prefs.db", nullptr);
    for (int i = 0; i < 200; ++i) store->setInt("progress.game." + std::to_string(i), i);
    store->checkpoint();
  }
  ~BenchStore() {
    store.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// One committed write, as when a coin is earned. The log is checkpointed every 1000 writes,
// standing in for scene loads, so it does not grow without bound.
void BM_FileWrite(benchmark::State& state) {
  BenchStore s;
  int i = 0;
  for (auto _ : state) {
    s.store->setInt("coins", ++i);
    if (i % 1000 == 0) {
      state.PauseTiming();
      s.store->checkpoint();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_FileWrite)->Repetitions(5)->ReportAggregatesOnly(true);

// Nanoseconds this thread has spent waiting for a CPU, from the scheduler's statistics.
long long runQueueWaitNs(int fd) {
  char text[128];
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  text[n] = '\0';
  long long cpu = 0, waited = 0;
  return std::sscanf(text, "%lld %lld", &cpu, &waited) == 2 ? waited : 0;
}

// The main thread's side of a busy scene: 10,000 writes in frames of 20, 5 ms apart, while the
// store syncs in the background. Each write is timed on its own: p50_us is the median write,
// max_us the longest time the main thread spent inside the store, max_storage_us the same less
// the time the thread sat waiting for a CPU (on a shared machine that is most of max_us),
// wal_max_kib the largest write-ahead log seen between frames.
void BM_WriteLatency(benchmark::State& state) {
  BenchStore s;
  const fs::path wal = s.dir / "prefs.db-wal";
  const int schedstat = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  double storageMax = 0;
  std::uintmax_t walMax = 0;
  int i = 0;
  for (auto _ : state) {
    const long long waitedBefore = runQueueWaitNs(schedstat);
    const auto start = std::chrono::steady_clock::now();
    s.store->setInt("coins", ++i);
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    const double queued = static_cast<double>(runQueueWaitNs(schedstat) - waitedBefore) / 1000;
    micros.push_back(us);
    storageMax = std::max(storageMax, us - queued);
    if (i % 20 == 0) {
      state.PauseTiming();
      std::error_code ec;
      walMax = std::max(walMax, fs::file_size(wal, ec) * !ec);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      state.ResumeTiming();
    }
  }
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["max_us"] = micros.back();
  state.counters["max_storage_us"] = storageMax;
  ::close(schedstat);
  state.counters["wal_max_kib"] = static_cast<double>(walMax) / 1024;
}
BENCHMARK(BM_WriteLatency)->Iterations(10000)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FileRead(benchmark::State& state) {
  BenchStore s;
  s.store->setInt("coins", 5);
  for (auto _ : state) benchmark::DoNotOptimize(s.store->getInt("coins"));
}
BENCHMARK(BM_FileRead)->Repetitions(5)->ReportAggregatesOnly(true);

// What a scene load pays after a level's worth of writes.
void BM_CheckpointAfter50Writes(benchmark::State& state) {
  BenchStore s;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 50; ++i) s.store->setInt("progress.game." + std::to_string(i), i);
    state.ResumeTiming();
    s.store->checkpoint();
  }
}
BENCHMARK(BM_CheckpointAfter50Writes)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MemoryWrite(benchmark::State& state) {
  auto store = kt::PreferenceStore::inMemory();
  int i = 0;
  for (auto _ : state) store->setInt("coins", ++i);
}
BENCHMARK(BM_MemoryWrite);

}  // namespace
