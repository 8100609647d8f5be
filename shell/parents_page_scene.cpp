// Layout of the parents' page: a card of the children's progress on the left, the chart of
// time played on the right, the grown-ups' choices in two rows along the bottom, and the card
// that asks again before a reset over a soft dim.
#include "platform/core/engine.h"
#include "shell/idle_motion.h"
#include "shell/parents_page.h"

namespace kt {

namespace {
constexpr float kEdge = 24;
// The cards start where the Back button ends (24 + 84 = 108) and end at 108 + 414 = 522. On a
// canvas 720 high the upper row of choices starts at 720 - 116 - 80 = 524, so only 2 units are
// left between them: a taller card or a taller choice makes them overlap.
constexpr float kCardsY = 108;
constexpr Vec2 kProgressCard{520, 414};
constexpr Vec2 kTimeCard{380, 414};
constexpr Vec2 kBackSize{150, 84};  // still over 64 when a banner makes the page smaller
constexpr Vec2 kCell{36, 44};
// Thirteen steps of 38 take 494 of the card's 520, so there is little room for a wider step. The
// cell itself is 36 wide, which leaves a gap of 2.
constexpr float kCellStep = 38;
constexpr int kPerRow = 13;
constexpr float kLineHeight = 34;
constexpr float kLineFont = 22;
constexpr float kBarWidth = 18;
constexpr float kBarStep = 25;
// The day labels under the bars are 32 high and stand 14 above the card's bottom, so they reach up
// to 46 and the bars begin 10 above them.
constexpr float kChartBottom = 56;
constexpr float kBarHeight = 250;
constexpr Vec2 kChoice{296, 80};
constexpr float kChoiceGap = 12;
constexpr float kChoiceFont = 26;
constexpr Color kPage = Color::rgb(0xeaf6ff);
constexpr Color kDim = Color::rgb(0x1d2b45, 0.45f);
}  // namespace

// Builds the widgets and leaves handles on the page to those it changes later; lines made without
// a text here wait for the page to write them. The page has to come first, because the buttons'
// callbacks are bound to it and its game object is the canvas that holds everything else.
void buildParentsPageScene(Scene& s) {
  using namespace ui;
  using P = ParentsPage;
  auto& page = buildScreen<P>(s, {.clickClip = "click"});
  auto& canvas = page.gameObject();
  page.barHeight = kBarHeight;

  panel(s, canvas, {.name = "Background", .color = kPage, .touch = false});
  button(s, canvas, {.name = "BackButton", .label = "Back", .picture = "⬅️", .anchor = Anchor::TopLeft,
                     .offset = {kEdge, kEdge}, .size = kBackSize, .onClick = {page, &P::Back}});
  auto& title = text(s, canvas, {.name = "Title", .text = "For grown-ups", .anchor = Anchor::Top, .offset = {0, kEdge},
                                 .size = {420, 72}, .fontSize = 48, .color = palette::kOutline, .bold = true});
  auto& bob = title.add<IdleMotion>();
  bob.kind = IdleMotion::Kind::Bob;
  bob.amount = 4;
  bob.speed = 1.2f;

  auto& progress = panel(s, canvas, {.name = "ProgressCard", .anchor = Anchor::TopLeft, .offset = {kEdge, kCardsY},
                                     .size = kProgressCard, .color = palette::kWhite, .radius = 28, .touch = false});
  page.lettersTxt = &text(s, progress, {.name = "LettersTitle", .text = "Letters traced", .anchor = Anchor::Top,
                                        .offset = {0, 10}, .size = {480, 36}, .fontSize = 28, .bold = true});
  // Centres the row. The last step ends in a gap that nobody sees, so that gap is added back: (520
  // - 494 + 2) / 2 = 14. The last cell then ends at 14 + 12 * 38 + 36 = 506, again 14 from the
  // edge.
  const float gridLeft = (kProgressCard.x - kPerRow * kCellStep + (kCellStep - kCell.x)) / 2;
  for (int i = 0; i < P::kLetters; ++i) {
    const float x = gridLeft + static_cast<float>(i % kPerRow) * kCellStep;
    // The whole-number division picks the row: index 12 is the last one at y 52, index 13 starts
    // the next row at 102. Two rows end at 146, above the lines that start at 160; a third would
    // run into them.
    const float y = 52 + static_cast<float>(i / kPerRow) * (kCell.y + 6);
    auto& cell = panel(s, progress, {.name = "Letter" + std::to_string(i), .anchor = Anchor::TopLeft, .offset = {x, y},
                                     .size = kCell, .color = palette::kWhite, .radius = 10, .touch = false});
    text(s, cell, {.name = "Txt", .text = std::string(1, static_cast<char>('A' + i)), .fontSize = 26, .bold = true});
    page.letterCells[static_cast<std::size_t>(i)] = &cell;
  }
  // Ties a line's name to the page's field for its handle, so one loop can make them all. The
  // order of the array is the order down the card.
  struct Line { const char* name; Handle<GameObject> P::*field; };
  const Line lines[] = {{"WordsTxt", &P::wordsTxt},   {"LevelsTxt", &P::levelsTxt},   {"BallsTxt", &P::ballsTxt},
                        {"LettersGameTxt", &P::lettersGameTxt}, {"JigsawTxt", &P::jigsawTxt},
                        {"OutdoorTxt", &P::outdoorTxt}, {"CoinsTxt", &P::coinsTxt}};
  // Seven lines of 34 end at 160 + 238 = 398 in a card 414 high, so an eighth does not fit without
  // moving something.
  float y = 160;
  for (const Line& l : lines) {
    page.*l.field = &text(s, progress, {.name = l.name, .anchor = Anchor::TopLeft, .offset = {16, y},
                                        .size = {kProgressCard.x - 32, kLineHeight}, .fontSize = kLineFont});
    if (auto* t = (page.*l.field)->get<Text>()) t->align = TextAlign::Left;
    y += kLineHeight;
  }

  auto& chart = panel(s, canvas, {.name = "TimeCard", .anchor = Anchor::TopRight, .offset = {-kEdge, kCardsY},
                                  .size = kTimeCard, .color = palette::kWhite, .radius = 28, .touch = false});
  text(s, chart, {.name = "TimeTitle", .text = "Time played", .anchor = Anchor::Top, .offset = {0, 10}, .size = {340, 36},
                  .fontSize = 28, .bold = true});
  page.todayTxt = &text(s, chart, {.name = "TodayTxt", .anchor = Anchor::Top, .offset = {0, 48}, .size = {340, 32},
                                   .fontSize = 24, .color = palette::kBerry, .bold = true});
  // Centred like the letters: the 7 units of gap after the last bar are added back before halving.
  const float barsLeft = (kTimeCard.x - P::kDays * kBarStep + (kBarStep - kBarWidth)) / 2;
  // Index 0 stands at the left over "2 weeks ago" and the last index at the right over "today", so
  // the page has to fill the bars from the oldest day to the newest.
  for (int i = 0; i < P::kDays; ++i)
    page.bars[static_cast<std::size_t>(i)] =
        &panel(s, chart, {.name = "Bar" + std::to_string(i), .anchor = Anchor::BottomLeft,
                          .offset = {barsLeft + static_cast<float>(i) * kBarStep, -kChartBottom}, .size = {kBarWidth, 6},
                          .color = palette::kOcean, .radius = 6, .touch = false});
  text(s, chart, {.name = "FirstDay", .text = "2 weeks ago", .anchor = Anchor::BottomLeft, .offset = {16, -14},
                  .size = {160, 32}, .fontSize = 20});
  text(s, chart, {.name = "LastDay", .text = "today", .anchor = Anchor::BottomRight, .offset = {-16, -14},
                  .size = {100, 32}, .fontSize = 20, .color = palette::kBerry, .bold = true});

  // Labels of the switches are their state, written when the page opens.
  struct Choice { const char* name; const char* label; void (P::*op)(); Handle<GameObject> P::*field; Color color; };
  const Choice choices[] = {{"TimeButton", "Play time", &P::DailyTime, &P::timeBtn, palette::kOcean},
                            {"HandButton", "Controls", &P::LeftHanded, &P::handBtn, palette::kOcean},
                            {"TracingButton", "Tracing", &P::Tracing, &P::tracingBtn, palette::kOcean},
                            {"AdsButton", "Ads", &P::AdsSwitch, &P::adsBtn, palette::kOutline},
                            {"SoundButton", "Sound", &P::SoundSwitch, &P::soundBtn, palette::kOutline},
                            {"ResetButton", "Reset progress", &P::ResetProgress, nullptr, palette::kBerry}};
  // The 6 has to match the rows of choices; a row added there alone gets no button.
  for (int i = 0; i < 6; ++i) {
    const Choice& c = choices[i];
    // The column number less one is -1, 0 or 1, so the buttons stand at -308, 0 and 308 from the
    // middle.
    const float x = static_cast<float>(i % 3 - 1) * (kChoice.x + kChoiceGap);
    const float yy = i < 3 ? -(kEdge + kChoice.y + kChoiceGap) : -kEdge;
    auto& b = button(s, canvas, {.name = c.name, .label = c.label, .anchor = Anchor::Bottom,
                                 .offset = {x, yy}, .size = kChoice, .color = c.color, .onClick = {page, c.op},
                                 .fontSize = kChoiceFont});
    // The reset keeps its fixed label and has no field, and a null pointer to member must not be
    // followed.
    if (c.field) page.*c.field = &b;
  }

  // Asked again before a reset: a card over a dim that takes the touches around it.
  auto& dim = panel(s, canvas, {.name = "ConfirmPanel", .color = kDim});
  auto& card = panel(s, dim, {.name = "Card", .anchor = Anchor::Center, .size = {620, 300}, .color = palette::kCream,
                              .radius = 36});
  text(s, card, {.name = "Question", .text = "Reset all progress?", .anchor = Anchor::Top, .offset = {0, 24},
                 .size = {560, 56}, .fontSize = 42, .bold = true});
  text(s, card, {.name = "Detail", .text = "Coins, levels and letters start again.", .anchor = Anchor::Top,
                 .offset = {0, 90}, .size = {560, 44}, .fontSize = 28});
  button(s, card, {.name = "ConfirmResetButton", .label = "Yes, reset", .anchor = Anchor::BottomLeft, .offset = {30, -30},
                   .size = {260, 90}, .color = palette::kBerry, .onClick = {page, &P::ConfirmReset}});
  button(s, card, {.name = "CancelResetButton", .label = "No, keep", .anchor = Anchor::BottomRight, .offset = {-30, -30},
                   .size = {260, 90}, .color = palette::kGrass, .onClick = {page, &P::CancelReset}});
  // Hidden from the start; the card is a child of the dim, so switching the dim shows or hides
  // both together.
  dim.setActive(false);
  page.confirmPanel = &dim;
}

}  // namespace kt
