/*
 * Runs a purchase from the tapped good to the delivered goods. A tap stores the good's name and
 * asks for its price, and ShowPrice fills the buy panel from the answer. The quantity handlers
 * then keep soluong, the input field and the shown total in step until ClickMua sends name and
 * quantity. Nothing is handed out at that point: MuaVatPhamThanhCong adds the goods and closes the
 * panel when the confirmation push arrives. Answers come later than the requests, so their
 * callbacks hold a Ref and test it before touching the shop.
 */
#include "game/social/Shop.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/text/Strings.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/battle/VienChinh.h"
#include "game/net/EventJson.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/net/RequestJson.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/Confirm.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"
#include "game/social/Admobb.h"
#include "game/social/Friend.h"
#include "game/social/StatePushes.h"

namespace game {
namespace {

// The largest unit price whose total for kMaxSoLuong still fits 64 bits.
constexpr std::int64_t kMaxGia = std::numeric_limits<std::int64_t>::max() / Shop::kMaxSoLuong;

// The text is dropped silently when there is no shell to show it.
void Notice(const std::string& text) {
  if (CrGame* g = CrGame::ins.Get()) g->OnThongBaoNhanh(text, 2, true);
}

// A price text: a whole number within kMaxGia either way, else nullopt.
std::optional<std::int64_t> Price(std::string_view s) {
  // The end check refuses trailing characters: for "12k" from_chars reads 12 and stops at the k,
  // so the result is nullopt. Empty text, a leading space and a leading plus sign fail as well.
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v > kMaxGia || v < -kMaxGia) return std::nullopt;
  return v;
}

// The sprite has to be set before SetNativeSize, because the native size is that of the current
// sprite.
void SetSprite(engine::Image* img, const std::string& name) {
  if (!img) return;
  img->sprite = Inventory::LoadSprite(name);
  img->SetNativeSize();
}

void SetShown(engine::Component* c, bool shown) {
  if (c) c->sceneObject()->SetActive(shown);
}

// Gives the object selected in the event system, or null when there is no event system or no
// selection; callers must test it.
engine::SceneObject* Pressed() {
  engine::EventSystem* events = engine::EventSystem::current();
  return events ? events->currentSelectedGameObject() : nullptr;
}

}  // namespace

// The strings are the names by which fields and methods are reached from outside the class, so
// renaming a member does not require changing its string, while changing the string breaks
// whatever refers to it.
void Shop::Reflect(engine::Reflector<Shop>& r) {
  r.Field("MenuMua", &Shop::MenuMua)
      .Field("txtSoLuong", &Shop::txtSoLuong)
      .Field("txtGia", &Shop::txtGia)
      .Field("txtGia2", &Shop::txtGia2)
      .Field("TxtNameVatPham", &Shop::TxtNameVatPham)
      .Field("imgVatPham", &Shop::imgVatPham)
      .Field("imgTien", &Shop::imgTien)
      .Field("ImgTien2", &Shop::ImgTien2)
      .Field("AllShop", &Shop::AllShop)
      .Method("ClickVatPham", &Shop::ClickVatPham)
      .Method("LoadInfoitem", &Shop::LoadInfoitem)
      .Method("TangSoLuong", &Shop::TangSoLuong)
      .Method("EndEditInput", &Shop::EndEditInput)
      .Method("ClickMua", &Shop::ClickMua)
      .Method("XemQuangCaoShop", &Shop::XemQuangCaoShop)
      .Method("LoadShop", &Shop::LoadShop);
}

// Once moved, MenuMua is no longer a child of the shop and would outlive it, which is why
// OnDestroy removes it explicitly. Without an object tagged "trencung" the panel stays where it
// is.
void Shop::Awake() {
  if (engine::SceneObject* top = engine::SceneObject::FindWithTag("trencung"); top && MenuMua) {
    MenuMua->SetParent(top, false);
    MenuMua->SetAsFirstSibling();
  }
  if (CrGame* game = CrGame::ins.Get()) admob = game->sceneObject()->GetComponent<Admobb>();
}

