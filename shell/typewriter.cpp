#include "shell/typewriter.h"

#include "platform/core/game_object.h"
#include "platform/core/ui.h"

namespace kt {

std::string* UITextMeshTypeWriter::shown() {
  if (auto* t3 = get<Text3D>()) return &t3->text;
  if (auto* t = get<Text>()) return &t->text;
  return nullptr;
}

void UITextMeshTypeWriter::onEnable() {
  std::string* txt = shown();
  if (!txt) return;
  story = *txt;
  txt->clear();
  startRoutine(PlayText());
}

void UITextMeshTypeWriter::onDisable() {
  if (std::string* txt = shown()) *txt = story;
}

Routine UITextMeshTypeWriter::PlayText() {
  for (char c : std::string(story)) {
    if (std::string* txt = shown()) *txt += c;
    co_await WaitSeconds(kSecondsPerLetter);
  }
}

void UITextMeshTypeWriter::describe(Fields& f) { f.field("story", &UITextMeshTypeWriter::story); }

}  // namespace kt
