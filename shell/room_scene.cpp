// Layout of the child's room: walls, window, bed and toys; story bubbles top left; the skip
// button; the question card with two big answers; the answer bubble; the loading overlay.
#include "platform/core/engine.h"
#include "shell/loading_overlay.h"
#include "shell/pop_in_tween.h"
#include "shell/room_scene_controller.h"
#include "shell/story_bubbles.h"
#include "shell/typewriter.h"
#include "shell/ui_kit.h"

namespace kt {

namespace {
// The story, in plain words for a child of five.
constexpr const char* kStory[] = {
    "Good morning! The sun is up.",
    "Mum and Dad say: let's go out in the car!",
    "Where shall we go today?",
};
constexpr float kStoryInterval = 2;
constexpr Vec2 kBubbleSize{780, 110};
constexpr float kBubbleGap = 130;
constexpr Vec2 kAskSize{820, 420};
constexpr Vec2 kAnswerButton{360, 200};
constexpr Vec2 kSkipSize{200, 90};
constexpr const char* kMusicClip = "music_menu";
}  // namespace

void buildRoomScene(Scene& s) {
  using namespace ui;
  auto& canvas = ui::canvas(s, "Canvas");
  auto& room = canvas.add<RoomSceneController>();
  auto& music = s.create("Music").add<AudioSource>();
  music.clip = {kMusicClip};
  music.loop = true;
  music.playOnAwake = true;
  music.volume = 0.4f;

  auto& wall = panel(s, canvas, "Wall", Anchor::Stretch, {}, {}, Color::rgb(0xffe3b3), 0);
  wall.get<Image>()->raycastTarget = false;
  panel(s, wall, "Floor", Anchor::Bottom, {}, {2400, 200}, Color::rgb(0xd9a066), 0);
  auto& window = panel(s, wall, "Window", Anchor::TopRight, {-120, 60}, {280, 220}, palette::kSky, 30);
  picture(s, window, "Sun", "🌞", Anchor::Center, {}, {120, 120});
  picture(s, wall, "Bed", "🛏️", Anchor::BottomRight, {-80, -120}, {300, 300});
  picture(s, wall, "Teddy", "🧸", Anchor::BottomLeft, {80, -110}, {160, 160});
  picture(s, wall, "Girl", "👧", Anchor::Bottom, {-120, -120}, {200, 200});
  picture(s, wall, "Boy", "👦", Anchor::Bottom, {120, -120}, {200, 200});

  auto& story = s.create("Story", &canvas);
  place(story, Anchor::Stretch, {}, {});
  auto& bubbles = story.add<StoryBubbles>();
  bubbles.interval = kStoryInterval;
  for (int i = 0; i < 3; ++i) {
    auto& bubble = panel(s, story, "Bubble" + std::to_string(i), Anchor::TopLeft,
                         {40, 40 + kBubbleGap * static_cast<float>(i)}, kBubbleSize, palette::kWhite, 50);
    auto& line = text(s, bubble, "Text", kStory[i], Anchor::Stretch, {}, {-40, 0}, 36);
    line.add<UITextMeshTypeWriter>();
    room.dialogues.emplace_back(&bubble);
    bubbles.bubbles.emplace_back(&bubble);
    bubbles.lines.emplace_back(kStory[i]);
  }

  room.skipBtn = &button(s, canvas, "SkipButton", "Skip", Anchor::BottomRight, {-30, -30}, kSkipSize, palette::kOcean,
                         room, "Skip", {}, "⏩");

  auto& ask = panel(s, canvas, "AskDialogue", Anchor::Center, {0, -20}, kAskSize, palette::kCream, 50);
  ask.add<PopInTween>();
  text(s, ask, "Question", "What shall we play?", Anchor::Top, {0, 30}, {760, 100}, 56);
  button(s, ask, "IndoorButton", "Inside", Anchor::BottomLeft, {40, -40}, kAnswerButton, palette::kBerry, room,
         "GoToIndoorGames", {}, "🧩");
  button(s, ask, "OutdoorButton", "Outside", Anchor::BottomRight, {-40, -40}, kAnswerButton, palette::kGrass, room,
         "GoToOutdoorGames", {}, "⚽");
  ask.setActive(false);
  room.askDialogue = &ask;

  auto& popup = s.create("PopupDialogue", &canvas);
  place(popup, Anchor::Center, {0, -40}, {760, 200});
  auto& indoor = panel(s, popup, "IndoorAnswer", Anchor::Stretch, {}, {}, palette::kWhite, 60);
  text(s, indoor, "Text", "Let's go to the games centre!", Anchor::Stretch, {}, {-40, 0}, 48);
  auto& outdoor = panel(s, popup, "OutdoorAnswer", Anchor::Stretch, {}, {}, palette::kWhite, 60);
  text(s, outdoor, "Text", "Let's go to the sports ground!", Anchor::Stretch, {}, {-40, 0}, 48);
  room.popupDialogue = &popup;

  room.loadingImg = &buildLoadingOverlay(s, canvas);
}

}  // namespace kt
