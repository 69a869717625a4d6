/*
 * Shows the news board, with each view filled from a server answer. Opening it picks the overlay,
 * account and server address, then requests the list; tab, category and page presses change Trang,
 * muc or sotrang and request it again. A request raises the wait overlay, and ApplyList or
 * ApplyArticle lowers it on each way out. The board's state changes when a button is pressed, but
 * the rows and page strip change only when the answer arrives. Callbacks hold a Ref to the board,
 * and its transfers carry its owner tag so that they can be cancelled together.
 */
#include "game/signin/ThongBaoGame.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/net/NetServices.h"
#include "engine/text/Number.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/net/PlainRequest.h"
#include "game/net/RequestJson.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/signin/LoginFacebook.h"
#include "game/signin/LoginFacebookUi.h"
#include "game/signin/NewsArticle.h"

namespace game {
namespace {

using signin::ChildAt;
using signin::Show;

constexpr int kRows = 4;
// A page count beyond this is taken as this many pages: one button each.
constexpr int kMaxPages = 100;

engine::Text* TextUnder(engine::SceneObject* o) {
  return o ? o->GetComponentInChildren<engine::Text>(true) : nullptr;
}

// Button handlers get no argument naming their button, so they ask the event system for the
// selected object. Null without an event system.
engine::SceneObject* Pressed() {
  engine::EventSystem* events = engine::EventSystem::current();
  return events ? events->currentSelectedGameObject() : nullptr;
}

// The counter gives each board its own tag, so destroying one does not cancel the transfers of
// another.
std::string NextOwner() {
  static std::uint64_t n = 0;
  return "news-board:" + std::to_string(++n);
}

}  // namespace

void ThongBaoGame::Reflect(engine::Reflector<ThongBaoGame>& r) {
  r.Field("Trang", &ThongBaoGame::Trang)
      .Field("muc", &ThongBaoGame::muc)
      .Field("sotrang", &ThongBaoGame::sotrang)
      .Field("spriteMuc", &ThongBaoGame::spriteMuc)
      .Method("LoadThongBao", &ThongBaoGame::LoadThongBao)
      .Method("XemBai", &ThongBaoGame::XemBai)
      .Method("SangTrang", &ThongBaoGame::SangTrang)
      .Method("Sangtrangnhanh", &ThongBaoGame::Sangtrangnhanh)
      .Method("LoadThongBaoMuc", &ThongBaoGame::LoadThongBaoMuc)
      .Method("LoadThongBaotrang", &ThongBaoGame::LoadThongBaotrang)
      .Method("Quaylai", &ThongBaoGame::Quaylai)
      .Method("Close", &ThongBaoGame::Close);
}

// ---- opening -------------------------------------------------------------------

void ThongBaoGame::OnEnable() {
  // Made once and kept when the board is enabled again, so transfers from an earlier showing still
  // carry the tag that OnDestroy cancels.
  if (owner_.empty()) owner_ = NextOwner();
  LoginFacebook* fb = nullptr;
  if (engine::SceneObject* o = engine::SceneObject::FindActive("facebookManager")) {
    fb = o->GetComponent<LoginFacebook>();
  }
  if (!fb) fb = LoginFacebook::ins.Get();
  login_ = fb;
  // Cleared first because the board may be enabled again where the camera has no CrGame. Whether
  // crgame is set then decides the overlay, the notices and how Close works.
  crgame = nullptr;
  if (engine::SceneObject* camera = engine::SceneObject::FindWithTag("MainCamera")) {
    crgame = camera->GetComponent<CrGame>();
  }
  if (crgame) {
    panelLoadDao = crgame->panelLoadDao;
  } else if (fb) {
    panelLoadDao = fb->panelloaddao;
  }
  if (!fb) {
    debug::LogError("ThongBaoGame: no sign-in holder; the board stays empty");
    return;
  }
  id = fb->id;
  // Must be set before LoadThongBao, which builds its address from ServerName and id.
  ServerName = LoginFacebook::http + "://" + fb->ServerChinh + "/";
  LoadThongBao();
}

void ThongBaoGame::OnDestroy() {
  if (engine::IHttpClient* http = engine::NetServices::Http()) http->CancelOwner(owner_);
}

// The part of the path shared by both requests; the caller appends the page number or the article
// id.
std::string ThongBaoGame::Segments() const {
  return PlainRequest::Pairs({{"taikhoan", id}, {"trang", Trang}, {"muc", muc}});
}

// ---- the list ------------------------------------------------------------------

void ThongBaoGame::LoadThongBao() {
  ShowOverlay(true);
  PlainRequest::Get(
      ServerName + "GetDataThongBao" + Segments() +
          PlainRequest::Pairs({{"sotrang", std::to_string(sotrang)}}),
      [self = engine::Ref<ThongBaoGame>(this)](const PlainAnswer& a) {
        if (ThongBaoGame* b = self.Get()) b->ApplyList(a);
      },
      owner_);
}

// Rows and pages are touched only after the answer has proved good, so a failed load leaves the
// board as it was.
void ThongBaoGame::ApplyList(const PlainAnswer& answer) {
  if (!answer.ok) {
    ShowOverlay(false);
    return;
  }
  auto parsed = RequestJson::Parse(answer.text);
  if (!parsed || (*parsed)["status"].AsString() != "ok") {
    OnThongBaoNhanh("Lỗi", 1);
    ShowOverlay(false);
    return;
  }
  const RequestJson& ans = *parsed;
  // Returns from an article to the list view, since a tab or category can be pressed while an
  // article is open.
  Quaylai();
  engine::SceneObject* list = BoardChild(8);
  // Hides the rows first, so a short page shows no leftovers: with 2 articles, rows 0 and 1 are
  // shown again and rows 2 and 3 stay hidden.
  for (int i = 0; i < kRows; ++i) Show(ChildAt(list, i), false);
  const RequestJson data = ans["data"];
  for (int i = 0; i < kRows && i < data.Count(); ++i) {
    engine::SceneObject* row = ChildAt(list, i);
    if (!row) break;
    const RequestJson article = data[i];
    signin::SetText(signin::TextOn(ChildAt(row, 1)), article["time"].AsString());
    signin::SetText(signin::TextOn(ChildAt(row, 4)), article["tieude"].AsString());
    // XemBai reads the article id back from this name, so renaming a row breaks opening its
    // article.
    row->SetName(article["id"].AsString());
    const std::string kind = article["muc"].AsString();
    // Unknown categories keep these defaults, the "other" icon and label.
    int icon = 1;
    const char* label = "Khác";
    if (kind == "SuKien") {
      icon = 2;
      label = "Sự kiện";
    } else if (kind == "BaoTri") {
      icon = 0;
      label = "Bảo trì";
    }
    if (engine::SceneObject* o = ChildAt(row, 2)) {
      if (auto* img = o->GetComponent<engine::Image>()) img->sprite = Picture(icon);
    }
    signin::SetText(signin::TextOn(ChildAt(row, 3)), label);
    row->SetActive(true);
  }
  int pages = ans["trang"].AsInt();
  if (pages > kMaxPages) {
    debug::LogWarning("ThongBaoGame: " + std::to_string(pages) + " pages; showing the first " +
                      std::to_string(kMaxPages));
    pages = kMaxPages;
  }
  RebuildPages(pages);
  ShowOverlay(false);
}

// Keeps the first button as the pattern and the last child as a fixed end, and replaces the copies
// between them. With pages at 0 or 1 just the first button remains.
void ThongBaoGame::RebuildPages(int pages) {
  engine::SceneObject* strip = BoardChild(10);
  if (!strip || strip->ChildCount() < 2) return;
  engine::SceneObject* first = strip->Child(0);
  for (int i = 1; i < strip->ChildCount() - 1; ++i) engine::Destroy(strip->Child(i));
  auto number = [](engine::SceneObject* button, int page) {
    signin::SetText(signin::TextOn(ChildAt(ChildAt(button, 0), 0)), engine::text::ToString(page));
  };
  auto mark = [this](engine::SceneObject* button, int page) {
    if (engine::SceneObject* pic = ChildAt(button, 0)) {
      // Compares with the board's current page, so sotrang has to be updated before the list is
      // requested.
      if (auto* img = pic->GetComponent<engine::Image>())
        img->sprite = Picture(page == sotrang ? 7 : 8);
    }
  };
  number(first, 1);
  mark(first, 1);
  for (int page = 2; page <= pages; ++page) {
    engine::SceneObject* copy = engine::Instantiate(first, strip);
    // The count already includes the new copy, so count - 2 is the place just before the fixed
    // last child. With first, last and one copy the count is 3 and the copy goes to index 1; later
    // pages follow in order.
    copy->SetSiblingIndex(strip->ChildCount() - 2);
    number(copy, page);
    mark(copy, page);
  }
}

// ---- an article ----------------------------------------------------------------

void ThongBaoGame::XemBai() {
  engine::SceneObject* button = Pressed();
  pressed_ = button;
  // The button is a child of its row, and the row carries the article id as its name.
  engine::SceneObject* row = button ? button->parent() : nullptr;
  if (!row) {
    debug::LogWarning("ThongBaoGame.XemBai: no pressed article row");
    return;
  }
  ShowOverlay(true);
  PlainRequest::Get(
      ServerName + "Xembai" + Segments() + PlainRequest::Pairs({{"id", row->name()}}),
      [self = engine::Ref<ThongBaoGame>(this)](const PlainAnswer& a) {
        if (ThongBaoGame* b = self.Get()) b->ApplyArticle(a);
      },
      owner_);
}

void ThongBaoGame::ApplyArticle(const PlainAnswer& answer) {
  if (!answer.ok) {
    ShowOverlay(false);
    return;
  }
  auto parsed = RequestJson::Parse(answer.text);
  if (!parsed) {
    OnThongBaoNhanh("Lỗi", 1);
    ShowOverlay(false);
    return;
  }
  const std::string status = (*parsed)["status"].AsString();
  if (status != "ok") {
    // The server's status text doubles as the error message shown to the player.
    OnThongBaoNhanh(status, 1);
    ShowOverlay(false);
    return;
  }
  // Swaps the list, category buttons and page strip for the article view; Quaylai undoes exactly
  // this.
  for (int i = 4; i <= 8; ++i) Show(BoardChild(i), false);
  Show(BoardChild(10), false);
  Show(BoardChild(9), true);

  engine::SceneObject* content = Content();
  for (const NewsItem& item : ParseNewsArticle((*parsed)["data"]["noidung"].AsString())) {
    // These numbers are template positions in the article view: 1 picture, 2 text, 3 heading.
    const int which = item.kind == NewsItem::Kind::Picture ? 1
                      : item.kind == NewsItem::Kind::Text  ? 2
                                                           : 3;
    engine::SceneObject* pattern = ViewTemplate(which);
    // A missing template skips just its own items; the rest of the article is still built.
    if (!pattern || !content) continue;
    engine::SceneObject* copy = engine::Instantiate(pattern, content);
    copy->SetActive(true);
    switch (item.kind) {
      case NewsItem::Kind::Picture:
        // Sized before the download starts, so the layout has the picture's room while it loads.
        // Without a readable size the template's own size stays.
        if (auto* rt = copy->GetComponent<engine::RectTransform>(); rt && item.sized) {
          rt->SetSizeDelta({static_cast<float>(item.width), static_cast<float>(item.height)});
        }
        TestUpAnh(item.link, copy->GetComponent<engine::Image>());
        break;
      case NewsItem::Kind::Text:
        signin::SetText(TextUnder(copy), item.text);
        break;
      case NewsItem::Kind::Heading:
        signin::SetText(signin::TextOn(ChildAt(ChildAt(copy, 0), 0)), item.text);
        break;
    }
  }
  ShowOverlay(false);
}

// The article is shown without waiting for its pictures; each one fills its image when its
// download ends.
void ThongBaoGame::TestUpAnh(std::string link, engine::Image* newImage) {
  if (!newImage) return;
  if (!IsWebAddress(link)) {
    debug::LogWarning("ThongBaoGame: a picture address that is not http or https is not fetched");
    return;
  }
  PlainRequest::GetPicture(
      link,
      [image = engine::Ref<engine::Image>(newImage), link](const PlainAnswer& a) {
        // The Ref is empty once Quaylai has destroyed the article's items, so a late picture is
        // dropped.
        if (!a.ok || !image) return;
        const std::vector<std::uint8_t> bytes(a.text.begin(), a.text.end());
        if (engine::SpritePtr s = engine::Sprites::Decode(link, bytes)) {
          image->sprite = s;
        } else {
          debug::LogWarning("ThongBaoGame: a downloaded picture could not be read");
        }
      },
      owner_);
}

// ---- navigation ----------------------------------------------------------------

void ThongBaoGame::SangTrang() {
  engine::SceneObject* button = Pressed();
  engine::Text* label = TextUnder(ChildAt(button, 0));
  auto page = label ? engine::text::ParseInt(label->text) : std::nullopt;
  // A label that is not a number, or the page already shown, sends no request.
  if (!page || *page == sotrang) return;
  sotrang = *page;
  LoadThongBao();
}

void ThongBaoGame::Sangtrangnhanh(int i) {
  engine::SceneObject* strip = BoardChild(10);
  // The strip holds one button per page plus the fixed last child, so a page exists while its
  // number is below c. With 5 pages c is 6: from page 4 a jump of 3 fails the first test (7) and
  // moves one page to 5; from page 5 nothing happens.
  const int c = strip ? strip->ChildCount() : 0;
  if (sotrang + i < c) {
    sotrang += i;
  } else if (sotrang + 1 < c) {
    sotrang += 1;
  } else {
    return;
  }
  LoadThongBao();
}

void ThongBaoGame::LoadThongBaoMuc(std::string Muc) {
  if (Muc == muc) return;
  // The old page number may not exist in another category, so each change starts at page 1.
  sotrang = 1;
  muc = std::move(Muc);
  for (int i = 4; i <= 7; ++i) SetButtonPicture(BoardChild(i), 4);
  // Has to follow the loop, which resets all four category buttons, the pressed one included.
  SetButtonPicture(Pressed(), 3);
  LoadThongBao();
}

void ThongBaoGame::LoadThongBaotrang(std::string trang) {
  if (trang == Trang) return;
  sotrang = 1;
  Trang = std::move(trang);
  // A new tab starts in the "TatCa" category, and button 4 is marked to match what the request
  // sends.
  muc = "TatCa";
  SetButtonPicture(BoardChild(4), 3);
  for (int i = 5; i <= 7; ++i) SetButtonPicture(BoardChild(i), 4);
  for (int i = 1; i <= 3; ++i) SetButtonPicture(BoardChild(i), 6);
  SetButtonPicture(Pressed(), 5);
  LoadThongBao();
}

void ThongBaoGame::Quaylai() {
  for (int i = 4; i <= 8; ++i) Show(BoardChild(i), true);
  Show(BoardChild(10), true);
  Show(BoardChild(9), false);
  if (engine::SceneObject* content = Content()) {
    // Empties the content area; otherwise the next article would be added below this one.
    for (int i = 0; i < content->ChildCount(); ++i) engine::Destroy(content->Child(i));
  }
}

// In the game scene the menu is closed through AllMenu by its name. Over the sign-in screen, or
// when there is no AllMenu, the board destroys its own object.
void ThongBaoGame::Close() {
  if (crgame) {
    if (AllMenu* menus = AllMenu::ins.Get()) {
      menus->DestroyMenu("MenuThongBaoGame");
      return;
    }
  }
  engine::Destroy(sceneObject());
}

// Uses the game screen's notice when there is one, else the sign-in screen's. With neither, the
// message is dropped.
void ThongBaoGame::OnThongBaoNhanh(std::string s, float time) {
  if (CrGame* g = crgame.Get()) {
    g->OnThongBaoNhanh(s, time, true);
  } else if (LoginFacebook* fb = login_.Get()) {
    fb->OnThongBaoNhanh(std::move(s), time);
  }
}

// ---- layout --------------------------------------------------------------------

engine::SceneObject* ThongBaoGame::Board() const {
  return ChildAt(sceneObject(), 0);
}

engine::SceneObject* ThongBaoGame::BoardChild(int i) const {
  return ChildAt(Board(), i);
}

engine::SceneObject* ThongBaoGame::ViewTemplate(int i) const {
  return ChildAt(ChildAt(BoardChild(9), 0), i);
}

engine::SceneObject* ThongBaoGame::Content() const {
  return ViewTemplate(0);
}

const engine::SpritePtr& ThongBaoGame::Picture(int i) const {
  // Returned by reference, so the empty picture must be static. An index beyond spriteMuc gives
  // this empty picture instead of reading past the end.
  static const engine::SpritePtr none;
  return i >= 0 && i < static_cast<int>(spriteMuc.size()) ? spriteMuc[static_cast<std::size_t>(i)]
                                                          : none;
}

void ThongBaoGame::SetButtonPicture(engine::SceneObject* button, int picture) const {
  if (!button) return;
  if (auto* img = button->GetComponent<engine::Image>()) img->sprite = Picture(picture);
}

void ThongBaoGame::ShowOverlay(bool active) {
  Show(panelLoadDao.Get(), active);
}

}  // namespace game
