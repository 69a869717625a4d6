#include "app/EngineDemo.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"

namespace app {
namespace {

using namespace engine;

// Makes its creature jump now and then (the animator's "jump" trigger), lifts
// it while the jump state plays and bursts `sparkles` on the jump's
// "Landed" animation event.
class DemoJumper : public Component {
 public:
  static void Reflect(Reflector<DemoJumper>& r) {
    r.Field("period", &DemoJumper::period).Field("sparkles", &DemoJumper::sparkles);
    r.Method("Landed", &DemoJumper::Landed);
  }
  float period = 1.6f;
  Ref<SceneObject> sparkles;

  void Landed() {
    if (!sparkles) return;
    if (auto* ps = sparkles->GetComponent<ParticleSystem>()) {
      ps->Stop();
      ps->Play();
    }
  }

 protected:
  void Start() override {
    // Creatures side by side do not jump in step.
    phase_ = std::fmod(std::fabs(sceneObject()->position().x) * 0.37f, period);
  }
  void Update() override {
    auto* anim = GetComponent<Animator>();
    if (!anim) return;
    phase_ += Time::deltaTime();
    if (phase_ >= period) {
      phase_ -= period;
      anim->SetTrigger("jump");
    }
    AnimatorStateInfo info = anim->GetCurrentStateInfo();
    float lift = info.IsName("Jump") ? std::sin(std::fmin(info.normalizedTime, 1.0f) * Mathf::PI) * 0.9f : 0;
    Vec3 p = sceneObject()->localPosition();
    sceneObject()->SetLocalPosition({p.x, lift, p.z});
  }

 private:
  float phase_ = 0;
};

}  // namespace

void RegisterEngineDemo(Registry& registry) { registry.Add<DemoJumper>("DemoJumper"); }

}  // namespace app
