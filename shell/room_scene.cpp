// Layout of the child's room: walls, window, bed and toys; story bubbles top left; the skip
// button; the question card with two big answers; the answer bubble; the loading overlay.
#include "platform/core/engine.h"
#include "shell/pop_in_tween.h"
#include "shell/room_scene_controller.h"
#include "shell/story_bubbles.h"
#include "shell/typewriter.h"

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
}  // namespace

void buildRoomScene(Scene& s) {
  using namespace ui;
  using R = RoomSceneController;
  auto& room = buildScreen<R>(s, {.music = "music_menu", .musicVolume = 0.4f});
  auto& canvas = room.gameObject();

  auto& wall = panel(s, canvas, {.name = "Wall", .color = Color::rgb(0xffe3b3), .touch = false});
  panel(s, wall, {.name = "Floor", .anchor = Anchor::Bottom, .size = {2400, 200}, .color = Color::rgb(0xd9a066),
                  .touch = false});
  auto& window = panel(s, wall, {.name = "Window", .anchor = Anchor::TopRight, .offset = {-120, 60}, .size = {280, 220},
                                 .color = palette::kSky, .radius = 30, .touch = false});
  picture(s, window, {.name = "Sun", .picture = "🌞", .size = {120, 120}});
  struct Decor { const char* name; const char* picture; Anchor anchor; Vec2 offset; float size; };
  for (const Decor& d : {Decor{"Bed", "🛏️", Anchor::BottomRight, {-80, -120}, 300},
                         Decor{"Teddy", "🧸", Anchor::BottomLeft, {80, -110}, 160},
                         Decor{"Girl", "👧", Anchor::Bottom, {-120, -120}, 200},
                         Decor{"Boy", "👦", Anchor::Bottom, {120, -120}, 200}})
    picture(s, wall, {.name = d.name, .picture = d.picture, .anchor = d.anchor, .offset = d.offset, .size = {d.size, d.size}});

  auto& story = group(s, canvas, {.name = "Story"});
  auto& bubbles = story.add<StoryBubbles>();
  bubbles.interval = kStoryInterval;
  for (std::size_t i = 0; i < std::size(kStory); ++i) {
    auto& bubble = panel(s, story, {.name = "Bubble" + std::to_string(i), .anchor = Anchor::TopLeft,
                                    .offset = {40, 40 + kBubbleGap * static_cast<float>(i)}, .size = kBubbleSize,
                                    .radius = 50, .touch = false});
    text(s, bubble, {.name = "Text", .text = kStory[i], .size = {-40, 0}}).add<UITextMeshTypeWriter>();
    room.dialogues.emplace_back(&bubble);
    bubbles.bubbles.emplace_back(&bubble);
    bubbles.lines.emplace_back(kStory[i]);
  }

  room.skipBtn = &button(s, canvas, {.name = "SkipButton", .label = "Skip", .picture = "⏩", .anchor = Anchor::BottomRight,
                                     .offset = {-30, -30}, .size = kSkipSize, .onClick = {room, &R::Skip}});

  auto& ask = panel(s, canvas, {.name = "AskDialogue", .anchor = Anchor::Center, .offset = {0, -20}, .size = kAskSize,
                                .color = palette::kCream, .radius = 50});
  ask.add<PopInTween>();
  text(s, ask, {.name = "Question", .text = "What shall we play?", .anchor = Anchor::Top, .offset = {0, 30},
                .size = {760, 100}, .fontSize = 56});
  struct Answer { const char* name; const char* label; const char* picture; Anchor anchor; float x; Color color; void (R::*op)(); };
  for (const Answer& a : {Answer{"IndoorButton", "Inside", "🧩", Anchor::BottomLeft, 40, palette::kBerry, &R::GoToIndoorGames},
                          Answer{"OutdoorButton", "Outside", "⚽", Anchor::BottomRight, -40, palette::kGrass, &R::GoToOutdoorGames}})
    button(s, ask, {.name = a.name, .label = a.label, .picture = a.picture, .anchor = a.anchor, .offset = {a.x, -40},
                    .size = kAnswerButton, .color = a.color, .onClick = {room, a.op}});
  ask.setActive(false);
  room.askDialogue = &ask;

  auto& popup = group(s, canvas, {.name = "PopupDialogue", .anchor = Anchor::Center, .offset = {0, -40}, .size = {760, 200}});
  for (auto [name, line] : {std::pair{"IndoorAnswer", "Let's go to the games centre!"},
                            std::pair{"OutdoorAnswer", "Let's go to the sports ground!"}}) {
    auto& answer = panel(s, popup, {.name = name, .radius = 60, .touch = false});
    text(s, answer, {.name = "Text", .text = line, .size = {-40, 0}, .fontSize = 48});
  }
  room.popupDialogue = &popup;
}

}  // namespace kt