void Shop::OnDestroy() {
  if (MenuMua) engine::Destroy(MenuMua.Get());
}

void Shop::OnEnable() {
  // Page 4 exists only when AllShop holds at least five entries, and its reference may still be
  // empty.
  if (static_cast<int>(AllShop.size()) > kTrangAvatar && AllShop[kTrangAvatar]) {
    engine::SceneObject* page = AllShop[kTrangAvatar].Get();
    for (int i = 0; i < page->ChildCount(); ++i) {
      engine::SceneObject* entry = page->Child(i);
      // The picture is the entry's child 0, so an entry without children has nothing to load.
      if (entry->ChildCount() == 0) continue;
      engine::SceneObject* picture = entry->Child(0);
      if (Friend* fr = Friend::ins.Get()) fr->LoadImage("avt", entry->name(), picture->GetComponent<engine::Image>());
      // The star separates a fixed prefix from the file name: entry "abc" gives "avatar*abc", and
      // ShowPrice cuts after the star to get "abc" back. The name is built from the entry, which
      // is not renamed, so enabling the shop again gives the same result.
      picture->SetName("avatar*" + entry->name());
    }
  }
  // During a battle child 0 is left as it is; outside a battle each enabling shows it again.
  const bool battle = VienChinh::vienchinh && VienChinh::vienchinh->dangdau;
  if (!battle && sceneObject()->ChildCount() > 0) sceneObject()->Child(0)->SetActive(true);
}

void Shop::ClickVatPham() {
  AudioManager::SoundClick();
  if (engine::SceneObject* entry = Pressed()) LoadInfoitem(entry->name());
}

// The name is stored before the request goes out because ShowPrice takes the picture and ClickMua
// the purchase from nameVatPham, not from the answer.
void Shop::LoadInfoitem(const std::string& nameVatpham) {
  nameVatPham = nameVatpham;
  RequestJson j = net::Request("Main", "XemShop");
  j["data"]["nameitem"] = nameVatpham;
  net::Send("Shop", j,
      [self = engine::Ref<Shop>(this)](const RequestJson& answer) {
        if (Shop* shop = self.Get()) shop->ShowPrice(answer);
      });
}

// Accepts two shapes of answer. With a non-empty "gia" there is one price, and "tienmua" is a text
// naming the currency sprite. Otherwise "tienmua" must be an array of at least two entries, each
// with its own "gia" and "name". Prices are parsed before any widget changes, so a refused answer
// leaves the panel and the quantity untouched.
void Shop::ShowPrice(const RequestJson& answer) {
  const std::string one = answer["gia"].AsString();
  const RequestJson prices = answer["tienmua"];
  std::optional<std::int64_t> first;
  std::optional<std::int64_t> second;
  if (!one.empty()) {
    first = Price(one);
  } else if (prices.IsArray() && prices.Count() >= 2) {
    first = Price(prices[0]["gia"].AsString());
    second = Price(prices[1]["gia"].AsString());
  }
  // The two-price form needs both numbers. The warning is only for a price that was present but
  // unreadable, such as "gia" of "abc"; an answer without any price is an ordinary refusal and
  // just shows its message.
  if (!first || (one.empty() && !second)) {
    if (!one.empty() || (prices.IsArray() && prices.Count() >= 2))
      debug::LogWarning("Shop: a price of " + nameVatPham + " is not a whole number; no buy panel");
    const std::string message = answer["message"].AsString();
    if (!message.empty()) Notice(message);
    return;
  }

  // Starts again from one piece, so the quantity chosen for the previous good does not carry over.
  soluong = 1;
  if (txtSoLuong) txtSoLuong->SetText("1");
  if (TxtNameVatPham) TxtNameVatPham->text = answer["name"].AsString();
  if (!second) {
    SetSprite(imgVatPham.Get(), nameVatPham);
    gia = *first;
    if (txtGia) txtGia->text = one;
    SetSprite(imgTien.Get(), prices.AsString());
    SetShown(txtGia2.Get(), false);
    SetShown(ImgTien2.Get(), false);
  } else {
    // "avatar*abc" gives the file "abc"; a name without a star is used whole.
    const std::size_t star = nameVatPham.find('*');
    const std::string file = star == std::string::npos ? nameVatPham : nameVatPham.substr(star + 1);
    if (Friend* fr = Friend::ins.Get()) fr->LoadImage("avt", file, imgVatPham);
    if (txtGia) txtGia->text = prices[0]["gia"].AsString();
    SetSprite(imgTien.Get(), prices[0]["name"].AsString());
    if (txtGia2) txtGia2->text = prices[1]["gia"].AsString();
    SetSprite(ImgTien2.Get(), prices[1]["name"].AsString());
    SetShown(txtGia2.Get(), true);
    SetShown(ImgTien2.Get(), true);
    gia = *second;
  }
  if (!MenuMua) return;
  // The description: the panel's child 0, its child 0, its child 2.
  engine::SceneObject* panel = MenuMua.Get();
  // Each level's child count is tested before the next step down, so a panel laid out differently
  // merely goes without its description.
  if (panel->ChildCount() > 0 && panel->Child(0)->ChildCount() > 0 && panel->Child(0)->Child(0)->ChildCount() > 2) {
    if (auto* about = panel->Child(0)->Child(0)->Child(2)->GetComponent<engine::Text>())
      about->text = answer["thongtin"].AsString();
  }
  // Shown last, so the panel appears already filled with the new good.
  panel->SetActive(true);
}

