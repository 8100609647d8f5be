/*
 * Follows a spoken prompt through its three stages: synthesis into samples, the queue that decides
 * which prompt is heard, and the worker that runs synthesis on its own thread. The queue hands out
 * an id for each accepted request, and audio comes back under that id, so late results can be told
 * from current ones. Empty audio is the common sign for nothing to play, whether the text had no
 * words or the synthesis failed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/flite_speech.h"
#include "platform/audio/speech_queue.h"
#include "platform/audio/speech_worker.h"

namespace kt {
namespace {

TEST(FliteSpeech, SaysAWord) {
  FliteSpeech flite;
  const SpeechPcm pcm = flite.synthesise("Apple");
  ASSERT_GT(pcm.rate, 0);
  // One channel, so samples divided by rate is the length in seconds; the bounds only rule out a
  // cut-off or runaway result.
  const double seconds = static_cast<double>(pcm.samples.size()) / pcm.rate;
  EXPECT_GT(seconds, 0.2);
  EXPECT_LT(seconds, 3.0);
  int top = 0;
  for (std::int16_t s : pcm.samples) top = std::max(top, std::abs(static_cast<int>(s)));
  EXPECT_GT(top, 1000) << "speech came out silent";
}

TEST(FliteSpeech, NothingToSayGivesNoAudio) {
  FliteSpeech flite;
  for (const char* text : {"", "   ", "?!.", "\n\t"}) EXPECT_TRUE(flite.synthesise(text).samples.empty()) << text;
}

TEST(FliteSpeech, ForeignBytesAndLongTextAreTamed) {
  // Each of the four bytes outside ASCII becomes one space and so does the newline, which leaves
  // five spaces after Cat. Replacing byte by byte means that no part of a character can reach the
  // synthesiser.
  EXPECT_EQ(cleanSpeechText("Cat \xF0\x9F\x90\xB1!\n"), "Cat     ! ");
  EXPECT_EQ(cleanSpeechText(std::string(1000, 'a')).size(), FliteSpeech::kMaxChars);
  FliteSpeech flite;
  EXPECT_FALSE(flite.synthesise("Ball \xF0\x9F\x8F\x80").samples.empty());
}

TEST(SpeechQueue, KeepsOneWaitingPromptAndDropsRepeats) {
  SpeechQueue q;
  // An id of 0 means that the request was refused, so accepted prompts must have other ids.
  const auto a = q.request("Find the letter A");
  ASSERT_NE(a, 0u);
  EXPECT_EQ(q.request("Find the letter A"), 0u) << "same text already waiting";
  const auto b = q.request("Find the letter B");
  ASSERT_NE(b, 0u);
  EXPECT_EQ(q.waitingText(), "Find the letter B") << "newer prompt replaces the waiting one";

  q.finished(a, {1, 2, 3});  // the replaced prompt's audio arrives late
  // Prompt a was replaced by b, so its audio matches no waiting id and is dropped instead of being
  // played in b's place.
  EXPECT_FALSE(q.takeReady().has_value());
  q.finished(b, {4, 5});
  auto ready = q.takeReady();
  ASSERT_TRUE(ready.has_value());
  EXPECT_EQ(*ready, (SpeechQueue::Pcm{4, 5}));
  EXPECT_EQ(q.speakingText(), "Find the letter B");

  EXPECT_EQ(q.request("Find the letter B"), 0u) << "same text already speaking";
  const auto c = q.request("Well done");
  q.finished(c, {7});
  EXPECT_FALSE(q.takeReady().has_value()) << "a speaking prompt is never cut";
  // Playback must be reported as ended before the next prompt is released; until then finished
  // audio stays waiting.
  q.playbackEnded();
  EXPECT_TRUE(q.takeReady().has_value());
  q.playbackEnded();
  EXPECT_TRUE(q.idle());
}

TEST(SpeechQueue, SilentSynthesisDropsThePrompt) {
  SpeechQueue q;
  const auto id = q.request("...");
  // Empty audio clears the waiting prompt. If it stayed, no playback would ever end it and the
  // queue would never be idle.
  q.finished(id, {});
  EXPECT_TRUE(q.idle());
  EXPECT_EQ(q.request(""), 0u);
}

TEST(SpeechWorker, ReplacesAJobNotYetStartedAndJoinsCleanly) {
  // Everything the synthesis function uses is declared outside the inner block, so it outlives the
  // worker, whose destructor joins the thread.
  std::atomic<bool> release{false};
  std::atomic<int> calls{0};
  std::vector<std::string> seen;
  std::mutex seenMutex;
  {
    SpeechWorker worker([&](const std::string& text) {
      // Counting before the wait on release lets the test see that job one has started. It then
      // stays busy while two and three are submitted, so the order does not depend on luck.
      ++calls;
      while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      std::lock_guard lock(seenMutex);
      seen.push_back(text);
      return SpeechWorker::Pcm(text.size(), 1);
    });
    worker.submit(1, "one");
    while (calls == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    worker.submit(2, "two");
    worker.submit(3, "three");  // replaces "two", which never started
    release = true;
    std::vector<SpeechWorker::Result> results;
    // Results may arrive one at a time, so they are gathered over up to 2000 short polls, about
    // two seconds at least, before giving up.
    for (int i = 0; i < 2000 && results.size() < 2; ++i) {
      for (auto& r : worker.takeFinished()) results.push_back(std::move(r));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].id, 1u);
    EXPECT_EQ(results[1].id, 3u);
    // The fake synthesis returns one sample per letter, so five samples show that the audio
    // belongs to "three".
    EXPECT_EQ(results[1].pcm.size(), 5u);
    // The block ends straight after this, so the worker is destroyed with a job possibly still
    // waiting and must shut down without hanging.
    worker.submit(4, "left waiting at shutdown");
  }
  std::lock_guard lock(seenMutex);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "two"), 0);
}

TEST(SpeechWorker, AFailingSynthesisGivesEmptyAudio) {
  // An exception that left the thread would end the whole program. It has to be caught there and
  // come back as a result with no samples, which the queue treats as a prompt to drop.
  SpeechWorker worker([](const std::string&) -> SpeechWorker::Pcm { throw std::runtime_error("boom"); });
  worker.submit(9, "x");
  std::vector<SpeechWorker::Result> results;
  for (int i = 0; i < 2000 && results.empty(); ++i) {
    results = worker.takeFinished();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].pcm.empty());
}

}  // namespace
}  // namespace kt
