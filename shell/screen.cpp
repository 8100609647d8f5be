/*
 * Carries a screen from its start to its departure, driven by the setup its constructor gave. The
 * setup's pointers lead to handles in the derived controller, and a null one switches the matching
 * feature off. Departures pass through completed(), which adds the screen's click, overlay and way
 * back before the shared leaving routine runs; if the load fails, takeBack() makes the screen
 * usable again. dressScreen() builds the objects that the setup and layout ask for.
 */
#include "shell/screen.h"

#include "ads/ad_manager.h"
#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "shell/banner_clearance.h"
#include "shell/final_sound_controller.h"
#include "shell/keys.h"
#include "shell/loading_overlay.h"
#include "shell/prompt_button.h"

namespace kt {

namespace {
void show(Handle<GameObject>* panel, bool on) {
  if (panel)
    if (GameObject* p = panel->get()) p->setActive(on);
}
}  // namespace

void Screen::start() {
  if (AdManager* ads = AdManager::Instance()) {
    if (setup_.banner == Banner::MainMenu) ads->RequestBannerAdMainMenu();
    if (setup_.banner == Banner::GamePlay) ads->RequestBannerAdGamePlay();
  }
  // Leaving may have set the engine's global volume to 0, so the arriving screen sets it again
  // before its own steps.
  restoreVolume();
  show(setup_.overlay, false);
  if (setup_.clickSource) *setup_.clickSource = get<AudioSource>();
  opened();
}

void Screen::describe(Fields& f) {
  if (setup_.pausePanel) f.op("Pause", &Screen::Pause).op("Resume", &Screen::Resume);
  if (setup_.menuPanel) f.op("Menu", &Screen::Menu);
  if (setup_.instructionPanel) f.op("OK", &Screen::OK);
  describeScreen(f);
}

void Screen::Pause() {
  if (setup_.clickOnPause) click();
  engine().setTimeScale(0);
  show(setup_.pausePanel, true);
}

// Menu leaves the time scale alone, so a paused game stays paused behind the menu. Resume
// therefore hides both panels, whichever is up.
void Screen::Resume() {
  engine().setTimeScale(1);
  show(setup_.pausePanel, false);
  show(setup_.menuPanel, false);
}

void Screen::Menu() {
  show(setup_.pausePanel, false);
  show(setup_.menuPanel, true);
}

void Screen::OK() { show(setup_.instructionPanel, false); }

void Screen::attachOverlay(GameObject& overlay) {
  if (setup_.overlay) *setup_.overlay = &overlay;
}

void Screen::click() {
  switch (setup_.click) {
    case ClickSound::None: break;
    case ClickSound::OwnSource: {
      // Without a clickSource field the source is looked up on the screen's own object at each
      // click.
      AudioSource* src = setup_.clickSource ? setup_.clickSource->get() : get<AudioSource>();
      if (src) src->playOneShot(src->clip);
      break;
    }
    case ClickSound::SoundController:
      if (FinalSoundController* fsc = FinalSoundController::instance()) fsc->ButtonClickSound();
      break;
  }
}

bool Screen::muted() const { return setup_.honoursMute && engine().prefs().getInt(keys::kSound) != 0; }

void Screen::restoreVolume() { engine().setGlobalVolume(muted() ? 0.f : 1.f); }

// Fills only what the caller left empty, so an exit with its own `failed` bypasses takeBack.
// Silence needs both sides to agree: true in the exit and false in the setup gives false.
ScreenExit Screen::completed(ScreenExit exit) {
  if (!exit.click) exit.click = [this] { click(); };
  exit.silence = exit.silence && setup_.silencesOnLeave;
  if (!exit.overlay && setup_.overlay) exit.overlay = setup_.overlay->get();
  if (!exit.failed) exit.failed = [this] { takeBack(); };
  return exit;
}

RoutineId Screen::leave(ScreenExit exit) {
  leaving_ = true;
  return leaveScreen(*this, completed(std::move(exit)));
}
void Screen::beginLeave(const ScreenExit& exit) {
  leaving_ = true;
  beginLeaving(*this, completed(exit));
}
// Does not set leaving_, so beginLeave has to come first.
RoutineId Screen::finishLeave(ScreenExit exit) { return finishLeaving(*this, completed(std::move(exit))); }

void Screen::takeBack() {
  engine().log().info(std::string(className()) + " stays: the next scene could not be loaded");
  show(setup_.overlay, false);
  restoreVolume();
  // Cleared before leaveFailed, so that the derived screen's steps already see a screen that is
  // not leaving.
  leaving_ = false;
  leaveFailed();
}

Camera& flatCamera(Scene& s, float orthographicSize, Color background, Vec3 at) {
  GameObject& cam = s.create("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().setPosition(at);
  auto& c = cam.add<Camera>();
  c.orthographic = true;
  c.orthographicSize = orthographicSize;
  c.background = background;
  return c;
}

void dressScreen(Scene& s, GameObject& canvas, Screen& screen, const ScreenLayout& layout) {
  canvas.add<BannerClearance>();
  if (!layout.clickClip.empty()) canvas.add<AudioSource>().clip = {layout.clickClip};
  if (!layout.music.empty()) {
    auto& music = s.create("Music").add<AudioSource>();
    music.clip = {layout.music};
    music.loop = true;
    music.playOnAwake = true;
    music.volume = layout.musicVolume;
  }
  // An overlay is built only if the screen has a field to hold it and the layout names one; an
  // empty name leaves the handle as it was.
  if (screen.setup().overlay && !layout.overlay.empty())
    screen.attachOverlay(buildLoadingOverlay(s, canvas, layout.overlay.c_str()));
  if (screen.setup().promptButton) buildPromptButton(s, screen);
}

}  // namespace kt
