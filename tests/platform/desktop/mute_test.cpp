// The engine's global volume reaches the mixer: 0 silences every playing sound.
#include "desktop_fixture.h"
#include "platform/audio/mixer_audio.h"
#include "platform/core/components.h"

namespace kt::desktop {
namespace {

using MuteTest = test::EngineTest;

TEST_F(MuteTest, GlobalVolumeZeroSilencesTheMixerAndBringsItBack) {
  auto owned = MixerAudio::open({});
  MixerAudio* mixer = owned.get();
  if (!mixer->hasDevice()) GTEST_SKIP() << "not even SDL's dummy sound driver opens here";
  mixer->waitForClips();
  engine->setAudioBackend(std::move(owned));
  std::vector<std::string> clips = mixer->clipNames();
  ASSERT_FALSE(clips.empty());
  auto& src = scene().create("Music").add<AudioSource>();
  src.clip = {clips.front()};
  src.loop = true;
  src.play();
  ASSERT_TRUE(src.isPlaying());
  // The source's id is what the engine handed out; find it through the mixer's view.
  int playing = -1;
  for (int id = 1; id < 64 && playing < 0; ++id)
    if (mixer->mixerVolume(id) > 0) playing = id;
  ASSERT_GT(playing, 0);
  engine->setGlobalVolume(0);
  EXPECT_EQ(mixer->mixerVolume(playing), 0);
  engine->setGlobalVolume(1);
  EXPECT_GT(mixer->mixerVolume(playing), 0);
}

}  // namespace
}  // namespace kt::desktop
