/*
 * Runs the frame and the wear page of the armour screen, and holds the list, kind and request
 * helpers that the forge page shares. Awake fills both armour lists from the bag once and later
 * answers adjust them row by row, while the dragon list is rebuilt on entering page 2 and on a tab
 * change made there. A press is read from the scene: the parent row of the pressed object gives
 * the dragon id or piece name for the request. Wear and removal answers change the bag at once,
 * even when the screen is gone, and leave rows, icons and model to SauHieuUng. RongChon links the
 * steps: ChonRong sets it, ChonGiap and ThaoGiap need it, and CatRong or a tab change clears it.
 */
#include "game/care/MenuGiapRong.h"

#include <optional>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/text/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/care/CareUi.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/ItemDragon.h"

namespace game {

using engine::SceneObject;
using careui::ChildAt;

namespace {

constexpr const char* kMenu = "MenuGiapRong";
constexpr const char* kLayer = "RongGiaoDien";
constexpr engine::Color kLit{1, 1, 1, 1};
// White at alpha 140/255, about 0.55, so an unlit button fades without changing its tint.
constexpr engine::Color kDim{1, 1, 1, 140.f / 255.f};

// Removes every occurrence of part, searching again from the start after each cut. part must not
// be empty: find would return 0 each time and the loop would not end.
std::string Without(std::string_view s, std::string_view part) {
  std::string out(s);
  for (std::size_t at = out.find(part); at != std::string::npos; at = out.find(part)) out.erase(at, part.size());
  return out;
}

// The button names do not follow one pattern from the tab names, so each is listed. An unknown tab
// gives null, which LightTab takes as nothing to light.
const char* TabButton(std::string_view tab) {
  if (tab == "MatXanh") return "btnMatXanh";
  if (tab == "Sapphire") return "btnMatXanhSapphire";
  if (tab == "MaTroi") return "btnMaTroi";
  return nullptr;
}

// The showcase models of a plain kind: its three armoured forms.
std::vector<std::string> Showcase(const std::string& kind) {
  // The order matters: SetRongGd draws entry i on showcase spot i.
  return {kind + "+GiapKimLoai", kind + "+GiapDo", kind + "+GiapNgocXanh"};
}

// Accepts null so that a chain of ChildAt and Part lookups can be passed in directly and tested
// once at the end.
engine::Image* ImageOn(SceneObject* o) { return o ? o->GetComponent<engine::Image>() : nullptr; }

void SetText(SceneObject* o, std::string text) {
  if (engine::Text* t = careui::TextOn(o)) t->text = std::move(text);
}

// The dragon entries of the bag, in slot order (the last child of the
// dragon grid is no slot).
std::vector<SceneObject*> BagDragons() {
  // Each object returned is known to carry an ItemDragon, which is why callers use
  // GetComponent<ItemDragon>() without a null test. Entries being destroyed are left out, so a
  // dragon on its way out of the bag is neither listed nor changed.
  std::vector<SceneObject*> out;
  Inventory* bag = Inventory::ins.Get();
  SceneObject* grid = bag ? bag->TuiRong.Get() : nullptr;
  for (int i = 0; grid && i + 1 < grid->ChildCount(); ++i) {
    SceneObject* entry = ChildAt(grid->Child(i), 0);
    if (entry && !entry->isDestroying() && entry->GetComponent<ItemDragon>()) out.push_back(entry);
  }
  return out;
}

// The bag dragon `id` takes the kind k and its stage-2 picture.
void DoiRongTrongTui(const std::string& id, const std::string& kind) {
  for (SceneObject* entry : BagDragons()) {
    if (entry->name() != id) continue;
    if (engine::Image* img = ImageOn(ChildAt(entry, 0))) {
      // The picture and nameObjectDragon below change together because DuocLietKe compares the two
      // when the dragon list is rebuilt. The new picture may have another size, hence
      // SetNativeSize.
      img->sprite = Inventory::LoadSpriteRong(kind + "2", -1);
      img->SetNativeSize();
    }
    entry->GetComponent<ItemDragon>()->nameObjectDragon = kind;
    return;
  }
  debug::LogWarning("MenuGiapRong: no bag dragon \"" + id + "\"; its kind stays");
}

// The first row of that name that stays (the template, child 0, left out).
SceneObject* FirstRow(SceneObject* content, std::string_view name) {
  // Skipping rows already being destroyed lets RemoveRowGiap call this repeatedly: a destroyed row
  // can still be among the children, and without the test the same row would be found again.
  for (int i = 1; content && i < content->ChildCount(); ++i) {
    SceneObject* row = content->Child(i);
    if (!row->isDestroying() && row->name() == name) return row;
  }
  return nullptr;
}

void ClearRows(SceneObject* content) {
  // Starts at 1 to keep the template, without which NewRow could make no further rows. The upward
  // count relies on a destroyed child keeping its place until the loop is over.
  for (int i = 1; content && i < content->ChildCount(); ++i) engine::Destroy(content->Child(i));
}

// A list's content: the first child of its scroll object's first child.
SceneObject* ContentOf(SceneObject* scroll) { return ChildAt(ChildAt(scroll, 0), 0); }

SceneObject* NewRow(SceneObject* content) {
  // The copy is made from child 0 and moved to the end, so rows keep the order in which they are
  // added and the template keeps index 0. Activating the copy shows it even if the template is
  // inactive.
  SceneObject* tmpl = ChildAt(content, 0);
  if (!tmpl) return nullptr;
  SceneObject* row = engine::Instantiate(tmpl, content);
  row->SetAsLastSibling();
  row->SetActive(true);
  return row;
}

}  // namespace

void MenuGiapRong::Reflect(engine::Reflector<MenuGiapRong>& r) {
  r.Field("giaoDien", &MenuGiapRong::giaoDien)
      .Field("nameTab", &MenuGiapRong::nameTab)
      .Field("RongChon", &MenuGiapRong::RongChon)
      .Field("GdRenGiap", &MenuGiapRong::GdRenGiap)
      .Field("GdThongtinren", &MenuGiapRong::GdThongtinren)
      .Field("GdNangCapGiap", &MenuGiapRong::GdNangCapGiap)
      .Field("hieuungren", &MenuGiapRong::hieuungren)
      .Field("length", &MenuGiapRong::length)
      .Method("Close", &MenuGiapRong::Close)
      .Method("LoadGd1", &MenuGiapRong::LoadGd1)
      .Method("LoadGd2", &MenuGiapRong::LoadGd2)
      .Method("OpenTab", &MenuGiapRong::OpenTab)
      .Method("LoadRongStart", &MenuGiapRong::LoadRongStart)
      .Method("LoadVatPhamYc", &MenuGiapRong::LoadVatPhamYc)
      .Method("LoadItemGiap", &MenuGiapRong::LoadItemGiap)
      .Method("LoadItemRong", &MenuGiapRong::LoadItemRong)
      .Method("ChonRong", &MenuGiapRong::ChonRong)
      .Method("ChonGiap", &MenuGiapRong::ChonGiap)
      .Method("ThaoGiap", &MenuGiapRong::ThaoGiap)
      .Method("CatRong", &MenuGiapRong::CatRong)
      .Method("ClearRongCHon", &MenuGiapRong::ClearRongCHon)
      .Method("XemCs", &MenuGiapRong::XemCs)
      .Method("XemInfoGiap", &MenuGiapRong::XemInfoGiap)
      .Method("InfoRenGiap", &MenuGiapRong::InfoRenGiap)
      .Method("RenGiap", &MenuGiapRong::RenGiap)
      .Method("XnRen", &MenuGiapRong::XnRen)
      .Method("ChonGiapgd1", &MenuGiapRong::ChonGiapgd1)
      .Method("XemNangCapGiap", &MenuGiapRong::XemNangCapGiap)
      .Method("NangCapGiap", &MenuGiapRong::NangCapGiap);
}

// A plain piece ends in "-" and its reinforced form is the same text with "CuongHoa" added:
// "GiapDo-" becomes "GiapDo-CuongHoa". The upgrade code builds names this way, so the dash must
// stay.
const std::vector<std::string>& MenuGiapRong::AllGiap() {
  static const std::vector<std::string> all{"GiapDo-",      "GiapDo-CuongHoa",       "GiapKimLoai-",
                                            "GiapKimLoai-CuongHoa", "GiapNgocXanh-", "GiapNgocXanh-CuongHoa"};
  return all;
}

const std::vector<std::string>& MenuGiapRong::VatPham() {
  static const std::vector<std::string> all{"DaThuoc", "ManhThep", "Adamantium", "Uru"};
  return all;
}

// ---- kinds ------------------------------------------------------------------

std::string MenuGiapRong::KindOfTab(std::string_view tab) {
  if (tab == "MatXanh") return "RongLuaMatXanh";
  if (tab == "Sapphire") return "RongLuaMatXanhSapphire";
  if (tab == "MaTroi") return "RongMaTroi";
  return {};
}

// Two bases, the plain kind and the same with "GiapThin", each bare and with three families, give
// 2 x 4 = 8 kinds. For "MaTroi" the list runs from "RongMaTroi" and "RongMaTroi+GiapKimLoai" to
// "RongMaTroiGiapThin+GiapNgocXanh".
std::vector<std::string> MenuGiapRong::KindsOfTab(std::string_view tab) {
  const std::string kind = KindOfTab(tab);
  if (kind.empty()) return {};
  std::vector<std::string> out;
  for (const std::string& base : {kind, kind + "GiapThin"}) {
    out.push_back(base);
    for (const char* family : {"+GiapKimLoai", "+GiapDo", "+GiapNgocXanh"}) out.push_back(base + family);
  }
  return out;
}

bool MenuGiapRong::DuocLietKe(std::string_view kind, std::string_view picture,
                              const std::vector<std::string>& kinds) {
  for (const std::string& k : kinds) {
    // The first equal kind decides, whatever the picture. For kind "RongMaTroiGiapThin+GiapDo" the
    // picture must be named "RongMaTroi+GiapDo2"; any other picture keeps the dragon off the list.
    if (k == kind) return picture == Without(kind, "GiapThin") + "2";
  }
  return false;
}

// ---- layout -----------------------------------------------------------------

SceneObject* MenuGiapRong::Part(std::string_view path) const {
  // Paths start at the screen's child 0. The pop-ups moved away by Awake are not found here and
  // are reached through their own fields.
  SceneObject* panel = ChildAt(sceneObject(), 0);
  return panel ? panel->Find(std::string(path)) : nullptr;
}

SceneObject* MenuGiapRong::ListRen() const { return ContentOf(Part("giaodienRen/ScrollView")); }
SceneObject* MenuGiapRong::ListGiap() const { return ContentOf(Part("giaodien2/ScrollViewGiap")); }
SceneObject* MenuGiapRong::ListRong() const { return ContentOf(Part("giaodien2/ScrollView")); }

// The page is not stored anywhere: it is read back from the header picture that LoadGd1 and
// LoadGd2 set. A header without an image or picture counts as page 1, and renaming the "gd2"
// picture would break OpenTab's choice between list and showcase.
bool MenuGiapRong::OnPage2() const {
  engine::Image* head = ImageOn(ChildAt(ChildAt(sceneObject(), 0), 0));
  if (!head) return false;
  const engine::SpritePtr& s = head->sprite;
  return s && s->name() == "gd2";
}

// ---- frame ------------------------------------------------------------------

void MenuGiapRong::Awake() {
  // The top layer known to CrGame is preferred; the search by tag serves when CrGame or its
  // reference is absent.
  SceneObject* top = CrGame::ins && CrGame::ins->trencung ? CrGame::ins->trencung.Get()
                                                           : SceneObject::FindWithTag("trencung");
  if (top) {
    for (SceneObject* o : {GdRenGiap.Get(), GdThongtinren.Get(), hieuungren.Get(), GdNangCapGiap.Get()}) {
      if (!o) continue;
      o->SetParent(top, true);
      // Each pop-up goes to the first place in turn, so the last one in the list, GdNangCapGiap,
      // ends up before the other three.
      o->SetAsFirstSibling();
    }
  } else {
    debug::LogWarning("MenuGiapRong: no top layer \"trencung\"; the pop-ups stay in the menu");
  }
  LoadVatPhamYc();
  // LoadItemGiap adds rows without clearing the old ones, so a second call would double both
  // lists. Later changes go through AddRowGiap and RemoveRowGiap instead.
  LoadItemGiap();
  LoadGd1();
  Invoke(kShowcaseDelay, [this] { LoadRongStart(); });
}

void MenuGiapRong::DestroyPopups() {
  // Runs twice on a normal close, from Close and again from OnDestroy; the isDestroying test makes
  // the second pass harmless to pop-ups already marked.
  for (SceneObject* o : {GdRenGiap.Get(), GdThongtinren.Get(), hieuungren.Get(), GdNangCapGiap.Get()}) {
    if (o && !o->isDestroying()) engine::Destroy(o);
  }
}

void MenuGiapRong::OnDestroy() {
  // The pop-ups live under the top layer: they go with the screen however
  // it is destroyed.
  DestroyPopups();
}

void MenuGiapRong::Close() {
  DestroyPopups();
  if (AllMenu::ins) AllMenu::ins->DestroyMenu(kMenu);
}

void MenuGiapRong::LoadGd1() {
  if (engine::Image* b = ImageOn(Part("btngd1"))) b->color = kLit;
  if (engine::Image* b = ImageOn(Part("btngd2"))) b->color = kDim;
  if (engine::Image* head = ImageOn(ChildAt(ChildAt(sceneObject(), 0), 0)); head && !giaoDien.empty()) {
    // This picture also decides what OnPage2 answers, so it has to change together with the two
    // page objects below.
    head->sprite = giaoDien[0];
  }
  if (SceneObject* p = Part("giaodien2")) p->SetActive(false);
  if (SceneObject* p = Part("giaodienRen")) p->SetActive(true);
}

void MenuGiapRong::LoadGd2() {
  if (engine::Image* b = ImageOn(Part("btngd1"))) b->color = kDim;
  if (engine::Image* b = ImageOn(Part("btngd2"))) b->color = kLit;
  if (engine::Image* head = ImageOn(ChildAt(ChildAt(sceneObject(), 0), 0)); head && giaoDien.size() > 1) {
    head->sprite = giaoDien[1];
  }
  if (SceneObject* p = Part("giaodienRen")) p->SetActive(false);
  if (SceneObject* p = Part("giaodien2")) p->SetActive(true);
  // The dragon list is rebuilt from the bag on every entry, which picks up a tab chosen on page 1,
  // where OpenTab redraws just the showcase.
  LoadItemRong();
}

void MenuGiapRong::LightTab(std::string_view tab, bool lit) {
  if (const char* name = TabButton(tab)) {
    if (engine::Image* b = ImageOn(Part(name))) b->color = lit ? kLit : kDim;
  }
}

void MenuGiapRong::OpenTab(const std::string& tab) {
  // Pressing the open tab again keeps the chosen dragon and the list as they are. An unknown tab
  // is refused below before anything changes, so nameTab keeps naming a tab that has a kind.
  if (tab == nameTab) return;
  if (KindOfTab(tab).empty()) {
    debug::LogWarning("MenuGiapRong: no kind tab \"" + tab + "\"");
    return;
  }
  // Set before the list is built, because LoadItemRong takes its kinds from nameTab.
  nameTab = tab;
  for (const char* t : {"MatXanh", "Sapphire", "MaTroi"}) LightTab(t, false);
  if (SceneObject* worn = ChildAt(Part("giaodien2/khunggiap"), 0)) worn->SetActive(false);
  ClearRongCHon();
  // The chosen dragon belonged to the old tab. With the reference null, a "ChonRong" answer still
  // on its way draws nothing into the emptied frame.
  RongChon = nullptr;
  LightTab(tab, true);
  if (OnPage2()) {
    LoadItemRong();
  } else {
    SetRongGd(Showcase(KindOfTab(tab)));
  }
}

void MenuGiapRong::LoadRongStart() {
  SetRongGd(Showcase("RongLuaMatXanh"));
}

void MenuGiapRong::DrawModel(SceneObject* into, const std::string& kind) {
  if (!into || !AllMenu::ins) return;
  // The "2" picks the stage-2 model, as with the pictures: "RongMaTroi+GiapDo" asks for
  // "RongMaTroi+GiapDo2".
  AllMenu::ins->LoadRongGiaoDien(kind + "2", into, 1, true, kLayer, engine::Vec3::zero());
}

void MenuGiapRong::SetRongGd(const std::vector<std::string>& namerong) {
  SceneObject* spots = Part("giaodienRen/objRong");
  // At most three spots are drawn; a shorter list leaves the remaining spots as they were.
  for (int i = 0; i < 3 && i < static_cast<int>(namerong.size()); ++i) {
    DrawModel(ChildAt(ChildAt(spots, i), 1), namerong[static_cast<std::size_t>(i)]);
  }
}

void MenuGiapRong::LoadVatPhamYc() {
  Inventory* bag = Inventory::ins.Get();
  SceneObject* panel = Part("vatpham");
  const std::vector<std::string>& all = VatPham();
  for (int i = 0; bag && i < static_cast<int>(all.size()); ++i) {
    const std::string& name = all[static_cast<std::size_t>(i)];
    // The bag's table is keyed with an "item" prefix ("itemUru") while GetItem takes the bare
    // name. A material without an entry keeps the text its panel already shows.
    if (bag->ListItemThuong.contains("item" + name)) SetText(ChildAt(panel, i), std::to_string(bag->GetItem(name)));
  }
}

void MenuGiapRong::AddRowGiap(const std::string& name) {
  // Both armour lists get the same row so that a piece is offered on either page. A list without a
  // template is passed over and the other still gets its row.
  for (SceneObject* content : {ListRen(), ListGiap()}) {
    SceneObject* row = NewRow(content);
    if (!row) continue;
    if (engine::Image* img = ImageOn(ChildAt(row, 0))) img->sprite = Inventory::LoadSprite(name);
    // The name is more than a label: ChonGiap, XemInfoGiap and ChonGiapgd1 send or use it as the
    // piece name, and FirstRow finds the row by it.
    row->SetName(name);
  }
}

void MenuGiapRong::RemoveRowGiap(const std::string& name, int n) {
  for (SceneObject* content : {ListRen(), ListGiap()}) {
    // Ends early when a list has fewer such rows than n, as can happen when the row cap cut the
    // list short. A count of zero removes nothing.
    for (int k = 0; k < n; ++k) {
      SceneObject* row = FirstRow(content, name);
      if (!row) break;
      engine::Destroy(row);
    }
  }
}

void MenuGiapRong::LoadItemGiap() {
  Inventory* bag = Inventory::ins.Get();
  if (!bag) return;
  for (const std::string& name : AllGiap()) {
    if (!bag->ListItemThuong.contains("item" + name)) continue;
    int n = bag->GetItem(name);
    // Limits the rows and not the bag: with 1200 pieces held, each list gets 1000 rows and the bag
    // count stays 1200.
    if (n > kMaxRowsPerKind) {
      debug::LogWarning("MenuGiapRong: " + std::to_string(n) + " pieces of \"" + name + "\"; " +
                        std::to_string(kMaxRowsPerKind) + " rows shown");
      n = kMaxRowsPerKind;
    }
    for (int k = 0; k < n; ++k) AddRowGiap(name);
  }
}

void MenuGiapRong::LoadItemRong() {
  const std::vector<std::string> kinds = KindsOfTab(nameTab);
  SceneObject* content = ListRong();
  // The old rows go before the bag is tested, so a missing or empty bag leaves an empty list and
  // no stale dragons.
  ClearRows(content);
  Inventory* bag = Inventory::ins.Get();
  // The grid's last child is no slot, so fewer than two children means there is no slot to read.
  if (!bag || !bag->TuiRong || bag->TuiRong->ChildCount() < 2) return;
  for (SceneObject* entry : BagDragons()) {
    auto* dragon = entry->GetComponent<ItemDragon>();
    engine::Image* picture = ImageOn(ChildAt(entry, 0));
    const engine::SpritePtr sprite = picture ? static_cast<const engine::SpritePtr&>(picture->sprite) : nullptr;
    if (!sprite || !DuocLietKe(dragon->nameObjectDragon, sprite->name(), kinds)) continue;
    SceneObject* row = NewRow(content);
    // The template belongs to the whole list; if it is missing for one dragon it is missing for
    // the rest, so the loop stops.
    if (!row) return;
    // The row carries the dragon id and its picture the kind. ChonRong stores the pressed picture
    // and later reads the kind from it and the id from its parent, so the two names must not be
    // swapped.
    row->SetName(entry->name());
    if (SceneObject* pic = ChildAt(row, 1)) {
      if (engine::Image* img = ImageOn(pic)) img->sprite = sprite;
      pic->SetName(dragon->nameObjectDragon);
    }
    // Written even without stars, since the copied row would otherwise show the template's text.
    SetText(ChildAt(row, 3), dragon->txtSao ? std::string(dragon->txtSao->text) : std::string());
  }
}

// ---- requests ---------------------------------------------------------------

net::Answer MenuGiapRong::WhenOk(std::function<void(MenuGiapRong*, const RequestJson&)> done) {
  // The answer may come after the screen is gone, so it holds a Ref and not a bare pointer. done
  // still runs then, with null, which lets the handlers update the bag; each must test the screen
  // before touching it.
  return [self = engine::Ref<MenuGiapRong>(this), done = std::move(done)](const RequestJson& ans) {
    if (ans["status"].AsString() != "0") {
      careui::Notice(ans["message"].AsString());
      return;
    }
    done(self.Get(), ans);
  };
}

void MenuGiapRong::SauHieuUng(std::function<void(MenuGiapRong&)> step) {
  if (SceneObject* fx = hieuungren.Get()) fx->SetActive(true);
  // The effect is hidden before step runs. step is handed the screen, so callers need not capture
  // a pointer that could go stale during the 1.7 s.
  Invoke(kDelay, [this, step = std::move(step)] {
    if (SceneObject* fx = hieuungren.Get()) fx->SetActive(false);
    step(*this);
  });
}

// ---- wear page --------------------------------------------------------------

void MenuGiapRong::ChonRong() {
  // Tested before RongChon is set, so a press ignored here leaves the earlier choice in place.
  if (!NetworkManager::isSend) return;
  SceneObject* pressed = careui::Pressed();
  SceneObject* row = pressed ? pressed->parent() : nullptr;
  if (!row) {
    debug::LogWarning("MenuGiapRong: the pressed dragon has no row");
    return;
  }
  // Set before the answer arrives; the handler reads it again, and a choice cleared in between
  // ends the handler without drawing.
  RongChon = pressed;
  RequestJson data;
  data["idrong"] = row->name();
  net::Send("MenuGiapRong", "GiapRong", "ChonRong", data,
            WhenOk([](MenuGiapRong* screen, const RequestJson& ans) {
    SceneObject* chosen = screen ? screen->RongChon.Get() : nullptr;
    if (!chosen) return;
    screen->DrawModel(ChildAt(screen->Part("giaodien2/khungrong"), 0), chosen->name());
    const std::string giap = ans["giaprong"].AsString();
    SceneObject* worn = ChildAt(screen->Part("giaodien2/khunggiap"), 0);
    // An empty "giaprong" means the dragon wears nothing: the piece picture and the remove control
    // are both hidden and the old sprite is left unseen.
    if (engine::Image* img = ImageOn(worn); img && !giap.empty()) img->sprite = Inventory::LoadSprite(giap);
    if (worn) worn->SetActive(!giap.empty());
    if (SceneObject* off = screen->Part("giaodien2/imgthaogiap")) off->SetActive(!giap.empty());
            }));
}

namespace {

// The dragon kind and piece of a wear or removal answer; nullopt (logged)
// when either is missing.
std::optional<std::pair<std::string, std::string>> DocMacThao(const RequestJson& ans, const char* method) {
  std::string id = ans["id"].AsString(), kind = ans["nameobject"].AsString(), giap = ans["giaprong"].AsString();
  // All three are needed: the id finds the bag dragon, the kind renames it and the piece corrects
  // the counts. Stopping here keeps a partial answer from changing just some of them.
  if (id.empty() || kind.empty() || giap.empty()) {
    debug::LogWarning(std::string("MenuGiapRong: \"") + method +
                      "\" answered without \"id\", \"nameobject\" or \"giaprong\"; ignored");
    return std::nullopt;
  }
  // Reading also updates the bag dragon, before the caller looks at the screen, so the kind is
  // right even if the screen has closed. In the returned pair, first is the kind and second the
  // piece.
  DoiRongTrongTui(id, kind);
  return std::make_pair(std::move(kind), std::move(giap));
}

}  // namespace

void MenuGiapRong::SauMacThao(const std::string& kind, const std::string& giap, bool mac) {
  // A piece is either in the lists or on the dragon: wearing takes one row from each list,
  // removing puts one back at the end.
  if (mac) {
    RemoveRowGiap(giap, 1);
  } else {
    AddRowGiap(giap);
  }
  SceneObject* worn = ChildAt(Part("giaodien2/khunggiap"), 0);
  if (engine::Image* img = ImageOn(worn); img && mac) img->sprite = Inventory::LoadSprite(giap);
  if (worn) worn->SetActive(mac);
  // The choice may have been cleared while the effect ran; the lists are then still corrected and
  // the dragon's picture and model are left alone.
  if (SceneObject* chosen = RongChon.Get()) {
    // Keeps the rule that the picture is named by the current kind, which ChonRong draws from if
    // the same row is pressed again.
    chosen->SetName(kind);
    DrawModel(ChildAt(Part("giaodien2/khungrong"), 0), kind);
    if (engine::Image* img = ImageOn(chosen)) img->sprite = Inventory::LoadSpriteRong(kind + "2", -1);
  }
  if (SceneObject* off = Part("giaodien2/imgthaogiap")) off->SetActive(mac);
}

void MenuGiapRong::ChonGiap() {
  SceneObject* chosen = RongChon.Get();
  if (!chosen) {
    careui::Notice(kChuaChonRong);
    return;
  }
  SceneObject* pressed = careui::Pressed();
  SceneObject* row = pressed ? pressed->parent() : nullptr;
  // The dragon id is the name of the chosen picture's parent, so a picture without a row cannot be
  // sent.
  if (!row || !chosen->parent()) {
    debug::LogWarning("MenuGiapRong: the pressed armour has no row");
    return;
  }
  RequestJson data;
  data["idrong"] = chosen->parent()->name();
  data["giap"] = row->name();
  net::Send("MenuGiapRong", "GiapRong", "MacGiap", data,
            WhenOk([](MenuGiapRong* screen, const RequestJson& ans) {
    auto read = DocMacThao(ans, "MacGiap");
    if (!read) return;
    // The count drops as the answer arrives, outside the screen test; the matching row goes after
    // the effect, in SauMacThao.
    if (Inventory* bag = Inventory::ins.Get()) bag->AddItem(read->second, -1);
    if (screen) {
      screen->SauHieuUng([read = *read](MenuGiapRong& s) { s.SauMacThao(read.first, read.second, true); });
    }
            }));
}

void MenuGiapRong::ThaoGiap() {
  SceneObject* chosen = RongChon.Get();
  if (!chosen || !chosen->parent()) return;
  RequestJson data;
  // The request names just the dragon; which piece came off is taken from the answer and goes back
  // into the bag with +1.
  data["idrong"] = chosen->parent()->name();
  net::Send("MenuGiapRong", "GiapRong", "ThaoGiap", data,
            WhenOk([](MenuGiapRong* screen, const RequestJson& ans) {
    auto read = DocMacThao(ans, "ThaoGiap");
    if (!read) return;
    if (Inventory* bag = Inventory::ins.Get()) bag->AddItem(read->second, 1);
    if (screen) {
      screen->SauHieuUng([read = *read](MenuGiapRong& s) { s.SauMacThao(read.first, read.second, false); });
    }
            }));
}

// Clears the selection on the screen alone: no request is sent, and neither the bag nor the
// dragon's armour changes.
void MenuGiapRong::CatRong() {
  ClearRongCHon();
  if (SceneObject* worn = ChildAt(Part("giaodien2/khunggiap"), 0)) worn->SetActive(false);
  RongChon = nullptr;
}

void MenuGiapRong::ClearRongCHon() {
  SceneObject* holder = ChildAt(Part("giaodien2/khungrong"), 0);
  // Destroys the models inside the holder and keeps the holder, since DrawModel needs it for the
  // next dragon.
  for (int i = 0; holder && i < holder->ChildCount(); ++i) engine::Destroy(holder->Child(i));
}

void MenuGiapRong::XemCs() {
  SceneObject* pressed = careui::Pressed();
  SceneObject* row = pressed ? pressed->parent() : nullptr;
  if (!row) return;
  if (CrGame* g = CrGame::ins.Get()) g->ChiSoRong(row->name());
}

void MenuGiapRong::XemInfoGiap(bool enab) {
  if (!enab) {
    // The notice is closed by the length of its text, which the answer below stored; before any
    // answer it is 0.
    if (CrGame* g = CrGame::ins.Get()) g->OffThongBaoNhanh(length);
    return;
  }
  SceneObject* pressed = careui::Pressed();
  SceneObject* row = pressed ? pressed->parent() : nullptr;
  if (!row) {
    debug::LogWarning("MenuGiapRong: no armour row for the item information");
    return;
  }
  RequestJson data;
  data["nameitem"] = row->name();
  // Sent without WhenOk, so no status is tested and the text is shown as it comes, even when the
  // screen has gone.
  net::Send(
      "MenuGiapRong", "Main", "XemShop", data,
      [self = engine::Ref<MenuGiapRong>(this)](const RequestJson& ans) {
        const std::string text = ans["thongtin"].AsString();
        if (MenuGiapRong* screen = self.Get()) {
          // Counts characters and not bytes: "rồng" counts as 4 although it takes 6 bytes in
          // UTF-8.
          screen->length = static_cast<std::int16_t>(engine::text::Utf8Length(text));
        }
        careui::Notice(text);
      },
      net::Gate::Force);
}

}  // namespace game
