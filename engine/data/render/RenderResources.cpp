#include "engine/data/render/RenderResources.h"

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Sprite.h"

namespace engine {

void InstallRenderResources() {
  ResourceType<Sprite> sprite;
  sprite.name = "Sprite";
  sprite.extensions = {".png"};
  sprite.load = [](const ResourceLoadContext& c) -> Result<SpritePtr> {
    std::vector<std::uint8_t> picture(c.bytes.begin(), c.bytes.end());
    std::string data;
    if (auto meta = c.ReadFile(c.file.substr(0, c.file.size() - 4) + ".sprite.json")) {
      data.assign(meta->begin(), meta->end());
    }
    SpritePtr s = Sprites::Decode(c.path, picture, data);
    if (!s) return Result<SpritePtr>::Fail(c.file + ": not a picture that can be decoded");
    return Result<SpritePtr>::Ok(std::move(s));
  };
  sprite.placeholder = [](std::string_view path) { return Sprites::Placeholder(path); };
  Resources::RegisterType<Sprite>(std::move(sprite));

  using Controller = const AnimatorController;
  ResourceType<Controller> controller;
  controller.name = "AnimatorController";
  controller.extensions = {".json"};
  controller.load = [](const ResourceLoadContext& c) {
    return AnimatorController::Parse(c.text(), c.path);
  };
  Resources::RegisterType<Controller>(std::move(controller));

  // Sprites keeps its own weak cache on top; a miss comes back null and
  // Sprites::Load makes the placeholder.
  Sprites::SetLoader([](std::string_view path) -> SpritePtr {
    if (!Runtime::Current()) return nullptr;
    return Resources::TryLoad<Sprite>(path);
  });
}

}  // namespace engine
