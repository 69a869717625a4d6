/*
 * Turns raw mouse, touch, key and text events into per-frame state that game code polls. The
 * feeding methods queue events; BeginFrame clears the last frame's edges and applies the queue,
 * stopping when a button, finger or key would change twice, so a quick press and release spans two
 * frames. While simulateMouseWithTouches is on, the first finger down also drives the mouse
 * position and button 0. The static Input functions read the most recently created InputSystem and
 * give empty values when there is none.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Runtime.h"

namespace engine {

namespace {

InputSystem* g_current = nullptr;

// Keys of the "already changed this frame" set.
constexpr long long kMouseTag = 1LL << 40;
// The tags sit above the low 32 bits that hold the id, so mouse button 3, finger 3 and key 3 get
// different set entries.
constexpr long long kTouchTag = 2LL << 40;
constexpr long long kKeyTag = 3LL << 40;

}  // namespace

InputSystem::InputSystem() {
  g_current = this;
}

InputSystem::~InputSystem() {
  // A newer system may have taken over, and it must stay current when an older one is destroyed.
  if (g_current == this) g_current = nullptr;
}

// A second call on the same runtime returns the system it already has. The reference outlives the
// move below because only the unique_ptr moves, not the object.
InputSystem& InputSystem::Install(Runtime& runtime) {
  if (auto* existing = runtime.Find<InputSystem>()) return *existing;
  auto owned = std::make_unique<InputSystem>();
  InputSystem& ref = *owned;
  runtime.AddSubsystem(std::move(owned), kOrder);
  return ref;
}

InputSystem* InputSystem::current() {
  return g_current;
}

// ---- feeding ---------------------------------------------------------------

void InputSystem::MouseMove(Vec2 position) {
  Push({Pending::Kind::MouseMove, 0, false, position, {}});
}

void InputSystem::MouseButton(int button, bool down) {
  // Button state is kept in eight-bit masks, so only 0 to 7 can be represented.
  if (button < 0 || button > 7) return;
  Push({Pending::Kind::MouseButton, button, down, {}, {}});
}

void InputSystem::Wheel(Vec2 delta) {
  Push({Pending::Kind::Wheel, 0, false, delta, {}});
}

void InputSystem::TouchBegin(int fingerId, Vec2 position) {
  Push({Pending::Kind::TouchBegin, fingerId, true, position, {}});
}
void InputSystem::TouchMove(int fingerId, Vec2 position) {
  Push({Pending::Kind::TouchMove, fingerId, true, position, {}});
}
void InputSystem::TouchEnd(int fingerId, Vec2 position) {
  Push({Pending::Kind::TouchEnd, fingerId, false, position, {}});
}
void InputSystem::TouchCancel(int fingerId, Vec2 position) {
  Push({Pending::Kind::TouchCancel, fingerId, false, position, {}});
}

void InputSystem::Key(KeyCode key, bool down) {
  if (key == KeyCode::None) return;
  Push({Pending::Kind::Key, static_cast<int>(key), down, {}, {}});
}

void InputSystem::Text(std::string_view utf8) {
  if (utf8.empty()) return;
  Push({Pending::Kind::Text, 0, false, {}, std::string(utf8)});
}

// Drops input not yet applied, then queues an up or cancel for what is held now. The held state
// changes in BeginFrame, so readers see ordinary release edges.
void InputSystem::ReleaseAll() {
  queue_.clear();
  for (int b = 0; b < 8; ++b) {
    if (mouseHeld_ & (1u << b)) Push({Pending::Kind::MouseButton, b, false, {}, {}});
  }
  for (const Touch& t : touches_) {
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
      Push({Pending::Kind::TouchCancel, t.fingerId, false, t.position, {}});
    }
  }
  for (int k : keysHeld_) Push({Pending::Kind::Key, k, false, {}, {}});
}

// ---- frame -----------------------------------------------------------------

void InputSystem::BeginFrame() {
  Vec2 mouseBefore = mousePosition_;
  mouseDown_ = mouseUp_ = 0;
  wheel_ = {};
  keysDown_.clear();
  keysUp_.clear();
  inputString_.clear();
  // An ended touch stays listed for the frame in which it ended and is removed here, at the start
  // of the next.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended ||
                                         t.phase == TouchPhase::Canceled;
                                }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }

  std::unordered_set<long long> changed;
  while (!queue_.empty()) {
    const Pending& p = queue_.front();
    long long key = 0;
    switch (p.kind) {
      case Pending::Kind::MouseButton:
        key = kMouseTag | p.id;
        break;
      case Pending::Kind::TouchBegin:
      case Pending::Kind::TouchEnd:
      case Pending::Kind::TouchCancel:
        // Without the cast a negative finger id would sign-extend over the tag bits.
        key = kTouchTag | static_cast<unsigned>(p.id);
        break;
      case Pending::Kind::Key:
        key = kKeyTag | p.id;
        break;
      default:
        break;
    }
    // Moves, wheel and text keep key 0 and are applied without limit. The break leaves the whole
    // loop, so events behind the blocked one wait as well and order is kept: with A down, A up, B
    // down queued, this frame takes A down and the next takes the other two.
    if (key != 0) {
      if (changed.count(key)) break;  // a second change waits for the next frame
      // Simulated mouse: the primary touch also changes mouse button 0.
      bool touch = p.kind == Pending::Kind::TouchBegin || p.kind == Pending::Kind::TouchEnd ||
                   p.kind == Pending::Kind::TouchCancel;
      // A begin counts only when no finger is primary, an end or cancel only for the finger that
      // is. Such an event needs both its touch entry and mouse button 0 to be unchanged so far
      // this frame.
      bool primaryTouch =
          simulateMouseWithTouches && touch &&
          (p.kind == Pending::Kind::TouchBegin ? primaryFinger_ < 0 : p.id == primaryFinger_);
      if (primaryTouch && changed.count(kMouseTag | 0)) break;
      changed.insert(key);
      if (primaryTouch) changed.insert(kMouseTag | 0);
    }
    Apply(p);
    queue_.pop_front();
  }
  // Net movement over the frame: x going 10, 14, 11 gives 1.
  mouseDelta_ = mousePosition_ - mouseBefore;
}

// Expects button 0 to 7. An edge bit is set only on a real change, so a repeated down, or an up
// for a button not held, does nothing. Button 2 uses mask value 4.
void InputSystem::SetMouseButton(int button, bool down) {
  uint8_t bit = static_cast<uint8_t>(1u << button);
  bool held = (mouseHeld_ & bit) != 0;
  if (down && !held) {
    mouseHeld_ |= bit;
    mouseDown_ |= bit;
  } else if (!down && held) {
    mouseHeld_ &= static_cast<uint8_t>(~bit);
    mouseUp_ |= bit;
  }
}

Touch* InputSystem::FindTouch(int fingerId) {
  for (Touch& t : touches_) {
    if (t.fingerId == fingerId) return &t;
  }
  return nullptr;
}

void InputSystem::Apply(const Pending& p) {
  switch (p.kind) {
    case Pending::Kind::MouseMove:
      mousePosition_ = p.v;
      break;
    case Pending::Kind::MouseButton:
      SetMouseButton(p.id, p.down);
      break;
    case Pending::Kind::Wheel:
      wheel_ += p.v;
      break;
    case Pending::Kind::TouchBegin: {
      Touch* t = FindTouch(p.id);
      if (t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) {
        // A begin for a finger already down: treat as a move.
        t->deltaPosition += p.v - t->position;
        t->position = p.v;
        // Began is kept for the whole frame, or a reader would miss the start of the touch.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        break;
      }
      touches_.push_back(Touch{p.id, p.v, {}, TouchPhase::Began});
      // Only a new touch can become primary: if fingers 1 and 2 are down and 1 lifts, 2 does not
      // take over the mouse.
      if (simulateMouseWithTouches && primaryFinger_ < 0) {
        primaryFinger_ = p.id;
        mousePosition_ = p.v;
        SetMouseButton(0, true);
      }
      break;
    }
    case Pending::Kind::TouchMove: {
      Touch* t = FindTouch(p.id);
      if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) break;
      // Deltas add up over the frame: x from 5 to 8 to 12 gives 7.
      t->deltaPosition += p.v - t->position;
      t->position = p.v;
      if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      if (p.id == primaryFinger_) mousePosition_ = p.v;
      break;
    }
    case Pending::Kind::TouchEnd:
    case Pending::Kind::TouchCancel: {
      Touch* t = FindTouch(p.id);
      if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) break;
      t->deltaPosition += p.v - t->position;
      t->position = p.v;
      t->phase = p.kind == Pending::Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
      if (p.id == primaryFinger_) {
        mousePosition_ = p.v;
        SetMouseButton(0, false);
        primaryFinger_ = -1;
      }
      break;
    }
    case Pending::Kind::Key: {
      auto k = static_cast<KeyCode>(p.id);
      if (p.down) {
        // insert reports false for a key already held, so repeated downs add neither an edge nor
        // another character.
        if (keysHeld_.insert(p.id).second) {
          keysDown_.insert(p.id);
          if (k == KeyCode::Backspace) inputString_ += '\b';
          if (k == KeyCode::Return || k == KeyCode::KeypadEnter) inputString_ += '\n';
        }
      } else if (keysHeld_.erase(p.id)) {
        keysUp_.insert(p.id);
      }
      break;
    }
    case Pending::Kind::Text:
      inputString_ += p.text;
      break;
  }
}

// ---- reads -----------------------------------------------------------------

bool InputSystem::GetMouseButton(int button) const {
  return button >= 0 && button < 8 && (mouseHeld_ & (1u << button));
}
bool InputSystem::GetMouseButtonDown(int button) const {
  return button >= 0 && button < 8 && (mouseDown_ & (1u << button));
}
bool InputSystem::GetMouseButtonUp(int button) const {
  return button >= 0 && button < 8 && (mouseUp_ & (1u << button));
}

const Touch& InputSystem::GetTouch(int index) const {
  if (index < 0 || index >= touchCount())
    throw std::out_of_range("Input.GetTouch: index out of range");
  return touches_[static_cast<size_t>(index)];
}

bool Input::GetMouseButton(int b) {
  return g_current && g_current->GetMouseButton(b);
}
bool Input::GetMouseButtonDown(int b) {
  return g_current && g_current->GetMouseButtonDown(b);
}
bool Input::GetMouseButtonUp(int b) {
  return g_current && g_current->GetMouseButtonUp(b);
}
Vec3 Input::mousePosition() {
  return g_current ? Vec3(g_current->mousePosition()) : Vec3();
}
Vec2 Input::mouseScrollDelta() {
  return g_current ? g_current->mouseScrollDelta() : Vec2();
}
int Input::touchCount() {
  return g_current ? g_current->touchCount() : 0;
}
// Gives a default Touch for a bad index, where InputSystem::GetTouch throws.
Touch Input::GetTouch(int index) {
  if (!g_current || index < 0 || index >= g_current->touchCount()) return {};
  return g_current->GetTouch(index);
}
bool Input::GetKey(KeyCode k) {
  return g_current && g_current->GetKey(k);
}
bool Input::GetKeyDown(KeyCode k) {
  return g_current && g_current->GetKeyDown(k);
}
bool Input::GetKeyUp(KeyCode k) {
  return g_current && g_current->GetKeyUp(k);
}
bool Input::anyKey() {
  return g_current && g_current->anyKey();
}
bool Input::anyKeyDown() {
  return g_current && g_current->anyKeyDown();
}
std::string Input::inputString() {
  return g_current ? g_current->inputString() : std::string();
}

}  // namespace engine
