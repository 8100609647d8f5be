// The left-handed layout: the driving pedals, the riding buttons and the walking and running
// sticks change sides, and nothing else does.
#include <gtest/gtest.h>

#include "app/game_scenes.h"
#include "platform/world/touch_joystick.h"
#include "tests/shell/parents_fixture.h"

namespace kt {
namespace {

// Gives the middle of the object as a fraction of the screen width: 0 is the left edge, 1 the
// right, so cases compare against 0.5 at any screen size. A path that finds nothing gives -1,
// which would pass for the left half; callers must therefore assert x >= 0 before they judge the
// side.
float middleX(Engine& e, const std::string& path) {
  GameObject* o = e.find(path);
  if (!o) return -1;
  return o->get<RectTransform>()->screenRect().center().x / e.screenSize().x;
}

// The game's scenes, the layout preference set, then the scene one frame in.
void open(test::ParentsGame& g, const char* scene, int leftHanded) {
  g.registerScenes = [](Engine& engine) { registerGameScenes(engine); };
  g.start("MainMenu");
  g.e->prefs().setInt(keys::kLeftHanded, leftHanded);
  g.e->loadSceneNow(scene);
  g.e->tick(1.f / 60);
}

// The table holds the right-handed side of each control, and each row runs with both settings of
// the preference.
TEST(LeftHanded, ThePedalsAndTheSticksChangeSides) {
  struct Case { const char* scene; const char* path; bool onTheRight; };
  const Case cases[] = {{"DrivingGamePlay", "Canvas/ControllBtnsPanel/GasButton", true},
                        {"DrivingGamePlay", "Canvas/ControllBtnsPanel/LeftButton", false},
                        {"DrivingGamePlay", "Canvas/GroundHud/PlayerController", false},
                        {"DrivingGamePlay", "Canvas/PauseButton", true},
                        {"VideoGameCentre", "Canvas/StickRig", false},
                        {"KartDrive", "Canvas/ControllBtns/GasButton", true},
                        {"KartDrive", "Canvas/ControllBtns/LeftButton", false},
                        {"KartDrive", "Canvas/PauseButton", true},
                        {"BicycleRiding", "Canvas/RidingBtns/PedalButton", true},
                        {"BicycleRiding", "Canvas/RidingBtns/LeftButton", false},
                        {"RunRace", "Canvas/PlayerController", false},
                        {"RunRace", "Canvas/PauseButton", true}};
  for (int left : {0, 1})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.scene) + " " + c.path + (left ? " left-handed" : ""));
      test::ParentsGame g;
      open(g, c.scene, left);
      const float x = middleX(*g.e, c.path);
      ASSERT_GE(x, 0) << "no such object";
      // A pause button keeps its side in both layouts. For the gas button, true in the table, the
      // left-handed run expects true != true, so false: its middle must not lie right of 0.5. For
      // the pause button mirrored stays false and the expected side stays true.
      const bool mirrored = left == 1 && std::string(c.path).find("Pause") == std::string::npos;
      EXPECT_EQ(x > 0.5f, c.onTheRight != mirrored);
      // The touch area is held apart from the drawn stick, so its side is checked too. A scene
      // without a joystick checks nothing here.
      for (Behaviour* b : g.e->scene().behaviours())
        if (auto* j = dynamic_cast<TouchJoystick*>(b)) {
          EXPECT_EQ(j->area.x + j->area.w / 2 > 0.5f, left == 1);
        }
    }
}

// Mirroring each arrow by itself would swap them: middles at 0.1 and 0.25 would land at 0.9 and
// 0.75, with the left arrow on the right.
TEST(LeftHanded, TheSteeringArrowsKeepTheirOrder) {
  struct Case { const char* scene; const char* group; };
  const Case cases[] = {{"DrivingGamePlay", "Canvas/ControllBtnsPanel/"},
                        {"KartDrive", "Canvas/ControllBtns/"},
                        {"BicycleRiding", "Canvas/RidingBtns/"}};
  for (int left : {0, 1})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.scene) + (left ? " left-handed" : ""));
      test::ParentsGame g;
      open(g, c.scene, left);
      const float l = middleX(*g.e, std::string(c.group) + "LeftButton");
      const float r = middleX(*g.e, std::string(c.group) + "RightButton");
      ASSERT_GE(l, 0);
      ASSERT_GE(r, 0);
      EXPECT_LT(l, r) << "the left arrow lies left of the right one";
      // Right-handed, l < r and r in the left half put both there. Left-handed, r alone does not
      // settle l; the table above checks that arrow's side.
      EXPECT_EQ(r > 0.5f, left == 1) << "both arrows on the hand's side";
    }
}

}  // namespace
}  // namespace kt
