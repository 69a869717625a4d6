/*
 * Runs a tabbed shop in which server answers supply the goods, prices, currency counts and
 * purchase results. OpenMenuQuan3ConSoc requests the stock and creates the menu on success, then
 * Load builds the rows and lets OpenTab show one list. Selecting and buying are chained requests:
 * ChonItem stores nameItemChon, MuaItem needs it, and Bought writes the result back into the row
 * and the counts. The name given to a row's picture object is the key that links these steps.
 * Apart from this, a routine started in Awake shows and hides the speech bubble.
 */
#include "game/events/y2024/Quan3ConSoc.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/EventManager.h"
#include "game/events/y2024/MenuRaKhoi.h"
#include "game/net/GamIns.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"
#include "game/shell/Running.h"

namespace game {

using engine::SceneObject;

namespace {

using events::ImageOf;
using events::Pressed;

constexpr const char* kMenu = "Quan3ConSoc";
constexpr float kRowPictureSide = 155;
constexpr float kDragonScale = 0.7f;
constexpr float kChatStart = 0.5f;
constexpr float kBubbleGrow = 0.35f;

// The content of a goods list: its child 0's child 0.
SceneObject* Content(SceneObject* list) { return events::ChildAt(events::ChildAt(list, 0), 0); }

}  // namespace

// These strings are the names under which the fields and button handlers can be reached from
// outside the class. What Awake looks up itself and what Load fills at run time is left out.
void Quan3ConSoc::Reflect(engine::Reflector<Quan3ConSoc>& r) {
  r.Field("txt", &Quan3ConSoc::txt)
      .Field("allBtn", &Quan3ConSoc::allBtn)
      .Field("allListItem", &Quan3ConSoc::allListItem)
      .Field("spriteChuaChon", &Quan3ConSoc::spriteChuaChon)
      .Field("spriteDangChon", &Quan3ConSoc::spriteDangChon)
      .Field("khung", &Quan3ConSoc::khung)
      .Method("OpenTabb", &Quan3ConSoc::OpenTabb)
      .Method("ChonItem", &Quan3ConSoc::ChonItem)
      .Method("MuaItem", &Quan3ConSoc::MuaItem)
      .Method("ExitMenu", &Quan3ConSoc::ExitMenu);
}

engine::SpritePtr Quan3ConSoc::GetSprite(std::string_view name) {
  // The event folder is tried first, so a picture that is absent there still yields the default
  // sprite instead of null.
  if (auto sprite = engine::Sprites::TryLoad("GameData/" + MenuRaKhoi::nameEvent + "/" + std::string(name)))
    return sprite;
  return engine::Sprites::Load("GameData/Sprite/Default");
}

void Quan3ConSoc::Awake() {
  quan3ConSoc = events::ChildAt(sceneObject(), 0);
  hopqua = SceneObject::FindWithTag("hopqua");
  if (SceneObject* info = quan3ConSoc ? quan3ConSoc->FindChild("txtInfoItem") : nullptr)
    txtInfoItem = info->GetComponent<engine::Text>();
  StartRoutine(delaychat());
}

// The menu is created inside the answer's handler, so a refused request leaves no empty shop on
// screen. Only the tab number is captured, because no shop instance need exist while the request
// is under way.
void Quan3ConSoc::OpenMenuQuan3ConSoc(std::uint8_t tab) {
  AudioManager::PlaySound("soundClick");
  net::Send("Quan3ConSoc", MenuRaKhoi::nameEvent, "OpenMenu3ConSoc", [tab](const RequestJson& answer) {
    if (!EventStatusOk(answer)) return;
    AllMenu* menus = AllMenu::ins.Get();
    CrGame* shell = shell::Game();
    SceneObject* menu = menus != nullptr ? menus->GetCreateMenu(kMenu, shell ? shell->trencung.Get() : nullptr, true, 1)
                                         : nullptr;
    Quan3ConSoc* shop = menu != nullptr ? menu->GetComponent<Quan3ConSoc>() : nullptr;
    if (shop == nullptr) {
      debug::LogWarning("Quan3ConSoc: no shop menu \"Quan3ConSoc\"");
      return;
    }
    shop->Load(answer, tab);
  });
}

void Quan3ConSoc::Load(const RequestJson& answer, int tab) {
  const int tabs = allListItem ? allListItem->ChildCount() : 0;
  itemYeuCau.clear();
  SoitemYeuCau.clear();
  const std::vector<RequestJson> names = answer["ItemYeuCau"].Children();
  const std::vector<RequestJson> counts = answer["soItemYeuCau"].Children();
  // Both vectors get exactly one entry per tab, padded with empty text when the answer is short.
  // The row loop below indexes itemYeuCau by tab without a check and relies on this.
  for (int a = 0; a < tabs; ++a) {
    const auto i = static_cast<std::size_t>(a);
    itemYeuCau.push_back(i < names.size() ? names[i].AsString() : "");
    SoitemYeuCau.push_back(i < counts.size() ? counts[i].AsString() : "");
  }
  // Must follow the filling of the two vectors, since OpenTab reads the currency picture and count
  // from them.
  OpenTab(tab);

  const std::vector<RequestJson> goods = answer["allItemQuan3ConSoc"].Children();
  if (static_cast<int>(goods.size()) != tabs) {
    debug::LogWarning("Quan3ConSoc: the answer has goods for " + std::to_string(goods.size()) + " tabs, the shop " +
                      std::to_string(tabs));
  }
  // The smaller of the two sizes bounds the loop: with 3 tabs and goods for 2, tabs 0 and 1 are
  // rebuilt and tab 2 is left as it was.
  for (int a = 0; a < tabs && a < static_cast<int>(goods.size()); ++a) {
    SceneObject* content = Content(allListItem->Child(a));
    SceneObject* row = events::ChildAt(content, 0);
    if (row == nullptr) continue;
    // Rows of an earlier opening of a shop still open go first; the
    // selection frame leaves them before.
    if (khung && khung->parent() != nullptr && khung->parent()->parent() == content) {
      khung->SetParent(quan3ConSoc.Get(), true);
      khung->SetActive(false);
    }
    // Starts at 1 because child 0 is the row template, which the copies below are made from and
    // which must survive a reload.
    for (int c = 1; c < content->ChildCount(); ++c) engine::Destroy(content->Child(c));
    for (const RequestJson& good : goods[static_cast<std::size_t>(a)].Children()) {
      SceneObject* copy = engine::Instantiate(row, content, false);
      SceneObject* picture = events::ChildAt(copy, 0);
      if (engine::Image* currency = ImageOf(events::ChildAt(copy, 2)))
        currency->sprite = GetSprite(itemYeuCau[static_cast<std::size_t>(a)]);
      const std::string kind = good["loaiitem"].AsString();
      const std::string name = good["nameitem"].AsString();
      engine::Image* image = ImageOf(picture);
      if (image != nullptr) {
        // The kind picks the picture's source. For "itemrong" a "2" is appended to the name, so a
        // good "abc" loads "abc2", drawn at 0.7 scale. A kind outside these three keeps the
        // template's sprite.
        if (kind == "item") {
          image->sprite = Inventory::LoadSprite(name);
        } else if (kind == "itemrong") {
          image->sprite = Inventory::LoadSpriteRong(name + "2");
          picture->SetLocalScale({kDragonScale, kDragonScale, kDragonScale});
        } else if (kind == "itemevent") {
          image->sprite = engine::Sprites::TryLoad("GameData/" + MenuRaKhoi::nameEvent + "/" + name);
        }
      }
      // This name is the good's identity from here on: ChonItem sends it to the server and Bought
      // searches the rows for it, so renaming the object breaks both.
      if (picture != nullptr) picture->SetName(name);
      if (image != nullptr) image->SetNativeSize();
      events::SetText(events::ChildAt(copy, 3), good["giaxuco"].AsString());
      copy->SetActive(true);
      GamIns::ResizeItem(image, kRowPictureSide);
    }
  }
}

void Quan3ConSoc::OpenTab(int v) {
  if (!allBtn || v < 0 || v >= allBtn->ChildCount()) {
    debug::LogWarning("Quan3ConSoc: no tab " + std::to_string(v));
    return;
  }
  // Resets the buttons and hides the lists first, then the lines after the loop mark tab v. This
  // way the previously open tab need not be known. The size checks let a sprite list shorter than
  // the buttons leave the remaining pictures unchanged.
  for (int i = 0; i < allBtn->ChildCount(); ++i) {
    if (engine::Image* image = ImageOf(allBtn->Child(i)); image && i < static_cast<int>(spriteChuaChon.size()))
      image->sprite = spriteChuaChon[static_cast<std::size_t>(i)];
    if (SceneObject* list = events::ChildAt(allListItem.Get(), i)) list->SetActive(false);
  }
  if (engine::Image* image = ImageOf(allBtn->Child(v)); image && v < static_cast<int>(spriteDangChon.size()))
    image->sprite = spriteDangChon[static_cast<std::size_t>(v)];
  if (SceneObject* list = events::ChildAt(allListItem.Get(), v)) list->SetActive(true);
  tabhientai = static_cast<std::uint8_t>(v);
  const auto t = static_cast<std::size_t>(v);
  if (SceneObject* panel = quan3ConSoc.Get()) {
    // The size checks cover a call made before Load has filled the currency data: the picture then
    // stays and the count is shown empty.
    if (engine::Image* currency = ImageOf(events::ChildAt(panel, 0)); currency && t < itemYeuCau.size()) {
      currency->sprite = GetSprite(itemYeuCau[t]);
      currency->SetNativeSize();
    }
    events::SetText(panel->FindChild("txtDongXuCo"), t < SoitemYeuCau.size() ? SoitemYeuCau[t] : "");
  }
  if (txtInfoItem) txtInfoItem->text.clear();
  // An empty name makes MuaItem return at once, so a good chosen on the tab just left cannot be
  // bought by mistake.
  nameItemChon.clear();
}

void Quan3ConSoc::OpenTabb() {
  SceneObject* pressed = Pressed();
  // The parent check matters because a sibling index means a tab only for direct children of
  // allBtn.
  if (pressed != nullptr && pressed->parent() == allBtn.Get()) OpenTab(pressed->GetSiblingIndex());
}

void Quan3ConSoc::ChonItem() {
  SceneObject* pressed = Pressed();
  if (pressed == nullptr) return;
  RequestJson data;
  data["nameitem"] = pressed->name();
  data["tabchon"] = std::to_string(tabhientai);
  // The picture is held through a Ref because the rows may be rebuilt before the answer arrives; a
  // picture that is gone then leaves the selection as it was.
  net::Send("Quan3ConSoc", this, MenuRaKhoi::nameEvent, "XemInfoItem", data,
            [picture = engine::Ref<SceneObject>(pressed)](Quan3ConSoc& shop, const RequestJson& answer) {
              if (!EventStatusOk(answer)) return;
              SceneObject* p = picture.Get();
              if (p == nullptr) return;
              shop.nameItemChon = p->name();
              if (SceneObject* frame = shop.khung.Get()) {
                frame->SetActive(true);
                // The picture's parent is the row, which puts the frame two levels below the
                // list's content. Load tests for exactly that depth when it rescues the frame.
                frame->SetParent(p->parent(), true);
                frame->SetPosition(p->position());
              }
              if (shop.txtInfoItem) shop.txtInfoItem->text = answer["txt"].AsString();
            });
}

void Quan3ConSoc::MuaItem() {
  if (nameItemChon.empty()) return;
  // Tab and name are copied once and carried through both requests. If the player selects on tab 1
  // and tab 2 is open by the time the dialog is confirmed, the purchase still sends "1" and the
  // original good.
  const int tab = tabhientai;
  const std::string name = nameItemChon;
  RequestJson data;
  data["nameitem"] = name;
  data["tabchon"] = std::to_string(tab);
  net::Send("Quan3ConSoc", this, MenuRaKhoi::nameEvent, "XemXacNhan", data,
            [tab, name](Quan3ConSoc& shop, const RequestJson& answer) {
              if (!EventStatusOk(answer)) return;
              EventManager::OpenThongBaoChon(answer["txt"].AsString(),
                                             [self = engine::Ref<Quan3ConSoc>(&shop), tab, name] {
                                               Quan3ConSoc* s = self.Get();
                                               if (s == nullptr) return;
                                               RequestJson buy;
                                               buy["nameitem"] = name;
                                               buy["tabchon"] = std::to_string(tab);
                                               net::Send("Quan3ConSoc", s, MenuRaKhoi::nameEvent, "MuaItem", buy,
                                                         [tab, name](Quan3ConSoc& q, const RequestJson& a) {
                                                           if (EventStatusOk(a)) q.Bought(a, tab, name);
                                                         });
                                             });
            });
}

void Quan3ConSoc::Bought(const RequestJson& answer, int tab, const std::string& name) {
  const std::string soitem = answer["soitem"].AsString();
  if (txtInfoItem) txtInfoItem->text = answer["txt"].AsString();
  // The count on show is the open tab's: a purchase made from another tab
  // only updates that tab's count.
  if (tab == tabhientai && quan3ConSoc) events::SetText(quan3ConSoc->FindChild("txtDongXuCo"), soitem);
  // Kept even when another tab is open, because OpenTab takes the count from here when the player
  // returns to this tab.
  if (static_cast<std::size_t>(tab) < SoitemYeuCau.size()) SoitemYeuCau[static_cast<std::size_t>(tab)] = soitem;
  SceneObject* content = Content(events::ChildAt(allListItem.Get(), tab));
  // Skips the template at 0 and stops at the first row whose picture bears the name. If the rows
  // no longer contain the good, there is no flight and no price change.
  for (int i = 1; content != nullptr && i < content->ChildCount(); ++i) {
    SceneObject* row = content->Child(i);
    SceneObject* picture = events::ChildAt(row, 0);
    if (picture == nullptr || picture->name() != name) continue;
    CrGame* shell = shell::Game();
    // A copy flies, so the row keeps its own picture and can be bought from again. It starts at
    // the picture's position but hangs under the shell's trencung, outside the row.
    SceneObject* copy = engine::Instantiate(picture, picture->position(), shell ? shell->trencung.Get() : nullptr);
    copy->AddComponent<QuaBay>()->vitribay = hopqua;
    events::SetText(events::ChildAt(row, 3), answer["gianew"].AsString());
    break;
  }
}

void Quan3ConSoc::ExitMenu() {
  if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu(kMenu);
}

SceneObject* Quan3ConSoc::Bubble() const { return txt ? txt->sceneObject()->parent() : nullptr; }

void Quan3ConSoc::Say() {
  // The upper bound is exclusive, giving indexes 0 to 3 for the four lines; a longer array needs a
  // larger bound here.
  const std::string& line = Quan3ConSocChat[static_cast<std::size_t>(engine::Random::Range(0, 4))];
  SceneObject* bubble = Bubble();
  if (line.empty() || bubble == nullptr) return;
  bubble->SetActive(true);
  engine::Tween::Scale(bubble, {0.7f, 0.7f, 1}, kBubbleGrow);
  txt->text = line;
}

engine::Routine Quan3ConSoc::delaychat() {
  co_await engine::Wait(kChatStart);
  Say();
  while (true) {
    // With exclusive bounds this wait is 5 or 6 s and the one below 3 or 4 s, which gives the 8 to
    // 10 s cycle.
    co_await engine::Wait(static_cast<float>(engine::Random::Range(5, 7)));
    if (SceneObject* bubble = Bubble()) {
      bubble->SetActive(false);
      // The tween in Say runs from the current scale to 0.7, so without this reset the bubble
      // would reappear at full size instead of growing.
      bubble->SetLocalScale({0, 0, 0});
    }
    co_await engine::Wait(static_cast<float>(engine::Random::Range(3, 5)));
    Say();
  }
}

}  // namespace game
