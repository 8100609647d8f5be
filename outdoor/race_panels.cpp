/*
 * Builds the panels from constant rows of names, texts and colours, and returns pointers through
 * which the caller can switch them and fill in the result lines. Control comes back by name: a
 * button holds the controller and an operation string, so this code needs to know no particular
 * race. The speech sits on the same object that is switched on and off, which ties the spoken line
 * to the opening.
 */
#include "outdoor/race_panels.h"

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "shell/idle_motion.h"

namespace kt::outdoor {

namespace {
using namespace ui;

constexpr Vec2 kCard{720, 470};
constexpr Vec2 kButton{210, 130};

// The look of a button only. The operation is paired with it at the place of use, because the same
// retry button runs a different operation in each race.
struct ButtonRow {
  const char* name;
  const char* label;
  const char* picture;
  Color color;
};
constexpr ButtonRow kHome{"HomeButton", "Home", "🏠", palette::kBerry};
constexpr ButtonRow kBack{"BackButton", "Back", "⬅️", palette::kOcean};
constexpr ButtonRow kRetry{"RetryButton", "Again", "🔁", palette::kGrass};
constexpr ButtonRow kNext{"NextButton", "Next", "➡️", palette::kGrass};
constexpr ButtonRow kResume{"ResumeButton", "Play", "▶️", palette::kGrass};
constexpr ButtonRow kMenu{"MenuButton", "Menu", "📋", palette::kOcean};

struct PanelRow {
  const char* name;
  const char* title;
  const char* picture;
  const char* speech;
  Color card;
};
constexpr PanelRow kPause{"PausePanel", "Paused", "⏸️", "Paused.", palette::kCream};
constexpr PanelRow kMenuPanel{"MenuPanel", "Menu", "📋", "Where do you want to go?", palette::kCream};
constexpr PanelRow kGameOver{"GameOverPanel", "Time is up!", "⏰", "Time is up! Try again!", palette::kCream};
constexpr PanelRow kFail{"FailPanel", "Try again!", "🏁", "Try again!", palette::kCream};
constexpr PanelRow kLevelCmp{"LevelCmpPanel", "You came first!", "🏆", "You came first!", Color::rgb(0xfff1b8)};
constexpr PanelRow kWrongWay{"WrongWayPanel", "Wrong way!", "🔄", "Wrong way! Try again!", palette::kCream};

struct Built {
  GameObject* panel;
  GameObject* card;
};

// Builds the backdrop, the card on it, the bobbing picture and the title, then hides the backdrop,
// which takes the card with it. Callers put their buttons and texts on the returned card and show
// or hide the returned panel.
Built card(Scene& s, GameObject& canvas, const PanelRow& row) {
  auto& dim = panel(s, canvas, {.name = row.name, .color = Color::rgb(0x35405a, 0.5f)});
  auto& c = panel(s, dim, {.name = "Card", .anchor = Anchor::Center, .size = kCard, .color = row.card, .radius = 50});
  auto& pic = picture(s, c, {.name = "Picture", .picture = row.picture, .anchor = Anchor::Top, .offset = {0, 20},
                             .size = {110, 110}});
  auto& bob = pic.add<IdleMotion>();
  bob.kind = IdleMotion::Kind::Bob;
  bob.amount = 6;
  text(s, c, {.name = "Title", .text = row.title, .anchor = Anchor::Top, .offset = {0, 135}, .size = {640, 80},
              .fontSize = 56, .bold = true});
  // The speaker goes on the backdrop, not the card, because the backdrop is the object that gets
  // activated.
  dim.add<SpokenPanel>().line = row.speech;
  dim.setActive(false);
  return {&dim, &c};
}

// Buttons side by side along the card's bottom.
void buttons(Scene& s, GameObject& card, Behaviour& controller, const std::vector<std::pair<ButtonRow, std::string>>& rows) {
  const float gap = 20;
  // The row is centred on the card: three buttons take 3 * 210 + 2 * 20 = 670 of the card's 720,
  // with centres at -230, 0 and 230. Two take 440, with centres at -115 and 115. A fourth would
  // need 900 and stick out.
  const float width = static_cast<float>(rows.size()) * kButton.x + static_cast<float>(rows.size() - 1) * gap;
  float x = -width / 2 + kButton.x / 2;
  for (const auto& [row, op] : rows) {
    // The operation is looked up by its name, so the string has to match one the controller
    // offers.
    button(s, card, {.name = row.name, .label = row.label, .picture = row.picture, .anchor = Anchor::Bottom,
                     .offset = {x, -30}, .size = kButton, .color = row.color, .onClick = {controller, op}});
    x += kButton.x + gap;
  }
}

// An empty line in the middle of a card. The pointer to it goes into RacePanels, so the text can
// be set once the result is known.
GameObject& line(Scene& s, GameObject& card, const std::string& name) {
  return text(s, card, {.name = name, .text = "", .anchor = Anchor::Center, .offset = {0, 10}, .size = {600, 70},
                        .fontSize = 44, .color = palette::kOutline, .bold = true});
}
}  // namespace

void SpokenPanel::onEnable() {
  // A panel with an empty line opens silently.
  if (!line.empty()) engine().speak(line);
}

void SpokenPanel::describe(Fields& f) { f.field("line", &SpokenPanel::line); }

RacePanels buildRacePanels(Scene& s, GameObject& canvas, Behaviour& controller, const RacePanelsSetup& setup) {
  RacePanels p;
  using Rows = std::vector<std::pair<ButtonRow, std::string>>;
  // Home and Back have fixed operation names; only the last one varies by race. The win card
  // relies on the retry button being last.
  const Rows leaving{{kHome, "Home"}, {kBack, "Back"}, {kRetry, setup.retry}};

  Built wrong = card(s, canvas, kWrongWay);
  buttons(s, *wrong.card, controller, leaving);
  p.wrongWayPanel = wrong.panel;

  Built over = card(s, canvas, kGameOver);
  buttons(s, *over.card, controller, leaving);
  p.gameOverPanel = over.panel;

  Built fail = card(s, canvas, kFail);
  p.positionTxt = &line(s, *fail.card, "PositionTxt");
  buttons(s, *fail.card, controller, leaving);
  p.failPanel = fail.panel;

  Built win = card(s, canvas, kLevelCmp);
  p.rewardTxt = &line(s, *win.card, "RewardTxt");
  p.timeTxt = &text(s, *win.card, {.name = "TimeTxt", .text = "", .anchor = Anchor::Center, .offset = {0, -50},
                                   .size = {600, 50}, .fontSize = 34});
  Rows winRows = leaving;
  // Next takes the place of the retry button, so the row keeps three buttons and still fits the
  // card.
  if (!setup.next.empty()) winRows.back() = {kNext, setup.next};
  buttons(s, *win.card, controller, winRows);
  p.levelCmpPanel = win.panel;

  Built pause = card(s, canvas, kPause);
  buttons(s, *pause.card, controller, {{kResume, "Resume"}, {kMenu, "Menu"}});
  p.pausePanel = pause.panel;

  Built menu = card(s, canvas, kMenuPanel);
  // These three fill the row, which is why the way back to the race is a corner button of its own.
  buttons(s, *menu.card, controller, {{kHome, "Home"}, {kBack, "Back"}, {kRetry, setup.retry}});
  // Back to the race from the menu too: a small round button in the card's corner.
  button(s, *menu.card, {.name = "ResumeButton", .picture = "▶️", .anchor = Anchor::TopRight, .offset = {-20, 20},
                         .size = {110, 110}, .color = palette::kGrass, .onClick = {controller, std::string("Resume")}});
  p.menuPanel = menu.panel;
  return p;
}

GameObject& buildPauseButton(Scene& s, GameObject& canvas, Behaviour& controller) {
  return button(s, canvas, {.name = "PauseButton", .picture = "⏸️", .anchor = Anchor::TopRight, .offset = {-30, 30},
                            .size = {120, 120}, .color = palette::kOcean, .onClick = {controller, std::string("Pause")}});
}

}  // namespace kt::outdoor
