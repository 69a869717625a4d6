#pragma once
// ParticleSystem: emits short-lived particles around its object on game time;
// its ParticleSystemRenderer (added at its Awake when missing) draws them as
// coloured quads (textured when it has a sprite).
//
//   auto* ps = obj->AddComponent<ParticleSystem>();
//   ps->duration = 2; ps->loop = false; ps->emissionRate = 30;
//   ps->Play(); ps->Stop(); ps->isPlaying(); ps->particleCount();
//   ps->shapePosition = {1, -2, 0}; ps->Emit(20);  // a burst on demand
//
// With playOnAwake (the default) it starts every time it is enabled. A
// non-looping system stops emitting after `duration` and stops playing once
// its last particle is gone. Stop() stops emitting and lets the living
// particles finish; Clear() removes them. Particles live in the object's
// local space (they move with it).

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  static void Reflect(Reflector<ParticleSystem>& r);

  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  float startLifetime = 1;
  float startSpeed = 2;    // units per second
  float startSize = 0.2f;  // units
  float endSize = 0.05f;
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  float emissionRate = 10;  // particles per second
  int burstCount = 0;       // particles emitted at once on Play
  int maxParticles = 100;
  float gravity = 0;          // units per second squared, downwards
  float spreadAngle = 360;    // degrees around `direction`
  float directionAngle = 90;  // degrees; 90 is up
  float shapeRadius = 0;      // emission circle in units
  Vec3 shapePosition;         // centre of the emission circle, local units (z unused)
  // The emission shape turns with the direction of its object's movement
  // (kept for data; the simulation emits along `directionAngle`).
  bool shapeAlignToDirection = false;

  void Play();
  void Stop();   // stops emitting; living particles finish
  void Clear();  // removes the living particles
  // Emits `count` particles at once from the shape where it is now (up to
  // maxParticles living), whether or not the system plays. The particles
  // live on while the object is enabled; a system that does not play only
  // ages them.
  void Emit(int count);
  // Particles emitted since the system was last disabled (bursts, on Play
  // and on demand, and the emission rate); hiding clears them and the count.
  int emittedCount() const { return emitted_; }
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }

  // Advances by `deltaTime` seconds of game time (the frame loop calls it).
  void Simulate(float deltaTime);

  struct Particle {
    Vec2 position;  // local units
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
  };
  const std::vector<Particle>& particles() const { return particles_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::LiveList<ParticleSystem>;
  float Next01();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0;
  float emitCarry_ = 0;
  uint32_t rng_ = 0x9e3779b9u;
  int emitted_ = 0;
  int32_t liveSlot_ = -1;
};

class ParticleSystemRenderer : public Renderer {
 public:
  static void Reflect(Reflector<ParticleSystemRenderer>& r);

  SpritePtr sprite;  // null: plain quads

  Bounds bounds() const override;
  void DrawWorld(DrawContext& ctx) override;

 protected:
  bool HasContent() const override;
};

}  // namespace engine