// The product is computed in 64 bits because gia is 64 bits wide. It fits as long as gia came
// through Price and soluong is at most kMaxSoLuong. With gia 250 and soluong 3 the text is "750".
void Shop::ShowTotal() {
  if (txtGia) txtGia->text = std::to_string(gia * soluong);
}

void Shop::TangSoLuong(int add) {
  // A visible ImgTien2 is what marks a good with two prices, so the icon's active state, set in
  // ShowPrice, controls behaviour here and not just looks.
  if (ImgTien2 && ImgTien2->sceneObject()->activeSelf()) return;
  // Capped as a typed quantity is, so that the 64-bit total never overflows.
  if (add > 0 || soluong > 1) soluong = std::min(soluong + add, kMaxSoLuong);
  ShowTotal();
  if (txtSoLuong) txtSoLuong->SetText(std::to_string(soluong));
}

void Shop::EndEditInput() {
  if (!txtSoLuong || txtSoLuong->text().empty()) return;
  const std::string& typed = txtSoLuong->text();
  long long n = 0;
  auto [end, ec] = std::from_chars(typed.data(), typed.data() + typed.size(), n);
  // On overflow from_chars leaves n unchanged, so the sign alone decides which end of the range is
  // meant: a huge number becomes 9999 and a hugely negative one becomes 1.
  if (ec == std::errc::result_out_of_range) {
    n = typed.front() == '-' ? 1 : kMaxSoLuong;
  } else if (ec != std::errc() || end != typed.data() + typed.size()) {
    debug::Log("Shop: the quantity typed is not a whole number");
    // Text such as "12a" falls back to the last valid quantity, which is then written back over
    // what was typed.
    n = soluong;
  }
  // The clamp works on the long long before narrowing, so 3000000000 becomes 9999 instead of
  // wrapping in the int. A typed 0 becomes 1.
  soluong = static_cast<int>(n < 1 ? 1 : n > kMaxSoLuong ? kMaxSoLuong : n);
  txtSoLuong->SetText(std::to_string(soluong));
  ShowTotal();
}

void Shop::ClickMua() {
  AudioManager::SoundClick();
  // EndEditInput leaves an empty field alone, so the field can still be empty here. It then counts
  // as 1, and field and soluong are set together so that the player sees the amount being sent.
  if (txtSoLuong && txtSoLuong->text().empty()) {
    txtSoLuong->SetText("1");
    soluong = 1;
  }
  // No answer is awaited here and the panel stays open; closing it is left to MuaVatPhamThanhCong.
  net::Emit("Shop", "MuaVatPham", nameVatPham + "+" + std::to_string(soluong) + "+");
}

