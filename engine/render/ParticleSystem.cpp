/*
 * Simulates particles on the CPU and turns them into quads. Enabling a system joins it to
 * RenderWorld's list, whose walks call Simulate; that ages and moves the living particles, drops
 * the expired ones and then emits new ones through Emit. Playing and emitting are separate flags,
 * so a system can outlive its emission while its last particles fade. The renderer finds the
 * system on its own object and reads the particle vector directly when drawing.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

void ParticleSystem::Reflect(Reflector<ParticleSystem>& r) {
  r.Field("duration", &ParticleSystem::duration)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("endSize", &ParticleSystem::endSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("spreadAngle", &ParticleSystem::spreadAngle)
      .Field("directionAngle", &ParticleSystem::directionAngle)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("shapePosition", &ParticleSystem::shapePosition)
      .Field("shapeAlignToDirection", &ParticleSystem::shapeAlignToDirection)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop)
      .Method("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::Awake() {
  if (!GetComponent<ParticleSystemRenderer>()) AddComponent<ParticleSystemRenderer>();
  // Each system gets its own sequence, seeded once from the runtime's generator:
  // a seeded run gives the same particles, and effects do not consume the
  // game's stream while they play.
  if (Runtime* rt = Runtime::Current()) rng_ = rt->random().NextU32();
  // Next01 only shifts and xors its state, so a zero state would stay zero and give 0 on every
  // call.
  if (rng_ == 0) rng_ = 1;
}

void ParticleSystem::OnEnable() {
  RenderWorld::Get().particleSystems().Add(this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  // Find, unlike Get, neither creates a RenderWorld nor throws when there is no runtime, so
  // disabling also works during teardown.
  if (RenderWorld* w = RenderWorld::Find()) w->particleSystems().Remove(this);
  playing_ = false;
  particles_.clear();
  emitted_ = 0;
}

void ParticleSystem::Play() {
  // Only a system that is still emitting ignores the call. A non-looping one past its duration
  // restarts from time zero with a new burst, even while older particles live.
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0;
  emitCarry_ = 0;
  if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop() {
  playing_ = false;
  emitting_ = false;
}

void ParticleSystem::Clear() {
  particles_.clear();
}

// One xorshift step. The top 24 bits divided by 2^24 fit a float exactly, so the result is at
// least 0 and stays below 1.
float ParticleSystem::Next01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  // With maxParticles 100 and 95 living, Emit(20) adds 5. The other 15 are dropped, not postponed,
  // and emitted_ grows by 5.
  int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
  count = std::min(count, room);
  for (int i = 0; i < count; ++i) {
    Particle p;
    // The spread is centred on the direction: 90 degrees with a spread of 60 gives angles from 60
    // to 120.
    float a = (directionAngle + (Next01() - 0.5f) * spreadAngle) * Mathf::Deg2Rad;
    Vec2 dir{std::cos(a), std::sin(a)};
    // The square root spreads points evenly over the circle's area; a plain random radius would
    // crowd them at the centre.
    float r = shapeRadius * std::sqrt(Next01());
    float b = Next01() * 2 * Mathf::PI;
    p.position = {shapePosition.x + std::cos(b) * r, shapePosition.y + std::sin(b) * r};
    p.velocity = dir * (startSpeed * (0.75f + 0.5f * Next01()));
    // The lower bound keeps lifetime above zero, because DrawWorld divides age by it.
    p.lifetime = std::max(0.01f, startLifetime * (0.8f + 0.4f * Next01()));
    particles_.push_back(p);
  }
  emitted_ += count;
}

void ParticleSystem::Simulate(float dt) {
  // Written as a negation so that a NaN step is refused along with zero and negative ones.
  if (!(dt > 0)) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  // Expired particles go before emission, so their places under maxParticles can be refilled in
  // the same step.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  // Comes after the ageing and moving above, which is why particles finish their lives on a
  // stopped system.
  if (!playing_) return;
  if (emitting_) {
    float span = dt;
    // The last step emits only for the time left: at 4.9 of 5 seconds, a step of 0.2 counts as
    // 0.1.
    if (!loop && time_ + dt > duration) span = std::max(0.0f, duration - time_);
    emitCarry_ += span * std::max(0.0f, emissionRate);
    int n = static_cast<int>(emitCarry_);
    // The fraction carries over to later steps. At 10 per second and steps of 0.016, each adds
    // 0.16, so the seventh reaches 1.12, emits one and keeps 0.12; without the carry nothing would
    // ever be emitted.
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
  }
  time_ += dt;
  // A finished system comes through here on each later step, until one finds no particles left and
  // ends playing.
  if (!loop && time_ >= duration) {
    emitting_ = false;
    if (particles_.empty()) playing_ = false;
  } else if (loop && duration > 0 && time_ >= duration) {
    // Keeps the overshoot, so 5.1 with a duration of 5 continues at 0.1. The duration > 0 test
    // above avoids a NaN from fmod.
    time_ = std::fmod(time_, duration);
  }
}

// ---- renderer -------------------------------------------------------------

void ParticleSystemRenderer::Reflect(Reflector<ParticleSystemRenderer>& r) {
  r.Base<Renderer>().Field("sprite", &ParticleSystemRenderer::sprite);
}

bool ParticleSystemRenderer::HasContent() const {
  auto* ps = GetComponent<ParticleSystem>();
  return ps && ps->isActiveAndEnabled() && ps->particleCount() > 0;
}

Bounds ParticleSystemRenderer::bounds() const {
  auto* ps = GetComponent<ParticleSystem>();
  const SceneObject* o = sceneObject();
  if (!ps || !o || ps->particles().empty()) return Renderer::bounds();
  // Starts the box at a real particle, so it isn't stretched to include the world origin.
  Bounds b(o->TransformPoint(Vec3(ps->particles()[0].position)), Vec3{});
  for (const auto& p : ps->particles()) b.Encapsulate(o->TransformPoint(Vec3(p.position)));
  return b;
}

void ParticleSystemRenderer::DrawWorld(DrawContext& ctx) {
  auto* ps = GetComponent<ParticleSystem>();
  if (!ps) return;
  WorldFrame frame(*sceneObject());
  Vec3 origin = frame.origin, ex = frame.ex, ey = frame.ey;
  // The root of the area that the two axes span gives one size factor: an object scaled 4 by 1
  // draws its particles at 2. The quads stay square in world units and don't turn with the object.
  float scale = std::sqrt(std::fabs(ex.x * ey.y - ex.y * ey.x));
  Look look = MaterialLook();
  Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  if (sprite) sprite->UVs(uv);
  std::vector<Vertex> verts;
  std::vector<int> idx;
  verts.reserve(ps->particles().size() * 4);
  idx.reserve(ps->particles().size() * 6);
  for (const auto& p : ps->particles()) {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    Color c = Color::Lerp(ps->startColor, ps->endColor, t);
    c = Color{c.r * look.tint.r, c.g * look.tint.g, c.b * look.tint.b, c.a * look.tint.a};
    float half = 0.5f * scale * (ps->startSize + (ps->endSize - ps->startSize) * t);
    Vec2 centre = ctx.ToDraw(origin + ex * p.position.x + ey * p.position.y);
    // ctx.scale.y is negative, so without fabs the quad would be flipped.
    float hx = half * std::fabs(ctx.scale.x), hy = half * std::fabs(ctx.scale.y);
    int base = static_cast<int>(verts.size());
    verts.push_back({{centre.x - hx, centre.y - hy}, c, uv[0]});
    verts.push_back({{centre.x + hx, centre.y - hy}, c, uv[1]});
    verts.push_back({{centre.x + hx, centre.y + hy}, c, uv[2]});
    verts.push_back({{centre.x - hx, centre.y + hy}, c, uv[3]});
    // Two triangles share corners 0 and 2. Indices are offset by the vertices already added, so
    // the third particle uses 8 to 11.
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
  }
  ctx.list.Triangles(sprite ? sprite->texture() : nullptr, std::move(verts), std::move(idx),
                     look.hue);
}

}  // namespace engine
