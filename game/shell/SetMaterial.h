#pragma once
// Shaders and materials chosen by name, once, on the component's own object.
//
//   SetMaterial       when created: the shader of its renderer's material
//                     becomes "Shader Graphs/" + materialName; then it
//                     removes itself.
//   SetMaterial2      when created: material i of its renderer gets the
//                     shader "Shaders/" + allShader[i], for every material.
//   SetMaterial3      when created: the shader path + materialName; then it
//                     removes itself.
//   SetMaterial4      when first run, on an object with a particle system:
//                     the particles' renderer gets "Materials/" +
//                     paThparticleMaterial and, once that succeeded, the
//                     sprite renderer "Materials/" + namEspriteMaterial.
//   SetMaterialImage  when first run: takes the image on its object and
//                     loads the material "GameData/" + pathmateral (UI
//                     graphics here draw without materials, so it is only
//                     checked and logged).
// A shader that cannot be found leaves the material as it was, silently.
// SetMaterial2 with fewer names than materials, and SetMaterial4 or
// SetMaterialImage missing a renderer, image or material, log a warning and
// stop.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class Image;
}

namespace game {

class SetMaterial : public engine::Component {
 public:
  static void Reflect(engine::Reflector<SetMaterial>& r);
  std::string materialName;

 protected:
  void Awake() override;
};

class SetMaterial2 : public engine::Component {
 public:
  static void Reflect(engine::Reflector<SetMaterial2>& r);
  std::vector<std::string> allShader;

 protected:
  void Awake() override;
};

class SetMaterial3 : public engine::Component {
 public:
  static void Reflect(engine::Reflector<SetMaterial3>& r);
  std::string path;
  std::string materialName;

 protected:
  void Awake() override;
};

class SetMaterial4 : public engine::Component {
 public:
  static void Reflect(engine::Reflector<SetMaterial4>& r);
  std::string paThparticleMaterial;
  std::string namEspriteMaterial;

 protected:
  void Start() override;
};

class SetMaterialImage : public engine::Component {
 public:
  static void Reflect(engine::Reflector<SetMaterialImage>& r);
  std::string pathmateral;
  engine::Ref<engine::Image> img;

 protected:
  void Start() override;
};

}  // namespace game
