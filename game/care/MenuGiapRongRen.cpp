// The forge page of the armour screen: recipes against the bag, forging
// and upgrading.

#include <optional>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/text/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/care/CareUi.h"
#include "game/care/GemScreens.h"
#include "game/care/MenuGiapRong.h"
#include "game/net/Send.h"

#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/Inventory.h"

namespace game {

using engine::SceneObject;
using careui::ChildAt;

namespace {

// Added straight after the dash that ends a plain piece's name, so it carries no dash itself.
constexpr const char* kCuongHoa = "CuongHoa";

void SetText(SceneObject* o, std::string text) {
  if (engine::Text* t = careui::TextOn(o)) t->text = std::move(text);
}

// Case matters to the callers: "ngoc" is not found in "GiapNgocXanh-", so that piece is counted as
// an item and not as a gem.
bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// Fills a pop-up's "allitem" from a recipe: every child hidden, then the
// child of each entry's name shows its have/need text. True when a shown
// entry is short.
bool FillAllItem(SceneObject* popup, const RequestJson& recipe) {
  SceneObject* all = popup ? popup->FindChild("allitem") : nullptr;
  if (!all) {
    debug::LogWarning("MenuGiapRong: a recipe pop-up without \"allitem\"");
    return false;
  }
  // The pop-up is reused between recipes; hiding all first removes entries left from the one
  // before.
  for (int i = 0; i < all->ChildCount(); ++i) all->Child(i)->SetActive(false);
  bool thieu = false;
  for (const RequestJson& entry : recipe.Children()) {
    const std::string name = entry["name"].AsString();
    SceneObject* child = all->FindChild(name);
    // An entry the pop-up has no child for is skipped and does not count as a shortage, so it
    // cannot disable the forge button.
    if (!child) continue;
    const MenuGiapRong::CoCan c = MenuGiapRong::DemCoCan(name, entry["soluong"]);
    SetText(ChildAt(child, 1), c.text);
    child->SetActive(true);
    thieu = thieu || c.thieu;
  }
  return thieu;
}

engine::Button* ButtonOn(SceneObject* o) { return o ? o->GetComponent<engine::Button>() : nullptr; }

// The button's run-time actions become `action` alone.
void ReplaceAction(SceneObject* o, std::function<void()> action) {
  engine::Button* b = ButtonOn(o);
  if (!b) {
    debug::LogWarning("MenuGiapRong: a confirm control without a button");
    return;
  }
  // The same button serves one piece after another. Without the removal, one press would also run
  // the actions of pieces looked at earlier.
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener(std::move(action));
}

}  // namespace

MenuGiapRong::CoCan MenuGiapRong::DemCoCan(std::string_view name, const RequestJson& soluong) {
  // The need is shown as the text that came, while the comparison below uses its integer value.
  const std::string need = soluong.AsString();
  std::optional<int> have;
  Inventory* bag = Inventory::ins.Get();
  if (Contains(name, "ngoc")) {
    // A gem row being destroyed counts as missing, the same as no row at all.
    SceneObject* row = bag && bag->contentNgoc ? bag->contentNgoc->FindChild(name) : nullptr;
    if (row && !row->isDestroying()) have = care::GemCount(row);
  } else if (bag && bag->ListItemThuong.contains("item" + std::string(name))) {
    have = bag->GetItem(name);
  }
  // No entry is a shortage whatever the need. An entry with count 0 goes on to the comparison, so
  // it is short just when the need is above 0.
  if (!have) return {"<color=red>0/" + need + "</color>", true};
  // Having exactly enough is no shortage: 3 held of 5 gives a red "3/5", and 5 of 5 a lime "5/5".
  const bool thieu = *have < soluong.AsInt();
  return {std::string(thieu ? "<color=red>" : "<color=lime>") + std::to_string(*have) + "/" + need + "</color>",
          thieu};
}

void MenuGiapRong::InfoRenGiap(const std::string& s) {
  // The argument is a flag and a piece joined by "+": "true+GiapDo-" asks about "GiapDo-". A first
  // part of "false" hides the panel, and no piece is needed then.
  const std::vector<std::string> parts = engine::text::Split(s, '+');
  if (parts[0] == "false") {
    if (SceneObject* p = GdThongtinren.Get()) p->SetActive(false);
    return;
  }
  if (parts.size() < 2 || parts[1].empty()) {
    debug::LogWarning("MenuGiapRong: forge information \"" + s + "\" names no armour");
    return;
  }
  const std::string giap = parts[1];
  RequestJson data;
  data["namegiap"] = giap;
  net::Send("MenuGiapRong", "GiapRong", "GetInfoRenGiap", data,
            WhenOk([](MenuGiapRong* screen, const RequestJson& ans) {
    SceneObject* panel = screen ? screen->GdThongtinren.Get() : nullptr;
    if (!panel) return;
    FillAllItem(panel, ans["data"]["allitem"]);
    panel->SetActive(true);
            }));
  // The panel is placed while the request is under way; the answer is what fills and shows it.
  SceneObject* spot = Part("giaodienRen/objRong");
  spot = spot ? spot->FindChild(giap) : nullptr;
  if (SceneObject* panel = GdThongtinren.Get(); panel && spot) {
    engine::Vec3 at = panel->position();
    // Just x follows the showcase spot, two units to its left: a spot at x = 5 puts the panel at
    // 3. Height and depth stay as laid out.
    at.x = spot->position().x - 2;
    panel->SetPosition(at);
  }
}

void MenuGiapRong::RenGiap() {
  SceneObject* pressed = careui::Pressed();
  SceneObject* popup = GdRenGiap.Get();
  if (!pressed || !popup) {
    debug::LogWarning("MenuGiapRong: no pressed forge button or forge confirm");
    return;
  }
  // Here the pressed button itself is named by the piece, unlike the list rows, where the parent
  // carries the name.
  const std::string namegiap = pressed->name();
  SceneObject* confirm = popup->FindChild("btnxacnhan");
  // The piece name is copied into the action, so a later press elsewhere does not change what this
  // confirm forges. The Ref turns the press into nothing if the screen is gone.
  ReplaceAction(confirm, [self = engine::Ref<MenuGiapRong>(this), namegiap] {
    if (MenuGiapRong* screen = self.Get()) screen->XnRen(namegiap);
  });
  RequestJson data;
  data["namegiap"] = namegiap;
  net::Send("MenuGiapRong", "GiapRong", "GetInfoRenGiap", data,
            WhenOk([](MenuGiapRong* screen, const RequestJson& ans) {
    SceneObject* pop = screen ? screen->GdRenGiap.Get() : nullptr;
    if (!pop) return;
    SceneObject* ok = pop->FindChild("btnxacnhan");
    engine::Button* button = ButtonOn(ok);
    // Enabled again first, because a short recipe shown earlier may have left the button disabled.
    if (button) button->interactable = true;
    const RequestJson d = ans["data"];
    // FillAllItem stands on the left of && so that the recipe is filled in even when the confirm
    // has no button.
    if (FillAllItem(pop, d["allitem"]) && button) button->interactable = false;
    SetText(ChildAt(ok, 1), d["kimcuong"].AsString());
    SetText(pop->FindChild("txtbancomuon"),
            "Bạn có muốn rèn <color=yellow>" + d["namegiap"].AsString() + "</color> hay không?");
    pop->SetActive(true);
            }));
}

void MenuGiapRong::XnRen(const std::string& namegiap) {
  RequestJson data;
  data["namegiap"] = namegiap;
  net::Send("MenuGiapRong", "GiapRong", "RenGiap", data,
            WhenOk([](MenuGiapRong* screen, const RequestJson& ans) {
    struct Dung {
      std::string name;
      int soluong;
    };
    std::vector<Dung> used;
    // The forge answer has "allitem" at its top level, while the recipe answer keeps it under
    // "data".
    for (const RequestJson& entry : ans["allitem"].Children()) {
      Dung d{entry["name"].AsString(), entry["soluong"].AsInt()};
      // The count is negated when the bag is charged, so a negative one would add items instead of
      // taking them.
      if (d.name.empty() || d.soluong < 0) {
        debug::LogWarning("MenuGiapRong: a forge answer entry \"" + d.name + "\" with count \"" +
                          entry["soluong"].AsString() + "\"; skipped");
        continue;
      }
      used.push_back(std::move(d));
    }
    const std::string made = ans["namegiap"].AsString();
    Inventory* bag = Inventory::ins.Get();
    // Materials are taken and the new piece added before the screen is tested, so closing the
    // screen during the request does not lose the change.
    for (const Dung& d : used) {
      if (bag) bag->AddItem(d.name, -d.soluong);
    }
    if (bag && !made.empty()) bag->AddItem(made, 1);
    if (!screen) return;
    if (SceneObject* pop = screen->GdRenGiap.Get()) pop->SetActive(false);
    screen->SauHieuUng([used = std::move(used), made](MenuGiapRong& s) {
      for (const Dung& d : used) {
        // Only armour has rows in the lists; names without "Giap", such as "Uru", have none to
        // remove.
        if (Contains(d.name, "Giap")) s.RemoveRowGiap(d.name, d.soluong);
      }
      if (!made.empty()) s.AddRowGiap(made);
    });
            }));
}

void MenuGiapRong::ChonGiapgd1() {
  SceneObject* pressed = careui::Pressed();
  SceneObject* row = pressed ? pressed->parent() : nullptr;
  SceneObject* chosen = Part("giaodienRen/imggiap");
  if (!row || !chosen) {
    debug::LogWarning("MenuGiapRong: no pressed armour row or \"imggiap\"");
    return;
  }
  const std::string namegiap = row->name();
  if (auto* img = chosen->GetComponent<engine::Image>()) img->sprite = Inventory::LoadSprite(namegiap);
  const std::size_t dash = namegiap.find('-');
  // For "GiapDo-" the dash is at index 6 and the rest is empty, so it is plain; "GiapDo-CuongHoa"
  // leaves "CuongHoa" and is not. A name without a dash also counts as plain.
  const bool plain = dash == std::string::npos || namegiap.substr(dash + 1) != kCuongHoa;
  if (SceneObject* upgrade = ChildAt(chosen, 0)) {
    // A reinforced piece is still shown, but its upgrade button is hidden, so the action left on
    // it cannot be pressed.
    upgrade->SetActive(plain);
    if (plain) {
      ReplaceAction(upgrade, [self = engine::Ref<MenuGiapRong>(this), namegiap] {
        if (MenuGiapRong* screen = self.Get()) screen->XemNangCapGiap(namegiap);
      });
    }
  }
  chosen->SetActive(true);
}

void MenuGiapRong::XemNangCapGiap(const std::string& namegiap) {
  RequestJson data;
  data["namegiap"] = namegiap;
  net::Send("MenuGiapRong", "GiapRong", "XemGiaGiap", data,
            WhenOk([](MenuGiapRong* screen, const RequestJson& ans) {
    SceneObject* pop = screen ? screen->GdNangCapGiap.Get() : nullptr;
    if (!pop) return;
    // The confirm below upgrades the piece the answer names, so the picture, the price and the
    // later request all concern the same piece.
    const std::string giap = ans["namegiap"].AsString();
    pop->SetActive(true);
    SceneObject* confirm = ChildAt(pop, 1);
    if (confirm) confirm->SetActive(true);
    if (auto* img = ChildAt(pop, 3) ? ChildAt(pop, 3)->GetComponent<engine::Image>() : nullptr) {
      img->sprite = Inventory::LoadSprite(giap);
    }
    SetText(ChildAt(confirm, 1), ans["giakc"].AsString());
    // Set anew at each showing, as the pop-up is shared by all pieces.
    ReplaceAction(confirm, [self = engine::Ref<MenuGiapRong>(screen), giap] {
      if (MenuGiapRong* s = self.Get()) s->NangCapGiap(giap);
    });
    SetText(ChildAt(pop, 0),
            "Bạn có muốn nâng cấp <color=yellow>" + ans["data"]["name"].AsString() + "</color> hay không?");
            }));
}

void MenuGiapRong::NangCapGiap(const std::string& namegiap) {
  RequestJson data;
  data["namegiap"] = namegiap;
  net::Send("MenuGiapRong", "GiapRong", "NangCapGiap", data,
            WhenOk([](MenuGiapRong* screen, const RequestJson& ans) {
    const std::string n = ans["namegiap"].AsString();
    if (n.empty()) {
      debug::LogWarning("MenuGiapRong: \"NangCapGiap\" answered without \"namegiap\"; ignored");
      return;
    }
    if (Inventory* bag = Inventory::ins.Get()) {
      // The answer names the plain piece: for "GiapDo-" the bag loses one "GiapDo-" and gains one
      // "GiapDo-CuongHoa". This comes before the screen test so the counts hold without the
      // screen.
      bag->AddItem(n, -1);
      bag->AddItem(n + kCuongHoa, 1);
    }
    if (!screen) return;
    if (SceneObject* pop = screen->GdNangCapGiap.Get()) pop->SetActive(false);
    screen->SauHieuUng([n](MenuGiapRong& s) {
      s.RemoveRowGiap(n, 1);
      s.AddRowGiap(n + kCuongHoa);
      // The chosen-piece panel still shows the plain piece, and its button would ask to upgrade it
      // again, so it is hidden until another row is pressed.
      if (SceneObject* chosen = s.Part("giaodienRen/imggiap")) chosen->SetActive(false);
    });
            }));
}

}  // namespace game
