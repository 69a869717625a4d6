// The walk-through overlay: panels, targets, the arrow, lifting and putting
// back, tap and drag hooks, the typed hint, the push handlers and the end.
// The steps themselves are in GuideScript.cpp.

#include "game/social/Guide.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/island/ZoomCamera.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/social/GuideScene.h"
#include "game/social/HopQua.h"

namespace game {

using engine::SceneObject;

namespace {

// Substr needs the bytes, the typing speed counts the units; for "Đ" they are 2 and 1.
struct Utf16Cut {
  std::size_t bytes = 0;  // bytes of the prefix
  std::size_t units = 0;  // its UTF-16 units
};

// The longest prefix of the UTF-8 text s of at most `units` UTF-16 units
// that ends on a character boundary (a character that needs a surrogate
// pair is never halved); a byte that is not valid UTF-8 counts as one unit.
Utf16Cut Utf16Prefix(std::string_view s, std::size_t units) {
  Utf16Cut cut;
  while (cut.bytes < s.size()) {
    const auto c = static_cast<unsigned char>(s[cut.bytes]);
    // The top bits of the first byte give the length: 0xC4, the start of "Đ", shifted right by 5
    // is 6, so two bytes. A stray continuation byte matches none of the patterns and counts as one
    // byte.
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A character cut off by the end of the text falls back to one byte. This has to come before
    // the loop below, which reads the following bytes.
    if (cut.bytes + len > s.size()) len = 1;
    for (std::size_t k = 1; k < len; ++k) {
      if ((static_cast<unsigned char>(s[cut.bytes + k]) & 0xC0) != 0x80) {
        len = 1;
        break;
      }
    }
    // Only four-byte characters need a surrogate pair. With one unit left such a character does
    // not fit, and the prefix ends before it.
    const std::size_t w = len == 4 ? 2 : 1;
    if (cut.units + w > units) break;
    cut.units += w;
    cut.bytes += len;
  }
  return cut;
}

engine::Routine Typing(engine::Ref<engine::Text> text, std::string s) {
  co_await engine::Wait(Guide::kTypeDelay);
  // No character has more UTF-16 units than bytes, so this limit covers the whole text and yields
  // its full length. "Đi" has length 2 and is written three times: empty, "Đ", "Đi".
  const std::size_t length = Utf16Prefix(s, s.size() * 2).units;
  for (std::size_t n = 0; n <= length; ++n) {
    // The text can be destroyed during any of the waits, so it is tested before each write.
    if (!text) co_return;
    text->text = s.substr(0, Utf16Prefix(s, n).bytes);
    co_await engine::Wait(Guide::kTypeStep);
  }
}

// Calls fn unconditionally; Guide::After wraps the callback with the test that the overlay still
// exists.
engine::Routine Later(float seconds, std::function<void()> fn) {
  co_await engine::Wait(seconds);
  fn();
}

}  // namespace

namespace guide {

// Tries root itself through FindObject, then each child's subtree in order, depth first. With
// duplicate names, a match in an earlier child's subtree wins over one in a later child's. A null
// root gives null, so calls can be chained without a test.
SceneObject* FindDeep(SceneObject* root, std::string_view name) {
  if (root == nullptr) return nullptr;
  if (SceneObject* c = CrGame::FindObject(root, name)) return c;
  for (int i = 0; i < root->ChildCount(); ++i) {
    if (SceneObject* c = FindDeep(root->Child(i), name)) return c;
  }
  return nullptr;
}

SceneObject* Hud() {
  CrGame* game = CrGame::ins.Get();
  return game != nullptr ? game->giaodien.Get() : nullptr;
}

SceneObject* Island0() {
  CrGame* game = CrGame::ins.Get();
  SceneObject* all = game != nullptr ? game->AllDao.Get() : nullptr;
  return engine::ChildAt(all, 0);
}

HopQua* GiftBox() {
  SceneObject* button = FindDeep(Hud(), "btnQuaOnline");
  return button != nullptr ? button->GetComponent<HopQua>() : nullptr;
}

}  // namespace guide

// "Nhanqua" and "NhanQua" are two separate methods that differ in the case of one letter; binding
// one in place of the other runs a different step.
void Guide::Reflect(engine::Reflector<Guide>& r) {
  r.Field("animMuiTen", &Guide::animMuiTen)
      .Field("txtHuongDan", &Guide::txtHuongDan)
      .Field("AllbtnChon", &Guide::AllbtnChon)
      .Method("CloseMenu", &Guide::CloseMenu)
      .Method("Nhanqua", &Guide::Nhanqua)
      .Method("CloseMenu2", &Guide::CloseMenu2)
      .Method("MoTuiRong", &Guide::MoTuiRong)
      .Method("CloseGuideThucAn", &Guide::CloseGuideThucAn)
      .Method("UseThucAn", &Guide::UseThucAn)
      .Method("CloseThucAn", &Guide::CloseThucAn)
      .Method("CloseHd3", &Guide::CloseHd3)
      .Method("NhanQua", &Guide::NhanQua)
      .Method("CloseHDlai", &Guide::CloseHDlai)
      .Method("CloseMenulai", &Guide::CloseMenulai)
      .Method("CloseHdCongtrinh", &Guide::CloseHdCongtrinh);
}

// ---- typing and timers -----------------------------------------------------------

void Guide::ShowText(std::string shuongdan) {
  engine::Text* text = txtHuongDan.Get();
  if (text == nullptr) {
    debug::LogWarning("Guide: no hint text");
    return;
  }
  // The hint's panel is the text's parent, the same object that HideHint switches off. It is shown
  // at once, before the typing delay has passed.
  if (SceneObject* panel = text->sceneObject()->parent()) panel->SetActive(true);
  StartRoutine(Typing(text, std::move(shuongdan)));
}

void Guide::After(float seconds, std::function<void()> fn) {
  // If the overlay is destroyed during the wait, the callback is dropped. That lets steps pass
  // callbacks that use the guide's own members.
  engine::Ref<Guide> self(this);
  StartRoutine(Later(seconds, [self, fn = std::move(fn)] {
    if (self) fn();
  }));
}

// ---- panels, targets, arrow ------------------------------------------------------

SceneObject* Guide::Panel(int k) const { return engine::ChildAt(sceneObject(), k); }

SceneObject* Guide::Target(int k) const {
  SceneObject* all = AllbtnChon.Get();
  return engine::ChildAt(all, k);
}

// A panel that does not exist is passed over silently, as is a target in ShowTarget, so a step
// goes on without it.
void Guide::ShowPanel(int k, bool on) {
  if (SceneObject* p = Panel(k)) p->SetActive(on);
}

void Guide::ShowTarget(int k, bool on) {
  if (SceneObject* t = Target(k)) t->SetActive(on);
}

// Hides the panel only; a Typing routine already under way is not stopped and keeps writing to the
// text.
void Guide::HideHint() {
  if (txtHuongDan) {
    if (SceneObject* panel = txtHuongDan->sceneObject()->parent()) panel->SetActive(false);
  }
}

void Guide::Arrow(std::string_view state) {
  if (engine::Animator* a = animMuiTen.Get(); a != nullptr && a->hasController()) a->Play(state);
}

void Guide::ArrowPicture(bool on) {
  // Only the arrow's first child is switched, so the object carrying the animator stays as it is
  // and can still be given states by Arrow.
  SceneObject* arrow = animMuiTen ? animMuiTen->sceneObject() : nullptr;
  if (SceneObject* picture = engine::ChildAt(arrow, 0)) picture->SetActive(on);
}

// ---- lifting -----------------------------------------------------------------------

void Guide::Remember(SceneObject* x) {
  // Keeps at most one record per object and drops those whose object is gone. It must run before
  // the reparenting, since it reads the current parent and index.
  std::erase_if(lifted_, [x](const Lifted& l) { return !l.obj || l.obj.Get() == x; });
  lifted_.push_back({x, x->parent(), x->GetSiblingIndex()});
}

// An object already on the overlay is not remembered again, because that would replace its real
// home with the overlay. An object from outside becomes child 0 and shifts the panels: what was
// Panel(2) is Panel(3) until it is put back. LiftLast leaves those numbers alone.
void Guide::LiftFirst(SceneObject* x) {
  if (x == nullptr) return;
  if (x->parent() != sceneObject()) Remember(x);
  engine::SetParentKeepingScreenPlace(*x, sceneObject());
  x->SetAsFirstSibling();
}

void Guide::LiftLast(SceneObject* x) {
  if (x == nullptr) return;
  if (x->parent() != sceneObject()) Remember(x);
  engine::SetParentKeepingScreenPlace(*x, sceneObject());
  x->SetAsLastSibling();
}

// False means nothing moved: x is not on the overlay, has no record, or its old parent is gone. In
// the last case the record is kept.
bool Guide::PutBack(SceneObject* x) {
  if (x == nullptr || x->parent() != sceneObject()) return false;
  auto it = std::find_if(lifted_.begin(), lifted_.end(), [x](const Lifted& l) { return l.obj.Get() == x; });
  if (it == lifted_.end() || !it->parent) return false;
  // Parent and index are copied out first because the erase invalidates the iterator.
  SceneObject* parent = it->parent.Get();
  const int index = it->index;
  lifted_.erase(it);
  PutBack(x, parent, index);
  return true;
}

void Guide::PutBack(SceneObject* x, SceneObject* parent, int index) {
  if (x == nullptr || parent == nullptr) return;
  std::erase_if(lifted_, [x](const Lifted& l) { return l.obj.Get() == x; });
  engine::SetParentKeepingScreenPlace(*x, parent);
  // The count already includes x. Back among three siblings there are four children, so index 3 is
  // valid, while index 5 leaves x where the reparenting put it.
  if (index >= 0 && index < parent->ChildCount()) x->SetSiblingIndex(index);
}

// ---- hooks -------------------------------------------------------------------------

std::function<void()> Guide::Step(void (Guide::*step)()) {
  // The callback holds a Ref rather than a bare pointer, so a control that fires after the overlay
  // is gone does nothing.
  engine::Ref<Guide> self(this);
  return [self, step] {
    if (Guide* g = self.Get()) (g->*step)();
  };
}

void Guide::HookButton(engine::Button* button, std::function<void()> step) {
  if (button == nullptr) return;
  // A tap hook fills either the button or the trigger, never both. The token is what later removes
  // this one listener and leaves the control's others in place.
  tapHooks_.push_back({button, {}, button->onClick.AddListener(std::move(step))});
}

// Looks for a button on the control, then on its first child, and only then for pointer events on
// the control itself. Unhook follows the same places.
void Guide::Hook(SceneObject* control, std::function<void()> step) {
  if (control == nullptr) return;
  engine::Button* button = control->GetComponent<engine::Button>();
  if (SceneObject* child = engine::ChildAt(control, 0); button == nullptr && child != nullptr) {
    button = child->GetComponent<engine::Button>();
  }
  if (button != nullptr) return HookButton(button, std::move(step));
  if (auto* trigger = control->GetComponent<engine::EventTrigger>()) {
    tapHooks_.push_back({{}, trigger,
                         trigger->AddListener(engine::EventTriggerType::PointerClick,
                                              [step = std::move(step)](engine::PointerEventData&) { step(); })});
    return;
  }
  debug::LogWarning("Guide: \"" + control->name() + "\" has nothing to tap");
}

namespace {
void RemoveTriggerListener(engine::EventTrigger& trigger, engine::ListenerToken token) {
  // The token does not say which event type it was added for, so every entry of the trigger is
  // asked to remove it.
  for (auto& entry : trigger.triggers) entry.callback.RemoveListener(token);
}
}  // namespace

void Guide::UnhookButton(engine::Button* button) {
  // The predicate does two jobs: it takes the listener off the button and, by returning true,
  // drops the record. Records of destroyed buttons stay until RemoveHandlersAndHooks clears the
  // list.
  std::erase_if(tapHooks_, [button](const TapHook& h) {
    if (!h.button || h.button.Get() != button) return false;
    h.button->onClick.RemoveListener(h.token);
    return true;
  });
}

void Guide::Unhook(SceneObject* control) {
  if (control == nullptr) return;
  // Hook may have used the first child's button, so that child is matched too. It is looked up
  // afresh, so it must still be the first child for its hook to be found.
  SceneObject* child = engine::ChildAt(control, 0);
  std::erase_if(tapHooks_, [&](const TapHook& h) {
    if (engine::Button* b = h.button.Get()) {
      if (b->sceneObject() != control && b->sceneObject() != child) return false;
      b->onClick.RemoveListener(h.token);
      return true;
    }
    if (engine::EventTrigger* t = h.trigger.Get(); t != nullptr && t->sceneObject() == control) {
      RemoveTriggerListener(*t, h.token);
      return true;
    }
    return false;
  });
}

SceneObject* Guide::BagDragon(int k) {
  Inventory* bag = Inventory::ins.Get();
  SceneObject* slots = bag != nullptr ? bag->TuiRong.Get() : nullptr;
  SceneObject* slot = engine::ChildAt(slots, k);
  if (slot == nullptr) return nullptr;
  for (int i = 0; i < slot->ChildCount(); ++i) {
    // An entry marked for destruction can still be listed under its slot, so the first child that
    // is not being destroyed is taken.
    if (!slot->Child(i)->isDestroying()) return slot->Child(i);
  }
  return nullptr;
}

// Null means that the slot holds no dragon; a dragon without pointer events is still lifted and
// returned. Either step may be null to leave that event alone. These hooks go into dragHooks_,
// which Unhook does not touch, so they last until the walk-through ends. Once lifted, the dragon
// is no longer found by BagDragon(k).
SceneObject* Guide::LiftBagDragon(int k, void (Guide::*onDrag)(), void (Guide::*onEnd)()) {
  SceneObject* dragon = BagDragon(k);
  if (dragon == nullptr) return nullptr;
  LiftLast(dragon);
  // The list the bag's own dragging uses: the entry's pointer events.
  auto* trigger = dragon->GetComponent<engine::EventTrigger>();
  if (trigger == nullptr) {
    debug::LogWarning("Guide: bag dragon " + dragon->name() + " has no pointer events to hook");
    return dragon;
  }
  auto add = [&](engine::EventTriggerType type, void (Guide::*step)()) {
    std::function<void()> run = Step(step);
    dragHooks_.push_back({{}, trigger, trigger->AddListener(type, [run](engine::PointerEventData&) { run(); })});
  };
  if (onDrag != nullptr) add(engine::EventTriggerType::Drag, onDrag);
  if (onEnd != nullptr) add(engine::EventTriggerType::EndDrag, onEnd);
  return dragon;
}

// ---- pushes and the end ------------------------------------------------------------

void Guide::Start() {
  NetworkManager* net = NetworkManager::ins.Get();
  PushChannel* channel = net != nullptr ? net->socket.Get() : nullptr;
  if (channel == nullptr) {
    debug::LogWarning("Guide: no push channel; the walk-through waits for no push");
    return;
  }
  // Kept so that the handlers are later taken off the same channel they were put on, whatever the
  // network manager holds by then.
  channel_ = channel;
  pushTokens_ = {channel->On("Thongbao", this, &Guide::qua),
                 channel->On("itemlairong", this, &Guide::itemlai),
                 channel->On("laithanhcong", this, &Guide::laixong),
                 channel->On("upcongtrinhthanhcong", this, &Guide::Nangctthanhcong)};
}

// Keeps a push from starting its step early or twice: step 15 opens only while buoc_ is 14, and at
// any other value the push is logged and dropped.
bool Guide::PushStepDue(int n, std::string_view what) const {
  if (buoc_ == n - 1) return true;
  debug::LogWarning("Guide: \"" + std::string(what) + "\" at step " + std::to_string(buoc_) +
             " ignored; the walk-through expects it after step " + std::to_string(n - 1));
  return false;
}

namespace {
bool Present(const PushEvent& e, std::string_view key) {
  // A key that is there with a null value counts as absent.
  return e.data.Has(key) && !e.data[key].IsNull();
}
}  // namespace

void Guide::qua(const PushEvent& e) {
  // Presence is tested first, so a "Thongbao" without "qualevel" passes without the step warning.
  // The other push handlers use the same order.
  if (Present(e, "qualevel") && PushStepDue(15, "qualevel")) OpenMenuNhanQua();
}

void Guide::itemlai(const PushEvent& e) {
  if (Present(e, "itemlai") && PushStepDue(18, "itemlai")) OpenMenuLai();
}

void Guide::Nangctthanhcong(const PushEvent& e) {
  if (Present(e, "congtrinh") && PushStepDue(28, "congtrinh")) NangCapCtXong();
}

// Runs from both Xong and OnDestroy; the lists are emptied, so a second run finds nothing to
// remove. Controls and channel may be gone already, hence the test of each reference.
void Guide::RemoveHandlersAndHooks() {
  if (auto* channel = dynamic_cast<PushChannel*>(channel_.Get())) {
    for (engine::HandlerToken t : pushTokens_) channel->Off(t);
  }
  pushTokens_.clear();
  for (const TapHook& h : dragHooks_) {
    if (engine::EventTrigger* t = h.trigger.Get()) RemoveTriggerListener(*t, h.token);
  }
  dragHooks_.clear();
  // Tap hooks still on controls outside the overlay (the breeding
  // candidates keep theirs) go too.
  for (const TapHook& h : tapHooks_) {
    if (engine::Button* b = h.button.Get()) b->onClick.RemoveListener(h.token);
    if (engine::EventTrigger* t = h.trigger.Get()) RemoveTriggerListener(*t, h.token);
  }
  tapHooks_.clear();
}

void Guide::OnDestroy() { RemoveHandlersAndHooks(); }

void Guide::Xong() {
  Ran(38);
  // Each piece is looked up and tested by itself, so one that is missing does not keep the overlay
  // from closing.
  if (Inventory* bag = Inventory::ins.Get(); bag != nullptr && bag->menuTuiDo) bag->menuTuiDo->SetActive(false);
  ShowTarget(2, false);
  if (AllMenu* menus = AllMenu::ins.Get()) {
    if (SceneObject* gift = menus->Cached("menuQuaHangNgay")) gift->SetActive(true);
  }
  CrGame* game = CrGame::ins.Get();
  // The zoom component is looked for on the same object as CrGame.
  if (auto* zoom = game != nullptr ? game->sceneObject()->GetComponent<ZoomCamera>() : nullptr) {
    zoom->SetEnabled(true);
  }
  if (HopQua* box = guide::GiftBox()) box->hienlientiep = true;
  // The hooks come off before the overlay is destroyed, so none of them can start another step in
  // between.
  RemoveHandlersAndHooks();
  engine::Destroy(sceneObject());
}

}  // namespace game