void Shop::XemQuangCaoShop() {
  engine::SceneObject* button = Pressed();
  engine::SceneObject* entry = button ? button->parent() : nullptr;
  if (!entry) return;
  const std::string name = entry->name();
  // Stored on the advertisement component before the server is asked, so the name is already there
  // when the video is shown.
  if (admob) admob->namequaxem = name;
  RequestJson j = net::Request("Main", "CheckXemQc");
  j["data"]["namequaxem"] = name;
  net::Send("Shop", j,
      [self = engine::Ref<Shop>(this)](const RequestJson& answer) {
        Shop* shop = self.Get();
        if (!shop) return;
        // "0" is the go-ahead here; any other status shows the server's message and ends the
        // attempt.
        if (answer["status"].AsString() != "0") return Notice(answer["message"].AsString());
        Admobb* ads = shop->admob.Get();
        if (!ads) {
          debug::LogWarning("Shop: no advertisement component on the shell's object");
          return;
        }
        // The video is requested before the question appears, which gives it time to load while
        // the player decides.
        ads->RequestRewardedVideo();
        shell::Confirm(
            "Shop", "Bạn có muốn xem quảng cáo để nhận gói quà này?",
            [a = engine::Ref<Admobb>(ads)] {
              if (Admobb* ad = a.Get()) ad->ShowRewardedVideo();
            },
            shell::BelowWaitOverlay(true));
      });
}

void MuaVatPhamThanhCong(const PushEvent& e) {
  const std::vector<std::string> parts = engine::text::Split(e.data.Text(), '+');
  int count = 0;
  if (parts.size() >= 3) {
    const std::string& n = parts[1];
    auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), count);
    // from_chars would leave 12 in count for "12x", so a partial read is reset to 0, the value
    // refused below. A count of 0 sent by the server is refused by the same test.
    if (ec != std::errc() || end != n.data() + n.size()) count = 0;
  }
  if (parts.size() < 3 || parts[0].empty() || count == 0) {
    debug::LogWarning("Shop: a purchase confirmation that does not read (" + e.data.Where() + ")");
    return;
  }
  const std::string& name = parts[0];
  const std::string& kind = parts[2];
  // The shop may not be there any more when the push arrives. The pointer is then null and only
  // the visual steps are skipped; the goods are still added to the bag.
  engine::SceneObject* menu = AllMenu::ins ? AllMenu::ins->Cached("MenuShop") : nullptr;
  Shop* shop = menu ? menu->GetComponent<Shop>() : nullptr;
  if (kind != "avt" && shop && shop->imgVatPham) {
    engine::SceneObject* picture = shop->imgVatPham->sceneObject();
    engine::SceneObject* copy = engine::Instantiate(picture, picture->position(), CrGame::ins ? CrGame::ins->trencung.Get() : nullptr);
    const engine::Vec3 scale = picture->localScale();
    // Halves width and height relative to the picture's own scale, so 1 becomes 0.5; z is kept.
    copy->SetLocalScale({scale.x / 2, scale.y / 2, scale.z});
    auto* flight = copy->AddComponent<QuaBay>();
    if (name == "funcItem") flight->vitribay = engine::SceneObject::FindWithTag("hopqua");
  }
  if (name != "funcItem") {
    if (Inventory* bag = Inventory::ins.Get()) bag->AddItem(name, count);
  }
  if (shop && shop->MenuMua) shop->MenuMua->SetActive(false);
  // The rest is for a purchase made during a battle. The bag was updated above, so the crystal
  // count read below already includes the goods just bought.
  if (!VienChinh::vienchinh || !VienChinh::vienchinh->dangdau) return;
  if (AllMenu::ins) AllMenu::ins->CloseMenu("MenuShop");
  if (GiaoDienPVPBase* hud = VienChinh::vienchinh->GiaoDienDangMo(); hud && hud->txtHuyenTinh) {
    hud->txtHuyenTinh->text = std::to_string(Inventory::ins ? Inventory::ins->GetItem("HuyenTinh") : 0);
  }
  if (menu && menu->ChildCount() > 0) menu->Child(0)->SetActive(true);
}

}  // namespace game
