#include "app/SceneDump.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// A box in screen pixels with a lower-left origin, as [left, top, width,
// height] in whole window pixels from the top-left corner (where a pointer
// and a screenshot count from).
Json Box(const engine::Rect& r) {
  const float h = static_cast<float>(engine::Screen::height());
  auto px = [](float v) { return static_cast<long>(std::lround(v)); };
  return Json::array({px(r.x), px(h - (r.y + r.h)), px(r.w), px(r.h)});
}

// The screen box of a world box (lo, hi) seen through the main camera.
std::optional<engine::Rect> WorldToScreen(engine::Vec3 lo, engine::Vec3 hi) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return std::nullopt;
  engine::Vec3 a = cam->WorldToScreenPoint(lo), b = cam->WorldToScreenPoint(hi);
  return engine::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                      std::abs(b.y - a.y)};
}

// Where an object in view is drawn: its UI rectangle, else its sprite.
std::optional<engine::Rect> DrawnBox(const engine::SceneObject& o) {
  if (const auto* rt = engine::RectTransform::Of(&o); rt && engine::Canvas::RootOf(&o)) {
    return rt->ScreenRect();
  }
  const auto* sprite = o.GetComponent<engine::SpriteRenderer>();
  if (sprite && sprite->enabled() && sprite->sprite) {
    const engine::Bounds b = sprite->bounds();
    return WorldToScreen(b.min(), b.max());
  }
  return std::nullopt;
}

// Where a tap reaches the object's first enabled collider (its box, or the
// circle's bounding box; rotation left aside).
std::optional<engine::Rect> HitBox(const engine::SceneObject& o) {
  const auto* c = o.GetComponent<engine::Collider2D>();
  if (!c || !c->enabled()) return std::nullopt;
  const engine::Collider2D::Shape shape = c->shape();
  const engine::Vec2 size = shape.kind == engine::Collider2D::Shape::Kind::Box
                                ? shape.size
                                : engine::Vec2{shape.radius * 2, shape.radius * 2};
  const engine::Vec3 scale = o.lossyScale();
  const engine::Vec3 centre = o.TransformPoint({c->offset.x, c->offset.y, 0});
  const engine::Vec3 half{std::abs(size.x * scale.x) / 2, std::abs(size.y * scale.y) / 2, 0};
  return WorldToScreen(centre - half, centre + half);
}

// The name of the picture an object in view draws (its Image's or its
// sprite renderer's), or null.
const std::string* Picture(const engine::SceneObject& o) {
  if (const auto* img = o.GetComponent<engine::Image>(); img && img->enabled()) {
    if (const engine::SpritePtr& s = img->sprite; s) return &s->name();
  }
  if (const auto* sr = o.GetComponent<engine::SpriteRenderer>(); sr && sr->enabled() && sr->sprite) {
    return &sr->sprite->name();
  }
  return nullptr;
}

// The screen box of each line a label in view shows, first line first
// (an empty line has no width), or null for a label outside the UI.
std::optional<Json> LineBoxes(const engine::SceneObject& o, engine::Text& label) {
  const auto* rt = engine::RectTransform::Of(&o);
  engine::Affine2 toScreen;
  if (!rt || !rt->LocalToScreen(toScreen)) return std::nullopt;
  Json lines = Json::array();
  for (const engine::Rect& r : label.LineBoxes(rt->rect())) lines.push_back(Box(toScreen.Bounds(r)));
  return lines;
}

Json Node(const engine::SceneObject& o) {
  Json children = Json::array();
  for (int i = 0; i < o.ChildCount(); ++i) children.push_back(Node(*o.Child(i)));
  Json node{{"name", o.name()}, {"active", o.activeSelf()}};
  // What a label in view shows on screen, as a screenshot would (a password
  // field's label holds only its mask); a hidden label's text is left out.
  auto* label = o.GetComponent<engine::Text>();
  if (label && o.activeInHierarchy()) {
    node["text"] = label->text;
    if (auto lines = LineBoxes(o, *label)) node["lines"] = std::move(*lines);
  }
  if (o.activeInHierarchy()) {
    if (const std::string* p = Picture(o)) node["picture"] = *p;
    if (auto r = DrawnBox(o)) node["rect"] = Box(*r);
    if (auto r = HitBox(o)) node["hit"] = Box(*r);
  }
  node["children"] = std::move(children);
  return node;
}

Json SceneNode(const engine::Scene& scene) {
  Json objects = Json::array();
  for (int i = 0; i < scene.rootCount(); ++i) objects.push_back(Node(*scene.Root(i)));
  return Json{{"name", scene.name()}, {"objects", std::move(objects)}};
}

}  // namespace

std::string DumpScenes() {
  // Rectangles as the next frame draws them.
  if (engine::UiSystem* ui = engine::UiSystem::current()) ui->Layout();
  Json scenes = Json::array();
  scenes.push_back(SceneNode(engine::SceneManager::GetActiveScene()));
  scenes.push_back(SceneNode(engine::SceneManager::GetDontDestroyOnLoadScene()));
  // Object names are data and may hold any bytes: replace what is not UTF-8.
  return Json{{"scenes", std::move(scenes)}}.dump(1, ' ', false, Json::error_handler_t::replace) +
         "\n";
}

bool WriteSceneDump(const std::string& path, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out << DumpScenes();
  if (out) out.flush();
  if (!out) {
    if (error) *error = path + ": cannot be written: " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace app
