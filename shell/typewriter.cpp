/*
 * Takes the full text away when the object is shown and adds it back one piece at a time from a
 * routine. `story` keeps the whole text meanwhile.
 */
#include "shell/typewriter.h"

#include "platform/core/game_object.h"
#include "platform/core/ui.h"

namespace kt {

void UITextMeshTypeWriter::awake() {
  if (auto* t3 = get<Text3D>()) txt = Handle<Behaviour>(t3);
  else if (auto* t = get<Text>()) txt = Handle<Behaviour>(t);
}

std::string* UITextMeshTypeWriter::shown() {
  Behaviour* b = txt.get();
  if (auto* t3 = dynamic_cast<Text3D*>(b)) return &t3->text;
  if (auto* t = dynamic_cast<Text*>(b)) return &t->text;
  return nullptr;
}

void UITextMeshTypeWriter::onEnable() {
  std::string* text = shown();
  if (!text) return;
  story = *text;
  text->clear();
  startRoutine(PlayText());
}

void UITextMeshTypeWriter::onDisable() {
  // Puts the full text back, because the next onEnable() copies whatever is there and would
  // otherwise keep only the part typed so far.
  if (std::string* text = shown()) *text = story;
}

Routine UITextMeshTypeWriter::PlayText() {
  for (char c : std::string(story)) {
    if (std::string* text = shown()) *text += c;
    co_await WaitSeconds(kSecondsPerLetter);
  }
}

void UITextMeshTypeWriter::describe(Fields& f) {
  f.field("txt", &UITextMeshTypeWriter::txt).field("story", &UITextMeshTypeWriter::story);
}

}  // namespace kt
