#include "outdoor/race_standings.h"

#include <charconv>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/ui.h"

namespace kt {

namespace {
constexpr const char* kKartController = "KartGameController";

Text3D* labelOf(const GameObject* participant) {
  if (!participant || participant->children().empty()) return nullptr;
  return participant->children().front()->get<Text3D>();
}
}  // namespace

void Car::publish(Engine& e) {
  e.statics().add("Car", "WAYPOINT_VALUE", WAYPOINT_VALUE);
  e.statics().add("Car", "LAP_VALUE", LAP_VALUE);
}

float Car::GetDistance() const {
  float d = 0;
  if (const GameObject* w = lastWaypoint.get()) d = (transform().position() - w->transform().position()).length();
  return d + static_cast<float>(currentWaypoint * WAYPOINT_VALUE) + static_cast<float>(currentLap * LAP_VALUE);
}

int Car::GetCarPosition(const std::vector<Handle<Car>>& all) const {
  float mine = GetDistance();
  int ahead = 0;
  for (const Handle<Car>& c : all)
    if (const Car* other = c.get(); other && other->GetDistance() > mine) ++ahead;
  return 1 + ahead;
}

void Car::Initialize() {
  currentWaypoint = 0;
  currentLap = 0;
}

void Car::update() { distance = GetDistance(); }

void Car::onTriggerEnter(GameObject& other) {
  if (other.tag != "waypoint") return;
  Engine& e = engine();
  e.log().info("trigger to wayPoint");
  // Zones are named a word, a space and their number; any other name is not a waypoint.
  std::istringstream words(other.name);
  std::string first, second;
  words >> first >> second;
  int n = 0;
  auto [end, err] = std::from_chars(second.data(), second.data() + second.size(), n);
  if (second.empty() || err != std::errc{} || end != second.data() + second.size()) return;
  currentWaypoint = n;
  if (n == 79 && !isPlayer) {
    e.log().info("in is fail");
    if (Behaviour* kart = e.findByClass(kKartController)) kart->callOperation("GetWinner", Value(playerNum));
  } else if (n == 80) {
    ++currentLap;
  }
  lastWaypoint = &other;
}

void Car::describe(Fields& f) {
  using C = Car;
  f.field("isPlayer", &C::isPlayer)
      .field("playerNum", &C::playerNum)
      .field("currentWaypoint", &C::currentWaypoint)
      .field("currentLap", &C::currentLap)
      .field("lastWaypoint", &C::lastWaypoint)
      .field("distance", &C::distance)
      .op("Initialize", &C::Initialize)
      .op("GetDistance", [this] { distance = GetDistance(); });
}

void RaceManager::start() {
  allCars.clear();
  for (const Handle<GameObject>& o : carObjects)
    if (GameObject* g = o.get()) allCars.emplace_back(g->get<Car>());
  carOrder.assign(allCars.size(), {});
  startRoutine(standingsLoop());
}

Routine RaceManager::standingsLoop() {
  for (;;) {
    co_await WaitSeconds(kEvery);
    Standings();
  }
}

void RaceManager::Standings() {
  // Level participants share a position; the later one in allCars takes the shared slot.
  for (const Handle<Car>& c : allCars) {
    Car* car = c.get();
    if (!car) continue;
    int p = car->GetCarPosition(allCars);
    if (p >= 1 && p <= static_cast<int>(carOrder.size())) carOrder[static_cast<std::size_t>(p - 1)] = c;
    if (Text3D* label = labelOf(&car->gameObject())) label->text = std::to_string(car->GetCarPosition(allCars));
  }
}

void RaceManager::describe(Fields& f) {
  using C = RaceManager;
  f.field("carObjects", &C::carObjects).field("allCars", &C::allCars).field("carOrder", &C::carOrder)
      .op("Standings", &C::Standings);
}

int positionOnLabel(const GameObject* participant) {
  const Text3D* label = labelOf(participant);
  if (!label) return 0;
  int n = 0;
  const std::string& t = label->text;
  auto [end, err] = std::from_chars(t.data(), t.data() + t.size(), n);
  return err == std::errc{} && end == t.data() + t.size() ? n : 0;
}

}  // namespace kt
