/*
 * Turns waypoint hits into race positions. A trigger updates a car's waypoint and lap, GetDistance
 * folds these into one progress number, and the manager's timed pass compares the numbers of all
 * cars and writes positions and labels. The manager collects its cars once, at start, so its
 * object list has to be filled before then.
 */
#include "outdoor/race_standings.h"

#include <charconv>

#include "outdoor/kart_game_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/ui.h"

namespace kt {

// Metres from the last waypoint, plus 100 per waypoint and 10000 per lap: 5 m past waypoint 12 on
// lap 1 gives 5 + 1200 + 10000 = 11205. The order holds while waypoints lie less than 100 m apart.
// Without a last waypoint the metres count as 0.
float Car::GetDistance() const {
  const GameObject* from = lastWaypoint.get();
  float away = from ? (transform().position() - from->transform().position()).length() : 0.f;
  return away + static_cast<float>(currentWaypoint * WAYPOINT_VALUE) + static_cast<float>(currentLap * LAP_VALUE);
}

int Car::GetCarPosition(const std::vector<Handle<Car>>& allCars) const {
  float mine = GetDistance();
  int ahead = 0;
  // The car's own entry is harmless because only strictly greater progress counts. Progress of
  // 300, 300 and 250 gives positions 1, 1 and 3.
  for (const Handle<Car>& c : allCars)
    if (c && c->GetDistance() > mine) ++ahead;
  return ahead + 1;
}

void Car::Initialize() {
  currentWaypoint = 0;
  currentLap = 0;
}

// Kept for reading back; the standings call GetDistance afresh and don't depend on this field.
void Car::update() { distance = GetDistance(); }

// Takes the text between the first space and the next: "word 12 b" gives 12, while "word", "word
// 12a" and a double space fail. Use n only when the result is true.
bool waypointNumber(std::string_view name, int& n) {
  std::size_t space = name.find(' ');
  if (space == std::string_view::npos) return false;
  std::string_view word = name.substr(space + 1);
  word = word.substr(0, word.find(' '));
  if (word.empty()) return false;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
  return ec == std::errc() && end == word.data() + word.size();
}

void Car::onTriggerEnter(GameObject& zone) {
  if (zone.tag != "waypoint") return;
  engine().log().info("trigger to wayPoint");
  int n = 0;
  if (!waypointNumber(zone.name, n)) return;  // a zone misnamed in the scene counts for nothing
  currentWaypoint = n;
  if (n == 79 && !isPlayer) {
    engine().log().info("in is fail");
    if (KartGameController* k = KartGameController::instance()) k->GetWinner(playerNum);
  } else if (n == 80) {
    ++currentLap;
  }
  lastWaypoint = &zone;
}

void Car::describe(Fields& f) {
  using C = Car;
  f.field("isPlayer", &C::isPlayer)
      .field("playerNum", &C::playerNum)
      .field("currentWaypoint", &C::currentWaypoint)
      .field("currentLap", &C::currentLap)
      .field("lastWaypoint", &C::lastWaypoint)
      .field("distance", &C::distance)
      .field("lastPosition", &C::lastPosition)
      .op("GetDistance", [this] { distance = GetDistance(); })
      .op("GetCarPosition", [this] {
        if (RaceManager* m = RaceManager::instance()) lastPosition = GetCarPosition(m->allCars);
      })
      .op("Initialize", &C::Initialize);
}

void Car::registerStatics(Engine& e) {
  e.statics().add("Car", "WAYPOINT_VALUE", WAYPOINT_VALUE);
  e.statics().add("Car", "LAP_VALUE", LAP_VALUE);
}

namespace {
Routine standingsLoop(RaceManager& m) {
  for (;;) {
    // Waits first, so the first pass comes one interval after the start. The interval is read
    // again on each round, so a change takes effect from the next wait.
    co_await WaitSeconds(m.wait);
    m.Standings();
  }
}
}  // namespace

void RaceManager::start() {
  allCars.clear();
  for (auto& h : carObjects)
    if (GameObject* o = h.get())
      if (Car* c = o->get<Car>()) allCars.emplace_back(c);
  // One slot per car found, which bounds the index used in Standings. Objects without a Car are
  // left out of both lists.
  carOrder.assign(allCars.size(), {});
  startRoutine(standingsLoop(*this));
}

void RaceManager::Standings() {
  ++passes;
  for (const Handle<Car>& h : allCars) {
    Car* c = h.get();
    if (!c) continue;
    int p = c->GetCarPosition(allCars);
    // Position 1 goes to slot 0. Level cars share a slot, and the one later in allCars holds it.
    if (p >= 1 && static_cast<std::size_t>(p) <= carOrder.size()) carOrder[static_cast<std::size_t>(p - 1)] = h;
    c->lastPosition = p;
    const auto& kids = c->gameObject().children();
    if (!kids.empty())
      if (auto* label = kids.front()->get<Text3D>()) label->text = std::to_string(p);
  }
}

void RaceManager::describe(Fields& f) {
  f.field("carObjects", &RaceManager::carObjects)
      .field("allCars", &RaceManager::allCars)
      .field("carOrder", &RaceManager::carOrder)
      .field("wait", &RaceManager::wait)
      .field("passes", &RaceManager::passes)
      .op("Standings", &RaceManager::Standings);
}

}  // namespace kt
