#include "app/EngineDemo.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"

namespace app {
namespace {

using namespace engine;

const char* kArt = "GameData/EngineDemo/Sprite/";

// Makes the creature jump now and then, bobs it while the jump state plays
// and bursts sparkles when the jump's "Landed" event arrives.
class DemoJumper : public Component {
 public:
  static void Reflect(Reflector<DemoJumper>& r) {
    r.Field("period", &DemoJumper::period).Field("phase", &DemoJumper::phase).Field("sparkles", &DemoJumper::sparkles);
    r.Method("Landed", &DemoJumper::Landed);
  }
  float period = 1.6f;
  float phase = 0;
  Ref<SceneObject> sparkles;
  int landings = 0;

  void Landed() {
    ++landings;
    if (sparkles) {
      if (auto* ps = sparkles->GetComponent<ParticleSystem>()) {
        ps->Stop();
        ps->Play();
      }
    }
  }

 protected:
  void Update() override {
    auto* anim = GetComponent<Animator>();
    if (!anim) return;
    phase += Time::deltaTime();
    if (phase >= period) {
      phase -= period;
      anim->SetTrigger("jump");
    }
    AnimatorStateInfo info = anim->GetCurrentStateInfo();
    float lift = info.IsName("Jump") ? std::sin(std::fmin(info.normalizedTime, 1.0f) * Mathf::PI) * 0.9f : 0;
    Vec3 p = sceneObject()->localPosition();
    sceneObject()->SetLocalPosition({p.x, lift, p.z});
  }
};

SpriteRenderer* AddSprite(SceneObject* o, const std::string& art, int order) {
  auto* sr = o->AddComponent<SpriteRenderer>();
  sr->sprite = Sprites::Load(art.empty() ? std::string() : kArt + art);
  sr->sortingOrder = order;
  return sr;
}

// A creature: a sorting group with its shadow, its animated body and sparkles.
SceneObject* Creature(const std::string& name, Vec3 at, float phase, const MaterialPtr& material) {
  SceneObject* root = SceneObject::Create(name);
  root->SetPosition(at);
  root->AddComponent<SortingGroup>()->sortingOrder = 10;
  SceneObject* shadow = SceneObject::Create("shadow", root);
  AddSprite(shadow, "Shadow", -1);
  SceneObject* body = SceneObject::Create("body", root);
  auto* sr = AddSprite(body, "Blob_0", 0);
  if (material) sr->SetSharedMaterial(material);
  auto* anim = body->AddComponent<Animator>();
  anim->SetController(AnimatorController::Load("GameData/EngineDemo/Animator/Blob"));
  SceneObject* fx = SceneObject::Create("sparkles", root);
  fx->SetLocalPosition({0, 0.2f, 0});
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->loop = false;
  ps->duration = 0.3f;
  ps->burstCount = 24;
  ps->emissionRate = 0;
  ps->startSpeed = 2.5f;
  ps->startLifetime = 0.7f;
  ps->gravity = 3;
  ps->spreadAngle = 160;
  ps->startColor = Color{1, 0.9f, 0.3f, 1};
  ps->endColor = Color{1, 0.4f, 0.1f, 0};
  ps->startSize = 0.14f;
  fx->AddComponent<ParticleSystemRenderer>()->sortingOrder = 2;
  auto* j = body->AddComponent<DemoJumper>();
  j->phase = phase;
  j->sparkles = fx;
  return root;
}

void Build(Scene&) {
  SceneObject* cam = SceneObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->SetPosition({0, 0, -10});
  auto* c = cam->AddComponent<Camera>();
  c->orthographicSize = 5;
  c->backgroundColor = Color::FromBytes(120, 180, 230);

  SceneObject* ground = SceneObject::Create("Ground");
  ground->SetPosition({0, -3.6f, 0});
  ground->SetLocalScale({8, 4, 1});
  AddSprite(ground, "Ground", -10);

  for (float x : {-6.5f, 5.8f}) {
    SceneObject* tree = SceneObject::Create("Tree");
    tree->SetPosition({x, -2.9f, 0});
    tree->SetLocalScale({1.6f, 1.6f, 1});
    AddSprite(tree, "Tree", -5);
  }

  Creature("BlobGreen", {-2.5f, -2.6f, 0}, 0.0f, nullptr);
  Creature("BlobHue", {1.5f, -2.8f, 0}, 0.8f, Material::Load("GameData/EngineDemo/Material/HueShift"));
  SceneObject* flipped = Creature("BlobFlipped", {4.0f, -2.5f, 0}, 0.4f, nullptr);
  flipped->SetLocalScale({0.7f, 0.7f, 1});
  flipped->Find("body")->GetComponent<SpriteRenderer>()->flipX = true;

  // Missing art still shows: its name on a colour of its own.
  SceneObject* missing = SceneObject::Create("Missing");
  missing->SetPosition({-5, 2.5f, 0});
  auto* m = missing->AddComponent<SpriteRenderer>();
  m->sprite = Sprites::Load("GameData/EngineDemo/Sprite/MissingPicture");

  SceneObject* fountain = SceneObject::Create("Fountain");
  fountain->SetPosition({-0.5f, -3.2f, 0});
  auto* ps = fountain->AddComponent<ParticleSystem>();
  ps->emissionRate = 40;
  ps->startSpeed = 4;
  ps->spreadAngle = 30;
  ps->gravity = 6;
  ps->startLifetime = 1.2f;
  ps->startColor = Color{0.4f, 0.8f, 1, 0.9f};
  ps->endColor = Color{1, 1, 1, 0};
  ps->maxParticles = 200;
}

}  // namespace

void RegisterEngineDemo(Registry& registry) {
  registry.Add<DemoJumper>("DemoJumper");
  SceneManager::RegisterScene("EngineDemo", Build);
}

}  // namespace app
