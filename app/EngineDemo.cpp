/*
 * Drives the engine demo scene with two components, registered by name along with their reflected
 * fields and methods. One runs a timer that triggers an animator's jump, then reads the animator's
 * state back to lift the object and restarts a particle effect on landing. The other answers UI
 * events by changing its referenced objects and writing a line of status text.
 */
#include "app/EngineDemo.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"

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
    // Stop before Play restarts the effect when an earlier burst is still running. Without a
    // reference or a particle system, landing does nothing.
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
      // Subtracting the period, not setting zero, keeps the overshoot: 1.62 with a period of 1.6
      // goes on from 0.02, so jumps do not drift with the frame rate.
      phase_ -= period;
      anim->SetTrigger("jump");
    }
    AnimatorStateInfo info = anim->GetCurrentStateInfo();
    // Half a sine wave: 0 at the start, 0.9 at normalizedTime 0.5 and back to about 0 at 1. The
    // clamp holds it there, since a time past 1 would make the sine negative and sink the
    // creature.
    float lift =
        info.IsName("Jump") ? std::sin(std::fmin(info.normalizedTime, 1.0f) * Mathf::PI) * 0.9f : 0;
    Vec3 p = sceneObject()->localPosition();
    // Local y is overwritten on each update that finds an animator, so a resting height set on
    // this object itself is lost.
    sceneObject()->SetLocalPosition({p.x, lift, p.z});
  }

 private:
  float phase_ = 0;
};

// The demo's control panel: its buttons, toggle, slider, input field and
// event trigger call these through persistent listeners.
class DemoPanel : public Component {
 public:
  static void Reflect(Reflector<DemoPanel>& r) {
    r.Field("status", &DemoPanel::status)
        .Field("fountain", &DemoPanel::fountain)
        .Field("blobs", &DemoPanel::blobs);
    r.Method("Jump", &DemoPanel::Jump)
        .Method("SetFountain", &DemoPanel::SetFountain)
        .Method("SetSpeed", &DemoPanel::SetSpeed)
        .Method("SetGreeting", &DemoPanel::SetGreeting)
        .Method("Poke", &DemoPanel::Poke);
  }
  Ref<Text> status;
  Ref<SceneObject> fountain;
  std::vector<Ref<SceneObject>> blobs;

  void Jump() {
    for (auto& b : blobs) {
      if (auto* a = b ? b->GetComponent<Animator>() : nullptr) a->SetTrigger("jump");
    }
    Say("Button: jump!");
  }
  void SetFountain(bool on) {
    if (fountain) fountain->SetActive(on);
    Say(on ? "Toggle: fountain on" : "Toggle: fountain off");
  }
  void SetSpeed(float speed) {
    for (auto& b : blobs) {
      if (auto* a = b ? b->GetComponent<Animator>() : nullptr) a->speed = speed;
    }
    // Adding 0.5 before the cast rounds to the nearest percent: 0.756 becomes 76.1 and shows 76,
    // where the cast alone would show 75.
    Say("Slider: animation speed " + std::to_string(static_cast<int>(speed * 100 + 0.5f)) + "%");
  }
  void SetGreeting(std::string name) { Say("Xin chào, <b>" + name + "</b>!"); }
  void Poke() { Say("EventTrigger: pointer click"); }

 private:
  void Say(const std::string& line) {
    if (status) status->text = line;
  }
};

}  // namespace

void RegisterEngineDemo(Registry& registry) {
  registry.Add<DemoJumper>("DemoJumper");
  registry.Add<DemoPanel>("DemoPanel");
}

}  // namespace app
