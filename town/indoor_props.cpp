/*
 * Builds small 3D props out of primitive shapes. The basic builder turns one setup into one
 * coloured mesh, with a collider on request, and the signpost is assembled from several of those
 * under a common root plus a floating picture and a word.
 */
#include "town/indoor_props.h"

#include "platform/core/ui.h"
#include "platform/world/colliders3d.h"

namespace kt::props {

// Position, rotation and size are all relative to the parent, so moving or scaling the parent
// carries the prop along.
GameObject& prop(Scene& s, GameObject* parent, const PropSetup& setup) {
  GameObject& g = s.create(setup.name, parent);
  g.transform().localPosition = setup.at;
  g.transform().setLocalEulerAngles(setup.euler);
  g.transform().localScale = setup.size;
  auto& m = g.add<MeshRenderer>();
  m.primitive = setup.kind;
  m.color = setup.color;
  m.castsBlobShadow = setup.shadow;
  if (setup.solid) g.add<BoxCollider>();  // the unit box, scaled with the object
  return g;
}

// The front faces negative z, in thin layers: the board ends at -0.07, the white face at -0.085,
// and picture and word sit at -0.1 so the face does not hide them.
GameObject& sign(Scene& s, GameObject* parent, const std::string& name, Vec3 at, const std::string& picture,
                 const std::string& word, Color board) {
  GameObject& root = s.create(name, parent);
  root.transform().localPosition = at;
  prop(s, &root, {.name = "Post", .kind = PrimitiveKind::Cylinder, .color = Color::rgb(0xfff7e6), .at = {0, 0.7f, 0},
                  .size = {0.14f, 1.4f, 0.14f}});
  prop(s, &root, {.name = "Board", .color = board, .at = {0, 1.75f, 0}, .size = {1.3f, 1.3f, 0.14f}});
  prop(s, &root, {.name = "Face", .color = Color::rgb(0xffffff), .at = {0, 1.78f, -0.075f}, .size = {1.12f, 1.1f, 0.02f}});
  GameObject& pic = s.create("Picture", &root);
  pic.transform().localPosition = {0, 1.92f, -0.1f};
  auto& sr = pic.add<SpriteRenderer>();
  sr.sprite = {picture, picture, "", {}};
  sr.size = {0.66f, 0.66f};
  pic.add<Hover>().height = 0.04f;
  GameObject& label = s.create("Word", &root);
  label.transform().localPosition = {0, 1.42f, -0.1f};
  auto& t = label.add<Text3D>();
  t.text = word;
  t.color = Color::rgb(0x35405a);
  t.characterSize = 0.2f;
  return root;
}

}  // namespace kt::props
