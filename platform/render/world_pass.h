#pragma once
// Draws the 3D items for one camera: lit instanced meshes, blob shadows, transparent
// meshes, sorted sprites, camera-facing texts and world particles.
#include <string>
#include <vector>

#include "platform/render/camera_math.h"
#include "platform/render/frame.h"
#include "platform/render/mesh_cache.h"
#include "platform/render/mesh_visibility.h"
#include "platform/render/quad_batch.h"
#include "platform/render/shader.h"
#include "platform/render/text_cache.h"
#include "platform/render/texture.h"

namespace kt::gfx {

class WorldPass {
 public:
  WorldPass(MeshCache& meshes, QuadBatch& quads, const TextureStore& textures, TextCache& text,
            const Texture& particleAtlas)
      : meshes_(&meshes), quads_(&quads), textures_(&textures), text_(&text), atlas_(&particleAtlas) {}
  bool init(std::string& error);
  // Once a frame, before the cameras: groups meshes into instanced batches.
  void prepare(const FrameDesc& f);
  // Each camera draws only the meshes in its view, far ones in less detail, near ones first.
  void draw(const FrameDesc& f, const CameraDesc& cam, const CameraMatrices& m, Vec2 viewportPixels);
  int meshDrawCalls() const { return meshCalls_; }
  // After prepare(): whether any mesh is drawn this frame (without, depth is not needed).
  bool hasMeshes() const { return !batches_.empty(); }

 private:
  struct Batch {
    bool transparent;
    std::uint32_t layer;
    Primitive primitive;
    const std::shared_ptr<const TriangleMesh>* mesh;  // a scene's own mesh, else null
    TextureId texture;
    bool mirrored;
    std::size_t first, count;  // range of prepared_
  };
  struct Run {  // one instanced draw: a batch's visible items at one detail
    std::size_t batch;
    Detail detail;
    std::size_t first, count;  // range of instances_
  };
  void cameraInstances(const CameraDesc& cam, const CameraMatrices& m, float viewportHeight);
  void drawMeshes(const CameraDesc& cam, const CameraMatrices& m, const Light& light, bool transparent,
                  bool viewMirrored);
  void drawShadows(const FrameDesc& f, const CameraDesc& cam, const CameraMatrices& m);
  void drawSprites(const FrameDesc& f, const CameraDesc& cam, const CameraMatrices& m);
  void drawTexts(const FrameDesc& f, const CameraDesc& cam, const CameraMatrices& m);
  void drawParticles(const FrameDesc& f, const CameraMatrices& m);

  MeshCache* meshes_;
  QuadBatch* quads_;
  const TextureStore* textures_;
  TextCache* text_;
  const Texture* atlas_;
  Program programs_[2];  // plain colour, textured: sampling costs the rasteriser per pixel
  std::vector<Batch> batches_;
  std::vector<MeshInstance> prepared_;  // every drawable mesh, in batch order
  std::vector<Sphere> bounds_;          // alongside prepared_
  std::vector<MeshInstance> instances_;  // what one camera draws
  std::vector<Run> runs_;
  std::vector<std::pair<float, std::uint32_t>> near_[kDetailCount];  // depth, index in prepared_
  std::vector<std::size_t> order_;
  int meshCalls_ = 0;
};

}  // namespace kt::gfx
