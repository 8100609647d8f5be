// Layout of the child's room: walls, window, bed and toys; two children who read the story
// one bubble at a time above their heads; the skip button top left; the question card between
// the children over a soft dim; the answer bubble in its place; the loading overlay.
#include "platform/core/engine.h"
#include "shell/child_figure.h"
#include "shell/figures.h"
#include "shell/fit_width.h"
#include "shell/pop_in_tween.h"
#include "shell/room_scene_controller.h"
#include "shell/story_bubbles.h"
#include "shell/typewriter.h"

namespace kt {

namespace {
// The story, in plain words for a child of five, and which child reads each line.
struct StoryLine { const char* text; int reader; };  // 0 the girl, 1 the boy
constexpr StoryLine kStory[] = {
    {"Good morning! The sun is up.", 0},
    {"Mum and Dad say: let's go out in the car!", 1},
    {"Where shall we go today?", 0},
};
constexpr float kStoryInterval = 2;
constexpr Vec2 kBubbleSize{540, 130};
constexpr float kBubbleY = 24;
constexpr Vec2 kSkipSize{170, 90};
constexpr Vec2 kWindowSize{150, 130};
constexpr Vec2 kCardSize{580, 320};
constexpr float kCardY = -30;  // from the middle: below the bubble, above the floor
constexpr Vec2 kAnswerButton{250, 160};
constexpr float kAnswerFont = 34;
constexpr Vec2 kAnswerBubble{560, 150};
constexpr float kChildX = 400;  // either side of the middle: clear of the card
constexpr float kChildHalfWidth = 90;  // pigtails included
constexpr float kEdgeMargin = 24;
// Narrower screens (4:3, or room made for a banner) bring the children, the card and its
// buttons closer alike, so the children stay whole on the screen and the card off their faces.
constexpr float kRowWidth = 2 * (kChildX + kChildHalfWidth + kEdgeMargin);
constexpr Color kDim = Color::rgb(0x1d2b45, 0.22f);
constexpr Color kWall = Color::rgb(0xffe3b3);
constexpr Color kFloor = Color::rgb(0xd9a066);
constexpr float kRugLift = 88;  // the rug and its toys stay clear of the play banner at the bottom (72 high, 8 in)
}  // namespace

void buildRoomScene(Scene& s) {
  using namespace ui;
  using R = RoomSceneController;
  auto& room = buildScreen<R>(s, {.music = "music_menu"});
  auto& canvas = room.gameObject();
  auto& fit = canvas.add<FitWidth>();
  fit.width = kRowWidth;
  fit.fixed = 2 * (kChildHalfWidth + kEdgeMargin);

  auto& wall = panel(s, canvas, {.name = "Wall", .color = kWall, .touch = false});
  panel(s, wall, {.name = "Floor", .anchor = Anchor::Bottom, .size = {2400, 200}, .color = kFloor, .touch = false,
                  .bleed = true});
  panel(s, wall, {.name = "Rug", .anchor = Anchor::Bottom, .offset = {0, -kRugLift}, .size = {620, 90},
                  .color = Color::rgb(0x8ecae6), .radius = 45, .touch = false});
  auto& window = panel(s, wall, {.name = "Window", .anchor = Anchor::TopRight, .offset = {-20, kBubbleY}, .size = kWindowSize,
                                 .color = palette::kSky, .radius = 24, .touch = false});
  picture(s, window, {.name = "Sun", .picture = "🌞", .size = {80, 80}});
  // The bed, drawn behind the boy.
  auto& bed = group(s, wall, {.name = "Bed", .anchor = Anchor::BottomRight, .offset = {-10, -130}, .size = {300, 150}});
  panel(s, bed, {.name = "Headboard", .anchor = Anchor::Right, .size = {40, 150}, .color = Color::rgb(0xb5651d), .radius = 16, .touch = false});
  panel(s, bed, {.name = "Leg", .anchor = Anchor::BottomLeft, .offset = {16, 0}, .size = {22, 44}, .color = Color::rgb(0xb5651d), .radius = 8, .touch = false});
  panel(s, bed, {.name = "Mattress", .anchor = Anchor::Bottom, .offset = {0, -30}, .size = {300, 60}, .color = palette::kWhite, .radius = 20, .touch = false});
  panel(s, bed, {.name = "Blanket", .anchor = Anchor::Bottom, .offset = {-30, -26}, .size = {220, 50}, .color = palette::kOcean, .radius = 20, .touch = false});

  // Toys on the floor: each answers a touch.
  struct Toy { const char* name; const char* picture; float x; float size; const char* clip; };
  for (const Toy& t : {Toy{"Teddy", "🧸", 0, 130, "pop"}, Toy{"Ball", "⚽", -190, 80, "bounce"}, Toy{"ToyCar", "🚗", 190, 90, "whoosh"}}) {
    auto& toy = picture(s, wall, {.name = t.name, .picture = t.picture, .anchor = Anchor::Bottom, .offset = {t.x, -kRugLift - 6},
                                  .size = {t.size, t.size}});
    makeTouchable(s, toy, t.clip);
  }

  auto& story = group(s, canvas, {.name = "Story"});
  auto& bubbles = story.add<StoryBubbles>();
  bubbles.interval = kStoryInterval;
  room.story = &bubbles;
  std::vector<Handle<GameObject>> readBy[2];
  for (std::size_t i = 0; i < std::size(kStory); ++i) {
    auto& bubble = panel(s, story, {.name = "Bubble" + std::to_string(i), .anchor = Anchor::Top, .offset = {0, kBubbleY},
                                    .size = kBubbleSize, .radius = 50, .touch = false});
    text(s, bubble, {.name = "Text", .text = kStory[i].text, .size = {-48, -20}, .fontSize = 40}).add<UITextMeshTypeWriter>();
    room.dialogues.emplace_back(&bubble);
    bubbles.bubbles.emplace_back(&bubble);
    bubbles.lines.emplace_back(kStory[i].text);
    readBy[kStory[i].reader].emplace_back(&bubble);
  }

  room.skipBtn = &button(s, canvas, {.name = "SkipButton", .label = "Skip", .picture = "⏩", .anchor = Anchor::TopLeft,
                                     .offset = {24, kBubbleY + 20}, .size = kSkipSize, .onClick = {room, &R::Skip}});

  // The question: a soft dim over the room, the card between the children.
  auto& ask = group(s, canvas, {.name = "AskDialogue"});
  panel(s, ask, {.name = "Dim", .color = kDim});
  auto& card = panel(s, ask, {.name = "Card", .anchor = Anchor::Center, .offset = {0, kCardY}, .size = kCardSize,
                              .color = palette::kCream, .radius = 50});
  ask.add<PopInTween>().grow = &card;
  fit.add(card);
  fit.add(text(s, card, {.name = "Question", .text = "What shall we play?", .anchor = Anchor::Top, .offset = {0, 24},
                         .size = {520, 90}, .fontSize = 50, .bold = true}));
  struct Answer { const char* name; const char* label; const char* picture; Anchor anchor; float x; Color color; void (R::*op)(); };
  for (const Answer& a : {Answer{"IndoorButton", "Inside", "🧩", Anchor::BottomLeft, 24, palette::kBerry, &R::GoToIndoorGames},
                          Answer{"OutdoorButton", "Outside", "⚽", Anchor::BottomRight, -24, palette::kGrass, &R::GoToOutdoorGames}})
    fit.add(button(s, card, {.name = a.name, .label = a.label, .picture = a.picture, .anchor = a.anchor,
                             .offset = {a.x, -24}, .size = kAnswerButton, .color = a.color, .onClick = {room, a.op},
                             .fontSize = kAnswerFont}));
  ask.setActive(false);
  room.askDialogue = &ask;

  auto& popup = group(s, canvas, {.name = "PopupDialogue", .anchor = Anchor::Center, .offset = {0, kCardY}, .size = kAnswerBubble});
  for (auto [name, line] : {std::pair{"IndoorAnswer", "Let's go to the games centre!"},
                            std::pair{"OutdoorAnswer", "Let's go to the sports ground!"}}) {
    auto& answer = panel(s, popup, {.name = name, .radius = 60, .touch = false});
    text(s, answer, {.name = "Text", .text = line, .size = {-48, -20}, .fontSize = 44});
  }
  fit.add(popup);
  room.popupDialogue = &popup;

  // The children last of the room, in front of the furniture; they watch the bubble being
  // read, then the question, then the answer.
  struct Child { const char* name; float x; Color shirt; Color hair; bool pigtails; float phase; };
  const Child children[] = {{"Girl", -kChildX, palette::kBerry, Color::rgb(0x8b4513), true, 0.9f},
                            {"Boy", kChildX, palette::kSun, Color::rgb(0x4a2c17), false, 1.7f}};
  for (int i = 0; i < 2; ++i) {
    const Child& c = children[i];
    auto& fig = buildChild(s, wall, {.name = c.name, .anchor = Anchor::Bottom, .offset = {c.x, -20}, .shirt = c.shirt,
                                     .hair = c.hair, .pigtails = c.pigtails, .phase = c.phase});
    fit.add(fig.gameObject(), false);
    fig.says = readBy[i];
    fig.lookAt.emplace_back(&popup);
    fig.lookAt.emplace_back(&card);
    for (auto& b : room.dialogues) fig.lookAt.push_back(b);
  }
}

}  // namespace kt
