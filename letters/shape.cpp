#include "letters/shape.h"

#include <algorithm>

#include "letters/path.h"
#include "platform/core/components.h"
#include "platform/core/engine.h"

namespace kt::letters {
namespace {
constexpr float kFirstHandDelay = 0.2f;
}

void Shape::start() {
  if (paths.empty()) return;
  invoke("EnableTracingHand", kFirstHandDelay);
  ShowPathNumbers(0);
}

void Shape::ShowPathNumbers(int index) {
  for (std::size_t j = 0; j < paths.size(); ++j)
    if (Path* p = paths[j].get()) p->SetNumbersStatus(static_cast<int>(j) == index);
  if (index >= 0 && static_cast<std::size_t>(index) < paths.size())
    if (Path* p = paths[static_cast<std::size_t>(index)].get()) drawOnTop(*p);
}

// Strokes that begin at one point put their numbers on one spot, and a traced stroke's fill
// lies over the numbers below it. So the strokes are drawn traced first, then those still to
// come, the next of them last, and the current stroke on top: its number is the one seen.
void Shape::drawOnTop(Path& current) {
  GameObject* parent = current.gameObject().parent();
  std::vector<GameObject*> done, coming;
  std::vector<int> slots;
  for (auto& h : paths) {
    Path* p = h.get();
    if (!p || p->gameObject().parent() != parent) continue;
    slots.push_back(p->gameObject().siblingIndex());
    if (p == &current) continue;
    (p->completed ? done : coming).push_back(&p->gameObject());
  }
  std::sort(slots.begin(), slots.end());
  std::vector<GameObject*> order = done;
  order.insert(order.end(), coming.rbegin(), coming.rend());
  order.push_back(&current.gameObject());
  for (std::size_t k = 0; k < order.size() && k < slots.size(); ++k)
    if (order[k]->siblingIndex() != slots[k]) order[k]->setSiblingIndex(slots[k]);
}

int Shape::GetCurrentPathIndex() const {
  for (std::size_t j = 0; j < paths.size(); ++j)
    if (const Path* p = paths[j].get(); p && !p->completed) return static_cast<int>(j);
  return -1;
}

bool Shape::IsCurrentPath(const Path* p) const {
  if (!enablePriorityOrder) return true;
  if (!p) return false;
  std::size_t at = paths.size();
  for (std::size_t j = 0; j < paths.size(); ++j)
    if (paths[j].get() == p) {
      at = j;
      break;
    }
  // A stroke that is not in the list has no predecessors to wait for, so it counts as current, as
  // does the first one.
  if (at == paths.size() || at == 0) return true;
  for (std::size_t j = 0; j < at; ++j)
    if (const Path* q = paths[j].get(); q && !q->completed) return false;
  return true;
}

std::string Shape::tracingHandParameter(const Path& p) const {
  const std::string& own = gameObject().name;
  std::string prefix = own.substr(0, own.find('-'));
  std::string out = p.gameObject().name;
  const std::string key = "Path";
  // The search resumes after the inserted prefix, so a prefix that itself contains "Path" is not
  // replaced again and the loop ends.
  for (std::size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + prefix.size()))
    out.replace(at, key.size(), prefix);
  return out;
}

void Shape::EnableTracingHand() {
  int i = GetCurrentPathIndex();
  if (i < 0) return;
  auto* anim = get<Animator>();
  if (!anim) return;
  anim->setTrigger(gameObject().name);
  anim->setTrigger(tracingHandParameter(*paths[static_cast<std::size_t>(i)].get()));
}

void Shape::DisableTracingHand() {
  int i = GetCurrentPathIndex();
  if (i < 0) return;
  auto* anim = get<Animator>();
  if (!anim) return;
  std::string param = tracingHandParameter(*paths[static_cast<std::size_t>(i)].get());
  anim->setBool(param, false);
  // The demonstration's parameter is one switch: turning it off also takes back a start not yet played.
  anim->resetTrigger(param);
}

void Shape::describe(Fields& f) {
  f.field("paths", paths);
  f.field("clip", clip);
  f.field("threeStarsTimePeriod", threeStarsTimePeriod);
  f.field("twoStarsTimePeriod", twoStarsTimePeriod);
  f.field("completed", completed);
  f.field("enablePriorityOrder", enablePriorityOrder);
  f.op("EnableTracingHand", [this] { EnableTracingHand(); });
  f.op("DisableTracingHand", [this] { DisableTracingHand(); });
  f.op("Spell", [this] { Spell(); });
  f.value("GetCurrentPathIndex", [this] { return Value(GetCurrentPathIndex()); });
  // Asked of one of the figure's strokes by its object's name; the answer goes to the log.
  f.opWithArg("IsCurrentPath", [this](const Value& v) {
    std::string name = formatValue(v);
    GameObject* o = gameObject().find(name);
    bool current = IsCurrentPath(o ? o->get<Path>() : nullptr);
    engine().log().info("Shape " + gameObject().name + ": IsCurrentPath(" + name + ") is " + (current ? "true" : "false"));
  });
  f.opWithArg("ShowPathNumbers", [this](const Value& v) {
    int i = -1;
    detail::fromValue(v, i);
    ShowPathNumbers(i);
  });
}

}  // namespace kt::letters
