/*
 * Shows the limited-time event screen, whose tabs hold either missions with claimable rewards or
 * goods to exchange. Start fetches the first answer, builds the tab buttons and passes the same
 * answer to LoadTab, which clears both lists and fills the one the tab needs. Taps on tabs, offers
 * and claim buttons raise the loading overlay, send a plain GET and finish through Reply. Rows are
 * copied from templates and addressed by child position, and their object names carry the
 * identifier sent back to the server. Pictures arrive later through Download, which runs on the
 * game shell.
 */
#include "game/social/SuKienGioiHan.h"

#include <cctype>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/net/PlainRequest.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/social/Friend.h"
#include "game/social/RewardCells.h"

namespace game {

namespace {

using engine::ChildAt;
using engine::SceneObject;
using social::ImageOf;
using social::SetText;

constexpr const char* kFailed = "Lỗi";
constexpr const char* kFirstLoadFailed = "Lỗi khi tải dữ liệu.";
// Used both for rows that load as claimed and for a row claimed just now, so the two look the
// same.
constexpr const char* kClaimedLabel = "<color=red>Đã nhận</color>";

void Notice(std::string_view s) {
  if (CrGame* g = CrGame::ins.Get()) g->OnThongBaoNhanh(s, SuKienGioiHan::kNotice, true);
}

// The tap handlers raise the overlay before sending and Reply lowers it. Start only lowers it.
void Overlay(bool shown) {
  if (CrGame* g = CrGame::ins.Get(); g && g->panelLoadDao) g->panelLoadDao->SetActive(shown);
}

// The result is the selected object, which may have nothing to do with this screen, so the
// handlers check that its parent chain leads to the expected list.
SceneObject* Tapped() {
  engine::EventSystem* events = engine::EventSystem::current();
  return events ? events->currentSelectedGameObject() : nullptr;
}

// A null object or one without a Button is ignored, so results of ChildAt can be passed in
// unchecked.
void SetInteractable(SceneObject* o, bool on) {
  if (o == nullptr) return;
  if (auto* b = o->GetComponent<engine::Button>()) b->interactable = on;
}

void SetSprite(SceneObject* o, const engine::SpritePtr& sprite) {
  if (engine::Image* img = ImageOf(o)) img->sprite = sprite;
}

// The answer of a plain GET as JSON; nullopt (logged) when the transfer
// failed or the body is not JSON.
std::optional<RequestJson> Read(const PlainAnswer& a, std::string_view action) {
  if (!a.ok) {
    debug::LogWarning("SuKienGioiHan: " + std::string(action) + " failed: " + a.error);
    return std::nullopt;
  }
  // A body that parses can still lack the expected fields; checking "status" is left to the
  // callers.
  auto parsed = RequestJson::Parse(a.text);
  if (!parsed) {
    debug::LogWarning("SuKienGioiHan: the answer of " + std::string(action) + " is not JSON; refused");
    return std::nullopt;
  }
  return std::move(parsed).value();
}

// The common ending of a tab, exchange or claim request: the overlay goes,
// a failure shows "Lỗi", a refusal its status text; `ok` runs on success.
template <class Ok>
void Reply(const PlainAnswer& a, std::string_view action, Ok&& ok) {
  // Comes before any return, so the overlay is gone on failure and refusal too and the screen
  // stays usable.
  Overlay(false);
  std::optional<RequestJson> ans = Read(a, action);
  if (!ans) return Notice(kFailed);
  const std::string status = (*ans)["status"].AsString();
  // The status doubles as the message: anything other than "ok" is shown to the player word for
  // word.
  if (status != "ok") return Notice(status);
  ok(*ans);
}

// The reward picture by kind: a bag item, the first stage of a dragon kind,
// or the folder "item" of the main server.
void RewardPicture(engine::Image* img, const std::string& kind, const std::string& name, bool nativeSize) {
  if (img == nullptr) return;
  if (kind == "Item" || kind == "ItemRong") {
    // The "1" appended to a dragon's name selects the first stage, so "X" loads "X1".
    img->sprite = kind == "Item" ? Inventory::LoadSprite(name) : Inventory::LoadSpriteRong(name + "1", -1);
    if (nativeSize) img->SetNativeSize();
    return;
  }
  // The picture is set later, once downloaded. This route takes its native size whatever
  // nativeSize says, because the folder form of LoadImage asks for that itself.
  SuKienGioiHan::LoadImage("item", name, img);
}

}  // namespace

void SuKienGioiHan::Reflect(engine::Reflector<SuKienGioiHan>& r) {
  r.Field("contentbtn", &SuKienGioiHan::contentbtn)
      .Field("contentnhiemvu", &SuKienGioiHan::contentnhiemvu)
      .Field("contentqua", &SuKienGioiHan::contentqua)
      .Field("btndachon", &SuKienGioiHan::btndachon)
      .Field("btnchuachon", &SuKienGioiHan::btnchuachon)
      .Field("odeitemhong", &SuKienGioiHan::odeitemhong)
      .Field("alltuchat", &SuKienGioiHan::alltuchat)
      .Method("DoiTab", &SuKienGioiHan::DoiTab)
      .Method("DoiQua", &SuKienGioiHan::DoiQua)
      .Method("NhanQua", &SuKienGioiHan::NhanQua)
      .Method("Exit", &SuKienGioiHan::Exit);
}

// This and the three getters below find their objects by position: the main panel is child 0, its
// child 2 holds the missions and its child 3 the exchange, where the currency text is child 1 of
// child 1. Reordering the menu's children means changing these numbers.
SceneObject* SuKienGioiHan::MainPanel() const {
  return ChildAt(sceneObject(), 0);
}
SceneObject* SuKienGioiHan::MissionPanel() const {
  return ChildAt(MainPanel(), 2);
}
SceneObject* SuKienGioiHan::ExchangePanel() const {
  return ChildAt(MainPanel(), 3);
}
SceneObject* SuKienGioiHan::CurrencyText() const {
  return ChildAt(ExchangePanel(), {1, 1});
}

// Does not use Reply, because a failure here also closes the menu: without the first answer there
// are no tabs to show. A transfer or parse failure shows the fixed text, a refusal the server's
// status.
void SuKienGioiHan::Start() {
  PlainRequest::GameGet("GetDataEventGioiHan", {}, [self = engine::Ref<SuKienGioiHan>(this)](const PlainAnswer& a) {
    Overlay(false);
    std::optional<RequestJson> ans = Read(a, "GetDataEventGioiHan");
    std::string status = ans ? (*ans)["status"].AsString() : std::string();
    if (!ans || status != "ok") {
      Notice(ans ? status : kFirstLoadFailed);
      if (AllMenu::ins) AllMenu::ins->DestroyMenu(kMenu);
      return;
    }
    // Tested only now because the notice and the closing above do not need the screen object,
    // while filling it does.
    SuKienGioiHan* s = self.Get();
    if (s == nullptr) return;
    s->FillTabButtons((*ans)["tab"]);
    s->LoadTab(*ans);
  });
}

void SuKienGioiHan::FillTabButtons(const RequestJson& tabs) {
  SceneObject* list = contentbtn.Get();
  // The template is child 0 of the list's parent and so lies outside the list itself. Copies added
  // to an empty list therefore have sibling indexes equal to their tab numbers, which DoiTab
  // relies on.
  SceneObject* templ = list ? ChildAt(list->parent(), 0) : nullptr;
  if (templ == nullptr) {
    debug::LogError("SuKienGioiHan: no tab-button template");
    return;
  }
  for (int i = 0; i < tabs.Count(); ++i) {
    SceneObject* b = engine::Instantiate(templ, list);
    SetText(ChildAt(b, {0, 0}), tabs[i]["nametab"].AsString());
    // The first button starts with the chosen look; DoiTab moves that look later.
    if (i == 0) SetSprite(ChildAt(b, 0), btndachon);
    b->SetName(tabs[i]["key"].AsString());
    b->SetActive(true);
  }
}

// The tapped object is the image inside a tab button, so the button is its parent. The button's
// sibling index is the tab number sent to the server; its name, the tab's key, is not used here.
// Tapping the open tab sends nothing.
void SuKienGioiHan::DoiTab() {
  SceneObject* image = Tapped();
  SceneObject* button = image ? image->parent() : nullptr;
  if (button == nullptr || button->parent() != contentbtn.Get()) return;
  const int index = button->GetSiblingIndex();
  if (index == tab) return;
  Overlay(true);
  const std::string segment = std::to_string(index);
  PlainRequest::GameGet("OpenTabSkGioiHan", {{"tab", segment}},
                        [self = engine::Ref<SuKienGioiHan>(this), tapped = engine::Ref<SceneObject>(image),
                         index](const PlainAnswer& a) {
                          Reply(a, "OpenTabSkGioiHan", [&](const RequestJson& ans) {
                            SuKienGioiHan* s = self.Get();
                            if (s == nullptr) return;
                            // The marking changes only after a successful answer, so a refused
                            // switch keeps the old tab highlighted. The index is compared again
                            // because another answer may have changed tab since the tap.
                            if (index != s->tab) {
                              // Must run before tab is overwritten, since the old value is what
                              // finds the button to unmark.
                              SetSprite(ChildAt(s->contentbtn.Get(), {s->tab, 0}), s->btnchuachon);
                              SetSprite(tapped.Get(), s->btndachon);
                              s->tab = static_cast<std::uint8_t>(index);
                            }
                            s->LoadTab(ans);
                          });
                        });
}

// The row's object name is the offer's name, set by AddOffer, and goes out as "namequa". On
// success the row is updated in place from the answer, without reloading the tab.
void SuKienGioiHan::DoiQua() {
  SceneObject* button = Tapped();
  SceneObject* row = button ? button->parent() : nullptr;
  if (row == nullptr || row->parent() != contentqua.Get()) return;
  Overlay(true);
  const std::string t = std::to_string(tab);
  PlainRequest::GameGet("DoiQuaGioiHan", {{"tab", t}, {"namequa", row->name()}},
                        [self = engine::Ref<SuKienGioiHan>(this), r = engine::Ref<SceneObject>(row)](
                            const PlainAnswer& a) {
                          Reply(a, "DoiQuaGioiHan", [&](const RequestJson& ans) {
                            SuKienGioiHan* s = self.Get();
                            if (s == nullptr) return;
                            SetText(s->CurrencyText(), ans["soitemcan"].AsString());
                            // The row can be gone by now if another tab was loaded while waiting.
                            // The currency text is still refreshed in that case.
                            if (SceneObject* row = r.Get()) {
                              SetText(ChildAt(row, 2), ans["txtdadoi"].AsString());
                              // Only the text "true" keeps the button usable; any other value
                              // disables it.
                              SetInteractable(ChildAt(row, 5), ans["btn"].AsString() == "true");
                            }
                            Notice("Đổi thành công");
                          });
                        });
}

// Sends the row's object name as "vitri". AddMission set it to the mission's index in the server's
// list, so the number stays right even though rows are moved around on screen.
void SuKienGioiHan::NhanQua() {
  SceneObject* button = Tapped();
  SceneObject* row = button ? button->parent() : nullptr;
  if (row == nullptr || row->parent() != contentnhiemvu.Get()) return;
  Overlay(true);
  const std::string t = std::to_string(tab);
  // The callback keeps only the row and not the screen, since nothing outside the row changes.
  PlainRequest::GameGet("NhanQuaGioiHan", {{"tab", t}, {"vitri", row->name()}},
                        [r = engine::Ref<SceneObject>(row)](const PlainAnswer& a) {
                          Reply(a, "NhanQuaGioiHan", [&](const RequestJson&) {
                            if (SceneObject* row = r.Get()) {
                              SceneObject* claim = ChildAt(row, 4);
                              SetInteractable(claim, false);
                              SetText(ChildAt(claim, 0), kClaimedLabel);
                              // Puts the claimed row at the end, where LoadTab places claimed
                              // missions as well.
                              row->SetAsLastSibling();
                            }
                            Notice("Đã nhận!");
                          });
                        });
}

void SuKienGioiHan::Exit() {
  if (AllMenu::ins) AllMenu::ins->DestroyMenu(kMenu);
}

// The banner is hidden until its picture has arrived, and Download switches it on again. If the
// address is refused or the download fails it stays hidden, together with the time text, which is
// its child.
void SuKienGioiHan::FillBanner(SceneObject* panel, const RequestJson& answer) {
  SceneObject* banner = ChildAt(panel, 0);
  if (banner == nullptr) return;
  SetText(ChildAt(banner, 0), answer["txttime"].AsString());
  banner->SetActive(false);
  LoadImage(answer["data"]["banner"].AsString(), ImageOf(banner));
}

void SuKienGioiHan::LoadTab(const RequestJson& answer) {
  // Both lists are cleared because the tab being left may have been of either kind.
  for (SceneObject* list : {contentnhiemvu.Get(), contentqua.Get()}) {
    if (list == nullptr) continue;
    // The rising index relies on Destroy not taking the child out of the list at once; with
    // immediate removal it would skip every second row.
    for (int i = 0; i < list->ChildCount(); ++i) engine::Destroy(list->Child(i));
  }
  const RequestJson data = answer["data"];
  const std::string loai = data["loai"].AsString();
  SceneObject* missions = MissionPanel();
  SceneObject* exchange = ExchangePanel();
  if (loai == "NhiemVu") {
    if (missions) missions->SetActive(true);
    if (exchange) exchange->SetActive(false);
    FillBanner(missions, answer);
    std::vector<SceneObject*> claimed;
    const RequestJson all = data["allnhiemvu"];
    const RequestJson rewards = data["allitem"];
    // Missions and rewards are parallel arrays: entry a of "allitem" belongs to entry a of
    // "allnhiemvu".
    for (int a = 0; a < all.Count(); ++a) AddMission(a, all[a], rewards[a], claimed);
    // Done after the loop, since a row moved to the end earlier would be followed by the rows
    // added after it. If mission 0 is claimed, 1 claimable and 2 unfinished, the loop leaves 1, 0,
    // 2 and this step makes it 1, 2, 0.
    for (SceneObject* row : claimed) row->SetAsLastSibling();
  } else if (loai == "DoiQua") {
    if (missions) missions->SetActive(false);
    if (exchange) exchange->SetActive(true);
    FillBanner(exchange, answer);
    const RequestJson offers = data["allitemdoi"];
    for (int i = 0; i < offers.Count(); ++i) AddOffer(offers[i]);
    SetText(CurrencyText(), data["itemcan"]["soluong"].AsString());
  } else {
    debug::LogWarning("SuKienGioiHan: a tab of unknown kind \"" + loai + "\"; panels left as they were");
  }
  // Runs for any kind of tab and comes last, so on the first load the main panel appears with its
  // rows in place.
  if (SceneObject* main = MainPanel()) main->SetActive(true);
}

// Picks the frame whose sprite name equals tuchat. Without a match the frame keeps the template's
// picture.
void SuKienGioiHan::SetFrame(SceneObject* frame, const std::string& tuchat) const {
  for (const engine::SpritePtr& s : alltuchat) {
    if (s && s->name() == tuchat) return SetSprite(frame, s);
  }
}

// Builds one mission row. The row's children are used by position: 1 holds the reward cells, 3 the
// description, 4 the claim button and 5 the progress text. Claimed rows are collected in `claimed`
// for the caller to move.
void SuKienGioiHan::AddMission(int a, const RequestJson& mission, const RequestJson& rewards,
                               std::vector<SceneObject*>& claimed) {
  SceneObject* list = contentnhiemvu.Get();
  SceneObject* templ = list ? ChildAt(list->parent(), 0) : nullptr;
  if (templ == nullptr) return;
  SceneObject* row = engine::Instantiate(templ, list);
  SetText(ChildAt(row, 3), mission["info"].AsString());
  SetText(ChildAt(row, 5), mission["txtdalam"].AsString());
  SceneObject* claim = ChildAt(row, 4);
  const std::string btn = mission["btn"].AsString();
  // Only "true" makes the button usable. "danhan" marks a mission already claimed, and any other
  // value leaves a disabled button with the template's label.
  SetInteractable(claim, btn == "true");
  if (btn == "true") {
    // Claimable missions go to the front one at a time, so several of them end up in reverse
    // order: 1 and then 3 are shown as 3, 1.
    row->SetAsFirstSibling();
  } else if (btn == "danhan") {
    SetText(ChildAt(claim, 0), kClaimedLabel);
    claimed.push_back(row);
  }
  SceneObject* cells = ChildAt(row, 1);
  for (int j = 0; j < rewards.Count(); ++j) {
    // The cells already exist in the template and are switched on as needed. Rewards beyond the
    // last cell are logged and left out, while the row itself is still shown.
    SceneObject* cell = ChildAt(cells, j);
    if (cell == nullptr) {
      debug::LogWarning("SuKienGioiHan: mission " + std::to_string(a) + " has more rewards than cells");
      break;
    }
    const RequestJson r = rewards[j];
    const std::string name = r["name"].AsString();
    const std::string kind = r["loaiitem"].AsString();
    // A dragon shows its stars, so "sao" of "3" gives "3 sao"; other kinds show their quantity.
    SetText(ChildAt(cell, 2), kind == "ItemRong" ? social::Stars(r["sao"].AsString()) : r["soluong"].AsString());
    cell->SetActive(true);
    SceneObject* picture = ChildAt(cell, 1);
    if (picture) picture->SetName("item" + name);
    RewardPicture(ImageOf(picture), kind, name, true);
    SetFrame(ChildAt(cell, 0), r["tuchat"].AsString());
  }
  // This index is what NhanQua sends when the reward is claimed.
  row->SetName(std::to_string(a));
  row->SetActive(true);
}

// Builds one exchange row, again by child position: 1 is the title, 2 the exchanged count, 3 the
// picture, 4 the amount and 5 the button, whose child 1 shows the price. DoiQua later rewrites
// children 2 and 5, so the positions must agree there.
void SuKienGioiHan::AddOffer(const RequestJson& offer) {
  SceneObject* list = contentqua.Get();
  SceneObject* templ = list ? ChildAt(list->parent(), 0) : nullptr;
  if (templ == nullptr) return;
  SceneObject* row = engine::Instantiate(templ, list);
  const std::string name = offer["name"].AsString();
  const std::string kind = offer["loai"].AsString();
  SetText(ChildAt(row, 1), offer["nametv"].AsString());
  SetText(ChildAt(row, 2), offer["txtdadoi"].AsString());
  SceneObject* picture = ChildAt(row, 3);
  if (picture) picture->SetName("item" + name);
  SetText(ChildAt(row, 4), kind == "ItemRong" ? social::Stars(offer["sao"].AsString()) : offer["soluong"].AsString());
  // With false, bag and dragon pictures keep the size laid out in the template.
  RewardPicture(ImageOf(picture), kind, name, false);
  SceneObject* button = ChildAt(row, 5);
  SetText(ChildAt(button, 1), offer["ItemYeuCau"]["soluong"].AsString());
  row->SetName(name);
  // The button is only ever switched on here; otherwise it keeps the state it has in the template.
  if (offer["btn"].AsString() == "true") SetInteractable(button, true);
  // Only "hong" changes the frame; other values keep the template's, unlike mission cells, which
  // search alltuchat.
  if (offer["tuchat"].AsString() == "hong") SetSprite(ChildAt(row, 0), odeitemhong);
  row->SetActive(true);
}

// Compares the part before "://" without regard to case, so "HTTPS" passes, while text without
// "://" fails.
bool SuKienGioiHan::IsWebAddress(const std::string& link) {
  const std::size_t colon = link.find("://");
  if (colon == std::string::npos) return false;
  std::string scheme = link.substr(0, colon);
  // The cast to unsigned char is required: tolower is undefined for negative values, which a plain
  // char can hold for non-ASCII bytes.
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "http" || scheme == "https";
}

void SuKienGioiHan::LoadImage(const std::string& link, engine::Ref<engine::Image> img) {
  if (!IsWebAddress(link)) {
    debug::LogWarning("SuKienGioiHan: a banner address that is not http or https; not fetched");
    return;
  }
  CrGame* host = CrGame::ins.Get();
  if (host == nullptr) return debug::LogError("SuKienGioiHan: no game shell to load a picture on");
  // The routine is started on the shell rather than on this screen, so it does not depend on the
  // menu staying open. The false makes Download keep the laid-out size and show the object.
  host->StartRoutine(Download(link, std::move(img), false));
}

void SuKienGioiHan::LoadImage(const std::string& namefolder, const std::string& namefile,
                              engine::Ref<engine::Image> img) {
  CrGame* host = CrGame::ins.Get();
  if (host == nullptr) return debug::LogError("SuKienGioiHan: no game shell to load a picture on");
  host->StartRoutine(Download(Friend::ImageUrl(namefolder, namefile), std::move(img), true));
}

// The url and the reference are taken by value because the routine goes on after its caller has
// returned, when references to the caller's arguments would dangle.
engine::Routine SuKienGioiHan::Download(std::string url, engine::Ref<engine::Image> img, bool nativeSize) {
  // The answer is shared between the request's callback and this routine, so it stays alive for
  // whichever of them finishes last. The optional remains empty until the transfer ends, and that
  // is what the wait below tests.
  auto answer = std::make_shared<std::optional<PlainAnswer>>();
  PlainRequest::GetPicture(std::move(url), [answer](const PlainAnswer& a) { *answer = a; });
  co_await engine::WaitUntil([answer] { return answer->has_value(); });
  const PlainAnswer& a = **answer;
  // A failed transfer ends quietly and leaves the image as it was.
  if (!a.ok) co_return;
  const std::vector<std::uint8_t> bytes(a.text.begin(), a.text.end());
  engine::SpritePtr sprite = engine::Sprites::Decode("picture", bytes);
  if (!sprite) {
    debug::LogWarning("SuKienGioiHan: a downloaded picture is not an image; dropped");
    co_return;
  }
  // Looked up only after the wait, as the image may have been destroyed during the download.
  engine::Image* image = img.Get();
  if (image == nullptr) co_return;
  image->sprite = sprite;
  if (nativeSize) {
    image->SetNativeSize();
  } else {
    // Shows the object that FillBanner hid, now that its picture is set.
    image->sceneObject()->SetActive(true);
  }
}

}  // namespace game
