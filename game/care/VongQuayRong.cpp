/*
 * Carries an egg from its list of dragons to the won ones. XemTrungRong asks for the list, its
 * answer fills the reels with named entries and enables the spin button, and BatDauQuay sends the
 * egg kept in nameTrung. KetQuaQuay then finds each won dragon among those entries by name,
 * updates the bag and switches the reels on. ExitMenu empties and hides the reels, which the next
 * list relies on, since filling only adds entries.
 */
#include "game/care/VongQuayRong.h"

#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "engine/ui/EndlessScroll.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/care/QuayRong.h"
#include "game/island/ThamBan.h"
#include "game/net/NetworkManager.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"

namespace game {

using engine::SceneObject;

namespace {

void SetInteractable(const engine::Ref<engine::Button>& b, bool on) {
  if (b) b->interactable = on;
}

// The list and the spin result both build the name here, so a won dragon is found only while the
// two agree. Kind "A" on reel 1 gives "Oitem1A".
std::string EntryName(int r, const std::string& kind) { return "Oitem" + std::to_string(r) + kind; }

// A pushed scalar (sent as text or number) read as a whole number.
int Whole(const EventJson& v) { return engine::text::ParseInt(v.Text()).value_or(0); }

}  // namespace

void VongQuayRong::Reflect(engine::Reflector<VongQuayRong>& r) {
  r.Field("Item", &VongQuayRong::Item)
      .Field("ORong", &VongQuayRong::ORong)
      .Field("ContentRong", &VongQuayRong::ContentRong)
      .Field("btnExit", &VongQuayRong::btnExit)
      .Field("btnQuay", &VongQuayRong::btnQuay)
      .Field("soquay", &VongQuayRong::soquay)
      .Field("nameTrung", &VongQuayRong::nameTrung)
      .Method("XemTrungRong", &VongQuayRong::XemTrungRong)
      .Method("BatDauQuay", &VongQuayRong::BatDauQuay)
      .Method("ExitMenu", &VongQuayRong::ExitMenu);
}

// Null stands for an index outside ORong, an empty reference, a root without children or a child 0
// without the component. Callers test for it, so a template with fewer than kSoVong reels still
// runs.
QuayRong* VongQuayRong::Reel(int r) const {
  if (r < 0 || r >= static_cast<int>(ORong.size())) return nullptr;
  SceneObject* root = ORong[static_cast<std::size_t>(r)].Get();
  if (root == nullptr || root->ChildCount() == 0) return nullptr;
  return root->Child(0)->GetComponent<QuayRong>();
}

SceneObject* VongQuayRong::Content(int r) const {
  if (r < 0 || r >= static_cast<int>(ContentRong.size())) return nullptr;
  return ContentRong[static_cast<std::size_t>(r)].Get();
}

void VongQuayRong::XemTrungRong(const std::string& nametrung) {
  // Kept before the request goes out: the spin sends this egg and the result takes it from the
  // bag.
  nameTrung = nametrung;
  SetInteractable(btnQuay, false);
  RequestJson data;
  data["nametrung"] = nametrung;
  net::Send("VongQuayRong", this, "Main", "xemTrungRong", data, &VongQuayRong::KetQuaXemTrungRong);
}

void VongQuayRong::KetQuaXemTrungRong(const RequestJson& ans) {
  // A refused list returns before the last line, so the spin button stays disabled as XemTrungRong
  // left it.
  if (ans["status"].AsString() != "0") {
    if (CrGame::ins) CrGame::ins->OnThongBaoNhanh(ans["message"].AsString(), 2, true);
    return;
  }
  if (!Item) {
    debug::LogError("VongQuayRong: no entry template; the reels stay empty");
    return;
  }
  const RequestJson data = ans["data"];
  for (int r = 0; r < kSoVong; ++r) {
    const std::string key = "OQuay" + std::to_string(r);
    SceneObject* content = Content(r);
    // The keys run from "OQuay0" to "OQuay2". A reel without its key is not shown here, and
    // KetQuaQuay spins only reels whose root is active.
    if (!data.Has(key) || content == nullptr) continue;
    if (SceneObject* root = ORong[static_cast<std::size_t>(r)].Get()) root->SetActive(true);
    const RequestJson list = data[key];
    for (int i = 0, n = list.Count(); i < n; ++i) {
      const RequestJson e = list[i];
      SceneObject* entry = engine::Instantiate(Item.Get(), content);
      entry->SetName(EntryName(r, e["name"].AsString()));
      if (entry->ChildCount() > 0) {
        if (auto* img = entry->Child(0)->GetComponent<engine::Image>()) {
          // The picture name is the kind followed by the stage plus one: kind "A" with tienhoa 0
          // loads "A1".
          img->sprite = Inventory::LoadSpriteRong(
              e["name"].AsString() + std::to_string(e["tienhoa"].AsInt() + 1), -1);
          img->SetNativeSize();
        }
      }
      if (entry->ChildCount() > 1) {
        if (auto* t = entry->Child(1)->GetComponent<engine::Text>()) t->text = e["sao"].AsString();
      }
      entry->SetActive(true);
    }
    if (QuayRong* reel = Reel(r)) {
      SceneObject* view = reel->sceneObject();
      // Added once the entries are in place, and not again if the view still has one. ExitMenu
      // destroys it together with the entries.
      if (view->GetComponent<engine::EndlessScroll>() == nullptr)
        view->AddComponent<engine::EndlessScroll>();
    }
  }
  SetInteractable(btnQuay, true);
}

void VongQuayRong::BatDauQuay() {
  // One press, one egg: the result enables nothing, so a second press
  // before it comes cannot spend another.
  SetInteractable(btnQuay, false);
  net::Emit("VongQuayRong", "QuayRong", nameTrung);
}

// Works in two passes: the first gives every reel its target and books the prizes, the second
// starts the reels. The egg is taken once for the whole spin, not once per reel.
void VongQuayRong::KetQuaQuay(const EventJson& list) {
  SetInteractable(btnExit, false);
  SetInteractable(btnQuay, false);
  soquay = 0;
  Inventory* bag = Inventory::ins.Get();
  if (bag != nullptr) bag->RemoveItem(nameTrung, 1);
  for (int r = 0; r < kSoVong; ++r) {
    QuayRong* reel = Reel(r);
    if (reel == nullptr) continue;
    // Cleared before the checks below, so a reel that wins nothing this time does not keep the
    // target of an earlier spin.
    reel->RongQuayDuoc = nullptr;
    reel->imgRongQuay = nullptr;
    reel->quabay = nullptr;
    if (r >= list.Count()) continue;
    const EventJson won = list[r];
    // No prize for this reel. It keeps null targets but still spins in the second pass if its root
    // is shown.
    if (won.Text() == "null" || !won.IsObject()) continue;
    const std::string kind = won["nameobject"].Text();
    SceneObject* content = Content(r);
    SceneObject* entry = content != nullptr ? content->FindChild(EntryName(r, kind)) : nullptr;
    if (entry == nullptr) {
      // A missing entry costs only the stopping target; the dragon is still added to the bag
      // below.
      debug::LogWarning("VongQuayRong: reel " + std::to_string(r) + " has no entry for " + kind +
                        "; it stops by itself");
    } else {
      reel->RongQuayDuoc = entry;
      if (entry->ChildCount() > 0) reel->imgRongQuay = entry->Child(0)->GetComponent<engine::Image>();
    }
    if (bag != nullptr) {
      const EventJson ngoc = won.Has("ngoc") ? won["ngoc"] : EventJson::Array();
      // Number fields go through Whole, so text that is no number becomes 0. For "hoangkim" only
      // the presence of the key counts, not its value.
      bag->AddItemRong(won["id"].Text(), won["nameitem"].Text(),
                       static_cast<std::uint8_t>(Whole(won["sao"])), 0, 0, Whole(won["maxexp"]),
                       static_cast<std::uint8_t>(Whole(won["tienhoa"])), 0, won["namerong"].Text(),
                       kind, won.Has("hoangkim"), ngoc, false);
    }
  }
  for (int r = 0; r < kSoVong; ++r) {
    QuayRong* reel = Reel(r);
    SceneObject* root = r < static_cast<int>(ORong.size()) ? ORong[static_cast<std::size_t>(r)].Get() : nullptr;
    if (reel == nullptr || root == nullptr || !root->activeSelf()) continue;
    // Counts the reels that really start: with two roots shown soquay ends at 2. A hidden reel
    // must stay out of the count, because nothing would ever stop it.
    ++soquay;
    reel->SetEnabled(true);
  }
  // Nothing shown to spin: the wheel is done at once.
  if (soquay == 0) SetInteractable(btnExit, true);
}

void VongQuayRong::ExitMenu() {
  for (int r = 0; r < kSoVong; ++r) {
    SceneObject* content = Content(r);
    if (content != nullptr) {
      // The rising index depends on Destroy leaving the child in the list for now; an immediate
      // removal would shift the rest and skip every second entry.
      for (int i = 0; i < content->ChildCount(); ++i) engine::Destroy(content->Child(i));
    }
    if (QuayRong* reel = Reel(r)) {
      if (auto* loop = reel->sceneObject()->GetComponent<engine::EndlessScroll>())
        engine::Destroy(loop);
      reel->SetEnabled(false);
    }
    if (content != nullptr) {
      // Puts the content back to its starting state for the next egg: layout on, x kept, y at 2
      // and z at 0, wherever the scrolling left it.
      engine::SetContentLayout(engine::RectTransform::Of(content), true);
      const engine::Vec3 p = content->localPosition();
      content->SetLocalPosition({p.x, 2, 0});
    }
    // Hidden so that the next egg shows only the reels its list names.
    if (r < static_cast<int>(ORong.size()) && ORong[static_cast<std::size_t>(r)])
      ORong[static_cast<std::size_t>(r)]->SetActive(false);
  }
  sceneObject()->SetActive(false);
}

}  // namespace game
