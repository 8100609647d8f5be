// The town's panels: the driving controls, skip buttons, instruction, pause and fade; the
// sports ground's balance, pause, menu, play panel with its pages, unlock offer and coin
// warning; the two loading overlays.
#include "town/town_ui.h"

#include "platform/core/engine.h"
#include "shell/loading_overlay.h"
#include "kit/pedals.h"
#include "town/outdoor_games.h"
#include "town/route_arrow.h"

namespace kt::town {

namespace {
using namespace ui;
using C = DrivingGameController;

constexpr Vec2 kCardSize{700, 460};
constexpr Vec2 kSmallCard{640, 380};
constexpr Vec2 kRoundButton{120, 120};
constexpr Vec2 kWideButton{280, 130};

// The card is centred in its parent and is a child of the modal, so switching the modal on or off
// takes the card and its buttons with it.
GameObject& card(Scene& s, GameObject& parent, const std::string& name, Vec2 size, Color color = palette::kCream) {
  return panel(s, parent, {.name = name, .anchor = Anchor::Center, .size = size, .color = color, .radius = 50});
}

// A dimmed backdrop that holds a card and stops presses reaching the town behind it.
GameObject& modal(Scene& s, GameObject& canvas, const std::string& name) {
  // No anchor or size is given, so the panel's defaults decide the area it covers. Touch is also
  // left at its default, unlike the fade panel, which switches it off to let presses through.
  return panel(s, canvas, {.name = name, .color = Color::rgb(0x35405a, 0.45f)});
}

// The pointers are not owned. They point at literals or at the texts of kOutdoorGames, which must
// outlive every PageText.
struct PageText {
  const char* title;
  const char* picture;
  const char* line;
};
// Page 0 is the indoor games' (for the video centre's name); the others are the outdoor games'.
constexpr PageText kIndoorPage{"Indoor games", "🧩", "Letters, numbers and puzzles."};
// Places each game by its own page number, so a page's index in the result equals g.page whatever
// the order of the table. If a game with page 2 came first, the list would grow from one entry to
// three, slot 2 would get that game, and slot 1 would hold the indoor text until its own game is
// reached.
std::vector<PageText> playPages() {
  std::vector<PageText> pages{kIndoorPage};
  for (const OutdoorGame& g : kOutdoorGames) {
    // The page number must not be negative: the cast would turn it into a huge index and the
    // resize below would ask for that many entries.
    const auto at = static_cast<std::size_t>(g.page);
    // Gaps are filled with the indoor page rather than empty entries, so no page ever has null
    // texts.
    if (pages.size() <= at) pages.resize(at + 1, kIndoorPage);
    // If two games share a page number, the later one in the table wins. A game with page 0 would
    // replace the indoor entry.
    pages[at] = {g.title, g.picture, g.line};
  }
  return pages;
}

// Offsets run inwards from the anchored corner: positive x from the left edge, negative x from the
// right, negative y up from the bottom. Neighbours are 200 apart, and reverse shares the brake's x
// of -230 and sits 200 higher.
constexpr kit::PedalRow kPedals[] = {
    {"LeftButton", "⬅️", Pedal::Left, Anchor::BottomLeft, {30, -30}, palette::kOcean},
    {"RightButton", "➡️", Pedal::Right, Anchor::BottomLeft, {230, -30}, palette::kOcean},
    {"BrakeButton", "🛑", Pedal::Brake, Anchor::BottomRight, {-230, -30}, palette::kBerry},
    {"GasButton", "⬆️", Pedal::Gas, Anchor::BottomRight, {-30, -30}, palette::kGrass},
    // Backing away from a wall: big, above the brake, clear of where a resting hand lies.
    {"ReverseButton", "🔙", Pedal::Reverse, Anchor::BottomRight, {-230, -230}, palette::kSun},
};

// Builds the driving half and hands each part over by writing its address into the controller's
// fields. The end skip button and the fade are switched off here; the instruction and pause panels
// are not, so their visibility is left to the controller.
void drivingUi(Scene& s, C& town, GameObject& canvas, GameObject& car) {
  // The pedals get the car itself rather than a controller method, which is why they carry no
  // onClick like the other buttons.
  auto& pedals = kit::buildPedals(s, canvas, "ControllBtnsPanel", kPedals, car, &town.controllBtn);
  town.controllBtnsPanel = &pedals;

  auto& pause = button(s, canvas, {.name = "PauseButton", .picture = "⏸️", .anchor = Anchor::TopRight,
                                   .offset = {-30, 30}, .size = kRoundButton, .color = palette::kOcean,
                                   .onClick = {town, &C::Pause}});
  // Appended, not assigned, so entries already in the list are kept.
  town.otherThingsFrom3rdPerson.emplace_back(&pause);
  // Both skip buttons have the same corner, offset and size, so at most one should be shown at a
  // time: this one starts on, the end one off. The gas pedal uses the same corner and offset too,
  // so a skip button and the pedals should not be up together.
  town.skipStrtBtn = &button(s, canvas, {.name = "SkipStartButton", .label = "Skip", .picture = "⏩",
                                         .anchor = Anchor::BottomRight, .offset = {-30, -30}, .size = {220, 100},
                                         .onClick = {town, &C::SkipStartScene}});
  town.skipEndBtn = &button(s, canvas, {.name = "SkipEndButton", .label = "Skip", .picture = "⏩",
                                        .anchor = Anchor::BottomRight, .offset = {-30, -30}, .size = {220, 100},
                                        .onClick = {town, &C::SkipEndScene}});
  town.skipEndBtn->setActive(false);

  // Touch is off, so presses pass through the fade. At 0.7 it is also denser than the 0.45 of the
  // modals.
  auto& fade = panel(s, canvas, {.name = "FadeImg", .color = Color::rgb(0x35405a, 0.7f), .touch = false});
  fade.setActive(false);
  town.fadeImg = &fade;

  auto& instruction = modal(s, canvas, "InstructionPanel");
  auto& ic = card(s, instruction, "Card", kSmallCard);
  picture(s, ic, {.name = "Arrow", .picture = "⬆️", .anchor = Anchor::Top, .offset = {0, 30}, .size = {110, 110}});
  town.instructionTxt = &text(s, ic, {.name = "Text", .text = "Follow the arrow!", .anchor = Anchor::Center,
                                      .offset = {0, -10}, .size = {580, 110}, .fontSize = 44, .bold = true});
  button(s, ic, {.name = "OKButton", .label = "OK", .picture = "👍", .anchor = Anchor::Bottom, .offset = {0, -30},
                 .size = kWideButton, .color = palette::kGrass, .onClick = {town, &C::OK}});
  town.instructionPanel = &instruction;

  auto& paused = modal(s, canvas, "PausePanel");
  auto& pc = card(s, paused, "Card", kSmallCard);
  text(s, pc, {.name = "Title", .text = "Paused", .anchor = Anchor::Top, .offset = {0, 40}, .size = {500, 90},
               .fontSize = 56, .bold = true});
  // Two wide buttons just fit a small card: on 640 this one covers 30 to 310 and Home 330 to 610,
  // leaving a gap of 20.
  button(s, pc, {.name = "ResumeButton", .label = "Play", .picture = "▶️", .anchor = Anchor::BottomLeft,
                 .offset = {30, -40}, .size = kWideButton, .color = palette::kGrass, .onClick = {town, &C::Resume}});
  button(s, pc, {.name = "HomeButton", .label = "Home", .picture = "🏠", .anchor = Anchor::BottomRight,
                 .offset = {-30, -40}, .size = kWideButton, .color = palette::kBerry, .onClick = {town, &C::Home}});
  town.pausePanel = &paused;
}

// The balance, pause button and joystick hang under one group, so inGround shows or hides them
// together. The modals hang on the canvas instead, so they can be up while that group is hidden.
void groundUi(Scene& s, C& town, GameObject& canvas, GameObject& joystickArea) {
  auto& hud = group(s, canvas, {.name = "GroundHud"});
  auto& coins = panel(s, hud, {.name = "Coins", .anchor = Anchor::TopLeft, .offset = {30, 30}, .size = {260, 100},
                               .color = palette::kCream, .radius = 50, .touch = false});
  picture(s, coins, {.name = "Coin", .picture = "🪙", .anchor = Anchor::Left, .offset = {50, 0}, .size = {70, 70}});
  town.coinsMainTxt = &text(s, coins, {.name = "CoinsMainTxt", .text = "0", .anchor = Anchor::Right,
                                       .offset = {-30, 0}, .size = {150, 80}, .fontSize = 48, .bold = true});
  button(s, hud, {.name = "GroundPauseButton", .picture = "⏸️", .anchor = Anchor::TopRight, .offset = {-30, 30},
                  .size = kRoundButton, .color = palette::kOcean, .onClick = {town, &C::GroundPause}});
  // The joystick area is built by the caller and only moved here. It then follows the group's
  // visibility, while playerController still lets the controller reach it alone.
  joystickArea.setParent(&hud, false);
  town.inGround = &hud;
  town.playerController = &joystickArea;

  auto& play = modal(s, canvas, "PlayPanel");
  auto& pc = card(s, play, "Card", kCardSize);
  // Position in this list is the page number, and the loop below carries that order into
  // town.description.
  const std::vector<PageText> kPages = playPages();
  for (std::size_t i = 0; i < kPages.size(); ++i) {
    auto& page = group(s, pc, {.name = "Page" + std::to_string(i)});
    text(s, page, {.name = "Title", .text = kPages[i].title, .anchor = Anchor::Top, .offset = {0, 30},
                   .size = {520, 80}, .fontSize = 54, .bold = true});
    picture(s, page, {.name = "Picture", .picture = kPages[i].picture, .anchor = Anchor::Center, .offset = {0, -60},
                      .size = {140, 140}});
    text(s, page, {.name = "Line", .text = kPages[i].line, .anchor = Anchor::Center, .offset = {0, 40},
                   .size = {600, 60}, .fontSize = 34});
    // The pages lie on top of each other on the same card, so each starts hidden and one is to be
    // shown at a time.
    page.setActive(false);
    // description[i] is page i only if the list was empty before this loop.
    town.description.emplace_back(&page);
  }
  // Play and Close belong to the card, not to a page, so all pages share them and the handler must
  // find out for itself which game is meant.
  button(s, pc, {.name = "PlayButton", .label = "Play", .picture = "▶️", .anchor = Anchor::Bottom, .offset = {0, -30},
                 .size = kWideButton, .color = palette::kGrass, .onClick = {town, &C::OpenGameScene}});
  button(s, pc, {.name = "CloseButton", .picture = "✖️", .anchor = Anchor::TopRight, .offset = {-20, 20},
                 .size = {90, 90}, .color = palette::kBerry, .onClick = {town, &C::HidePlayPanel}});
  play.setActive(false);
  town.playPanel = &play;

  auto& unlock = modal(s, canvas, "UnlockLvlPanel");
  auto& uc = card(s, unlock, "Card", kSmallCard);
  text(s, uc, {.name = "Question", .text = "Open this game?", .anchor = Anchor::Top, .offset = {0, 40},
               .size = {560, 80}, .fontSize = 50, .bold = true});
  text(s, uc, {.name = "Price", .text = "0 COINS", .anchor = Anchor::Center, .offset = {0, -20}, .size = {500, 80},
               .fontSize = 56, .color = palette::kBerry, .bold = true});
  button(s, uc, {.name = "UnlockButton", .label = "Yes", .picture = "🔓", .anchor = Anchor::BottomLeft,
                 .offset = {30, -30}, .size = kWideButton, .color = palette::kGrass,
                 .onClick = {town, &C::UnlockAndOpenLevel}});
  button(s, uc, {.name = "NoButton", .label = "No", .picture = "✖️", .anchor = Anchor::BottomRight,
                 .offset = {-30, -30}, .size = kWideButton, .color = palette::kBerry,
                 .onClick = {town, &C::HideLvlUnlockPanel}});
  town.unlockLvlPanel = &unlock;

  auto& warning = modal(s, canvas, "CoinsWrningPanel");
  auto& wc = card(s, warning, "Card", kSmallCard);
  text(s, wc, {.name = "Text", .text = "You need more coins!", .anchor = Anchor::Top, .offset = {0, 40},
               .size = {560, 80}, .fontSize = 48, .bold = true});
  picture(s, wc, {.name = "Coins", .picture = "🪙", .anchor = Anchor::Center, .offset = {0, -30}, .size = {100, 100}});
  // The text and the video button are handed over separately, so each can be shown or hidden
  // without the other.
  town.noVideoTxt = &text(s, wc, {.name = "NoVideo", .text = "No videos now. Play to win coins!",
                                  .anchor = Anchor::Center, .offset = {0, 50}, .size = {580, 60}, .fontSize = 32});
  town.rewardedVideoBtn = &button(s, wc, {.name = "VideoButton", .label = "Video", .picture = "🎬",
                                          .anchor = Anchor::BottomLeft, .offset = {30, -30}, .size = kWideButton,
                                          .color = palette::kSun, .onClick = {town, &C::ShowRewardedAdd}});
  button(s, wc, {.name = "LaterButton", .label = "Later", .anchor = Anchor::BottomRight, .offset = {-30, -30},
                 .size = kWideButton, .color = palette::kOcean, .onClick = {town, &C::Later}});
  town.coinsWrningPanel = &warning;

  // The ground has its own pause panel, with Menu where the driving one has Home. The Play buttons
  // of both call the same Resume, so that method has to work for either panel.
  auto& gp = modal(s, canvas, "PausePanelGround");
  auto& gc = card(s, gp, "Card", kSmallCard);
  text(s, gc, {.name = "Title", .text = "Paused", .anchor = Anchor::Top, .offset = {0, 40}, .size = {500, 90},
               .fontSize = 56, .bold = true});
  button(s, gc, {.name = "ResumeButton", .label = "Play", .picture = "▶️", .anchor = Anchor::BottomLeft,
                 .offset = {30, -40}, .size = kWideButton, .color = palette::kGrass, .onClick = {town, &C::Resume}});
  button(s, gc, {.name = "MenuButton", .label = "Menu", .picture = "🗺️", .anchor = Anchor::BottomRight,
                 .offset = {-30, -40}, .size = kWideButton, .color = palette::kOcean, .onClick = {town, &C::OpenMenu}});
  gp.setActive(false);
  town.pausePanelGround = &gp;

  auto& menu = modal(s, canvas, "MenuPanel");
  // Wider than the small card, to hold three buttons of 220 in a row: they cover 30 to 250, 270 to
  // 490 and 510 to 730, with gaps of 20. Three wide buttons of 280 would need 840.
  auto& mc = card(s, menu, "Card", {760, 440});
  auto& balance = group(s, mc, {.name = "Balance", .anchor = Anchor::Top, .offset = {0, 30}, .size = {300, 90}});
  picture(s, balance, {.name = "Coin", .picture = "🪙", .anchor = Anchor::Left, .offset = {40, 0}, .size = {70, 70}});
  // This is a second balance text beside coinsMainTxt. Neither is linked to the other here, so a
  // change of balance has to be written to both.
  town.coinsTxt = &text(s, balance, {.name = "CoinsTxt", .text = "0", .anchor = Anchor::Right, .offset = {-20, 0},
                                     .size = {180, 80}, .fontSize = 48, .bold = true});
  button(s, mc, {.name = "HomeButton", .label = "Home", .picture = "🏠", .anchor = Anchor::Left, .offset = {30, 10},
                 .size = {220, 150}, .color = palette::kBerry, .onClick = {town, &C::GoToHome}});
  button(s, mc, {.name = "IndoorButton", .label = "Inside", .picture = "🧩", .anchor = Anchor::Center,
                 .offset = {0, 10}, .size = {220, 150}, .color = palette::kSun, .onClick = {town, &C::OpenInDoorGames}});
  button(s, mc, {.name = "ResumeButton", .label = "Play", .picture = "▶️", .anchor = Anchor::Right,
                 .offset = {-30, 10}, .size = {220, 150}, .color = palette::kGrass, .onClick = {town, &C::Resume}});
  menu.setActive(false);
  town.menuPanel = &menu;

  town.loadingInGround = &buildLoadingOverlay(s, canvas, "LoadingInGround");
}
}  // namespace

// Call this once for a controller. The page list and the list holding the pause button are
// appended to, so a second call would double their entries.
void buildTownUi(Scene& s, DrivingGameController& town, GameObject& canvas, GameObject& car,
                 GameObject& joystickArea) {
  drivingUi(s, town, canvas, car);
  groundUi(s, town, canvas, joystickArea);
}

}  // namespace kt::town
