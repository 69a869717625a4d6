#pragma once
// A headless runtime with the render module: a NullRenderer, the draw pass
// and a main camera at (0, 0, -10) with orthographic size 5 on 1920 x 1080.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawPass.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Register.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"

namespace enginetest {

class RenderTest : public ::testing::Test {
 protected:
  RenderTest() {
    engine::Graphics::SetRenderer(&renderer);
    h.Register(engine::RegisterRender);
    pass = &h.runtime().Emplace<engine::DrawPass>(renderer);
    engine::Screen::SetSize(1920, 1080);
    camera = engine::SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->orthographicSize = 5;
  }
  ~RenderTest() override { engine::Graphics::SetRenderer(nullptr); }

  // A 100 x 100 px sprite (one unit square).
  engine::SpritePtr Square() {
    return engine::Sprite::Create(renderer.CreateTexture(100, 100, nullptr));
  }

  // A sprite object whose quad is tinted with red channel id / 255, so the
  // draw order can be read back from the frame.
  engine::SpriteRenderer* Sprite(int id, engine::SceneObject* parent = nullptr,
                                 const std::string& layer = "Default", int order = 0) {
    auto* o = engine::SceneObject::Create("s" + std::to_string(id), parent);
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->sprite = Square();
    sr->color = engine::Color::FromBytes(id, 0, 0);
    sr->sortingLayerName = layer;
    sr->sortingOrder = order;
    return sr;
  }

  // Ids of the tinted quads in drawing order (the background is skipped).
  std::vector<int> DrawnIds() {
    h.Step();
    std::vector<int> ids;
    const auto& cmds = pass->lastFrame().commands();
    for (size_t i = 1; i < cmds.size(); ++i) {
      if (cmds[i].kind != engine::DrawCommand::Kind::Triangles) continue;
      ids.push_back(static_cast<int>(cmds[i].vertices[0].color.r * 255 + 0.5f));
    }
    return ids;
  }

  engine::NullRenderer renderer;
  engine::testing::Harness h;
  engine::DrawPass* pass = nullptr;
  engine::SceneObject* camera = nullptr;
};

}  // namespace enginetest
