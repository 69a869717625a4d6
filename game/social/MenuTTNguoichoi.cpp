/*
 * Shows the profile of the player in ID, which must be set before the menu is enabled because
 * OnEnable requests by it. On one's own profile, LoadAvt lists pictures, ChonAvt previews one, and
 * XacNhan applies it or Huy drops it. GetAllKhoanhKhac lists shared battles, from which
 * StartReplay leads over ReplayOk to the battle stage and QuayVe leads back. Object names carry
 * state between these steps: the change panel is named by its list kind, a list item by its
 * picture and a moment by its battle id.
 */
#include "game/social/MenuTTNguoichoi.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Strings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/battle/ReplayData.h"
#include "game/battle/VienChinh.h"
#include "game/modes/GiaoDienPVP.h"
#include "game/modes/HoiXemLai.h"
#include "game/modes/LoiDai.h"
#include "game/net/GamIns.h"
#include "game/net/NetworkManager.h"
#include "game/net/PlainRequest.h"
#include "game/net/PushChannel.h"
#include "game/net/Send.h"
#include "game/net/Session.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/ThongBaoChon.h"
#include "game/social/Friend.h"

namespace game {

using engine::SceneObject;

namespace {

// Wait before a frame is sized again: the native size is that of the sprite shown at that moment,
// and a newly set animator or a picture still loading may not have put its sprite there yet.
constexpr float kNativeSizeDelay = 0.3f;

using engine::ChildAt;
template <class T>
T* On(const SceneObject* o) {
  return o != nullptr ? o->GetComponent<T>() : nullptr;
}
void SetText(const SceneObject* o, const std::string& text) {
  if (auto* t = On<engine::Text>(o)) t->text = text;
}
std::string TextOf(const SceneObject* o) {
  auto* t = On<engine::Text>(o);
  return t ? t->text : std::string();
}
// The first object named `name` below o, searched depth first.
SceneObject* FindBelow(SceneObject* o, std::string_view name) {
  if (o == nullptr) return nullptr;
  // A child is tested before its own descendants, and its whole branch before the next sibling, so
  // the nearest match in child order wins. The starting object itself is not tested.
  for (int i = 0; i < o->ChildCount(); ++i) {
    SceneObject* c = o->Child(i);
    if (c->name() == name) return c;
    if (SceneObject* deeper = FindBelow(c, name)) return deeper;
  }
  return nullptr;
}
void Notice(std::string_view text, float seconds = 2) {
  if (CrGame* g = CrGame::ins.Get()) g->OnThongBaoNhanh(text, seconds, true);
}
void WaitOverlay(bool show) {
  CrGame* g = CrGame::ins.Get();
  if (g && g->panelLoadDao) g->panelLoadDao->SetActive(show);
}
const std::string& OwnId() {
  // The static empty string gives the returned reference something that outlives the call when
  // there is no session.
  static const std::string none;
  Session* s = Session::Current();
  return s ? s->AccountId() : none;
}
engine::SceneObject* PressedObject() {
  engine::EventSystem* events = engine::EventSystem::current();
  return events ? events->currentSelectedGameObject() : nullptr;
}

}  // namespace

void MenuTTNguoichoi::Reflect(engine::Reflector<MenuTTNguoichoi>& r) {
  r.Field("ID", &MenuTTNguoichoi::ID)
      .Field("barkhungavt", &MenuTTNguoichoi::barkhungavt)
      .Field("baravt", &MenuTTNguoichoi::baravt)
      .Field("loadthem", &MenuTTNguoichoi::loadthem)
      .Field("loadtrang", &MenuTTNguoichoi::loadtrang)
      .Field("txtsudung", &MenuTTNguoichoi::txtsudung)
      .Field("giaoDienKhoanhKhac", &MenuTTNguoichoi::giaoDienKhoanhKhac)
      .Field("imgavt", &MenuTTNguoichoi::imgavt)
      .Field("avtchon", &MenuTTNguoichoi::avtchon)
      .Field("tenhienthi", &MenuTTNguoichoi::tenhienthi)
      .Field("imgWin", &MenuTTNguoichoi::imgWin)
      .Field("imgLose", &MenuTTNguoichoi::imgLose)
      .Field("objtrandau", &MenuTTNguoichoi::objtrandau)
      .Field("objkinang", &MenuTTNguoichoi::objkinang)
      .Method("SaveGhiChu", &MenuTTNguoichoi::SaveGhiChu)
      .Method("KetBan", &MenuTTNguoichoi::KetBan)
      .Method("BaiSu", &MenuTTNguoichoi::BaiSu)
      .Method("Exit", &MenuTTNguoichoi::Exit)
      .Method("LoadAvt", &MenuTTNguoichoi::LoadAvt)
      .Method("ChonAvt", &MenuTTNguoichoi::ChonAvt)
      .Method("XacNhan", &MenuTTNguoichoi::XacNhan)
      .Method("Huy", &MenuTTNguoichoi::Huy)
      .Method("CuonKhungAvt", &MenuTTNguoichoi::CuonKhungAvt)
      .Method("GetAllKhoanhKhac", &MenuTTNguoichoi::GetAllKhoanhKhac)
      .Method("StartReplay", &MenuTTNguoichoi::StartReplay)
      .Method("XemLaiTranDau", &MenuTTNguoichoi::XemLaiTranDau)
      .Method("LikeTranDau", &MenuTTNguoichoi::LikeTranDau);
}

MenuTTNguoichoi::ReplayStart& MenuTTNguoichoi::StartReplayFn() {
  // Returned by reference so that a caller can put another starter in its place; ReplayOk calls
  // whatever stands here and skips an empty one.
  static ReplayStart start = &ReplayData::StartReplay;
  return start;
}

// ---- layout ------------------------------------------------------------------------

bool MenuTTNguoichoi::LaChinhMinh() const {
  // Without a session OwnId is empty, so a profile with a set ID then counts as another player's
  // and its own-profile actions stay closed.
  return ID == OwnId();
}

SceneObject* MenuTTNguoichoi::Page(int i) const {
  // Page 0 holds the player's information and page 1 the change panel; ListAvt and Huy show one
  // and hide the other.
  return ChildAt(sceneObject(), {0, 0, i});
}

SceneObject* MenuTTNguoichoi::InfoPart(int i) const {
  return ChildAt(Page(0), i);
}

engine::Image* MenuTTNguoichoi::FrameImage() const {
  // The frame is the first child of the avatar picture, so without imgavt there is no frame
  // either.
  return imgavt ? On<engine::Image>(ChildAt(imgavt->sceneObject(), 0)) : nullptr;
}

SceneObject* MenuTTNguoichoi::ListContent() const {
  return ChildAt(Page(1), {1, 0, 0});
}

SceneObject* MenuTTNguoichoi::MomentList() const {
  return ChildAt(giaoDienKhoanhKhac.Get(), {0, 0, 0});
}

void MenuTTNguoichoi::PlaceMarker(SceneObject* on) {
  if (!txtsudung || !on) return;
  // The marker becomes a child of the marked item and would be destroyed with it; Huy therefore
  // moves it out before it clears the list.
  txtsudung->SetParent(on, true);
  txtsudung->SetPosition(on->position());
  txtsudung->SetActive(true);
}

engine::Routine MenuTTNguoichoi::NativeFrameLater() {
  co_await engine::Wait(kNativeSizeDelay);
  if (engine::Image* frame = FrameImage()) frame->SetNativeSize();
}

// ---- showing the player ------------------------------------------------------------

void MenuTTNguoichoi::OnEnable() {
  RequestJson j = net::Request("Main", "GetTTNguoiChoi");
  j["data"]["id"] = ID;
  net::Send("MenuTTNguoichoi", j,
      [self = engine::Ref<MenuTTNguoichoi>(this)](const RequestJson& answer) {
        // The answer may come after the menu is destroyed; the Ref then gives null and the answer
        // is dropped.
        MenuTTNguoichoi* menu = self.Get();
        if (!menu) return;
        // Success is "0" in this request, while the avatar requests of this menu answer "ok".
        if (answer["status"].AsString() == "0") {
          menu->StartRoutine(menu->HienThongTin(answer["info"]));
        } else {
          Notice(answer["message"].AsString());
          WaitOverlay(false);
        }
      });
}

engine::Routine MenuTTNguoichoi::HienThongTin(RequestJson info) {
  // Texts and pictures are filled before the wait overlay goes, so the player does not see the
  // previous contents; only the frame's size is settled after the pause.
  ShowInfo(info);
  WaitOverlay(false);
  co_await engine::Wait(kNativeSizeDelay);
  if (engine::Image* frame = FrameImage()) frame->SetNativeSize();
}

void MenuTTNguoichoi::ShowInfo(const RequestJson& info) {
  SceneObject* buttons = InfoPart(1);
  SceneObject* note = ChildAt(InfoPart(3), 1);
  engine::Image* frame = FrameImage();
  CrGame* game = CrGame::ins.Get();
  const bool own = LaChinhMinh();
  // Child 0 holds the buttons for another player's profile and child 1 those for one's own;
  // exactly one of the two shows, and the note can be edited only on one's own.
  if (SceneObject* other = ChildAt(buttons, 0)) other->SetActive(!own);
  if (SceneObject* mine = ChildAt(buttons, 1)) mine->SetActive(own);
  if (auto* field = On<engine::InputField>(note)) field->readOnly = !own;
  // Another player's pictures are loaded by ID, while one's own are copied from the game screen,
  // which already shows them.
  if (!own) {
    if (Friend::ins) Friend::ins->LoadAvtFriend(ID, imgavt, frame);
  } else if (game && game->FB_useerDp) {
    if (imgavt) imgavt->sprite = game->FB_useerDp->sprite;
    auto* topFrame =
        game->khungAvatar ? game->khungAvatar->GetComponent<engine::Animator>() : nullptr;
    // An animated frame is taken over by sharing its controller, for which the frame gets an
    // Animator if it has none; otherwise the still sprite is copied.
    if (topFrame && frame) {
      auto* anim = frame->GetComponent<engine::Animator>();
      if (!anim) anim = frame->sceneObject()->AddComponent<engine::Animator>();
      anim->SetController(topFrame->runtimeAnimatorController());
    } else if (auto* topSprite = On<engine::Image>(ChildAt(game->FB_useerDp->sceneObject(), 1));
               topSprite && frame) {
      frame->sprite = topSprite->sprite;
    }
  }
  // Kept in the menu because KetBan and BaiSu address the player by this name rather than by ID,
  // so both depend on this answer having arrived.
  tenhienthi = info["tenhienthi"].AsString();
  // The order is that of the text objects under part 2. The name must stay first, because
  // GetAllKhoanhKhac cuts it out of text 0 at the colon.
  const std::vector<std::string> lines = {"Tên: <color=yellow>" + tenhienthi + " </color>",
                                          "Guild: " + info["guild"].AsString(),
                                          "Danh hiệu: " + info["danhhieu"].AsString(),
                                          "Tộc: " + info["toc"].AsString(),
                                          "Cấp độ: " + info["capdo"].AsString(),
                                          "Đảo: " + info["dao"].AsString(),
                                          "Số lượng rồng: " + info["soluongrong"].AsString()};
  SceneObject* texts = InfoPart(2);
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    SetText(ChildAt(texts, i), lines[static_cast<std::size_t>(i)]);
  }
  // Filled without notifying, so that the server's note does not set off the field's change
  // handlers as typing would.
  if (auto* field = On<engine::InputField>(note))
    field->SetTextWithoutNotify(info["ghichu"].AsString());
}

// ---- note, friend and apprentice --------------------------------------------------

void MenuTTNguoichoi::SaveGhiChu() {
  auto* field = On<engine::InputField>(ChildAt(InfoPart(3), 1));
  if (!field) {
    debug::LogWarning("MenuTTNguoichoi: no note field");
    return;
  }
  // Counts letters rather than bytes: "ế" is three bytes in UTF-8 but one letter, so a byte count
  // would turn away much shorter Vietnamese notes. A note of exactly kGhiChuToiDa letters passes.
  if (engine::text::Utf8Length(field->text()) > kGhiChuToiDa) {
    Notice("Độ dài ghi chú dưới 70 kí tự");
    return;
  }
  RequestJson j = net::Request("Main", "SaveGhiChu");
  j["data"]["id"] = OwnId();
  j["data"]["ghichu"] = field->text();
  net::Send("MenuTTNguoichoi", j, [](const RequestJson& answer) { Notice(answer["message"].AsString()); });
}

void MenuTTNguoichoi::KetBan() {
  // The "sending" notice shows only once the request has really been emitted.
  if (!net::Emit("MenuTTNguoichoi", "AddFriend", tenhienthi)) return;
  if (CrGame* g = CrGame::ins.Get()) g->OnThongBao(true, "Đang gửi yêu cầu...", false);
}

void MenuTTNguoichoi::BaiSu() {
  if (LaChinhMinh()) return;
  WaitOverlay(true);
  const std::string url =
      PlainRequest::GameServer() + "ChonTruyenNhan" +
      PlainRequest::Pairs({{"taikhoanchon", tenhienthi}, {"taikhoan", OwnId()}});
  // The name is copied into the handler, since the answer may arrive when the menu is gone. Three
  // kinds of answer are told apart: a failed transfer, a body that is not JSON and is shown as it
  // is, and JSON judged by its "status".
  PlainRequest::Get(url, [name = tenhienthi](const PlainAnswer& answer) {
    CrGame* g = CrGame::ins.Get();
    if (!answer.ok) {
      Notice("Lỗi (0)", 1);
    } else if (auto json = RequestJson::Parse(answer.text); !json) {
      Notice(answer.text, 1);
    } else if ((*json)["status"].AsString() == "ok") {
      if (g) g->OnThongBao(true, "Đã bái sư " + name, true);
    } else {
      Notice((*json)["message"].AsString(), 1);
    }
    // Reached on each of these outcomes, so the overlay raised before the request does not stay
    // up.
    WaitOverlay(false);
  });
}

void MenuTTNguoichoi::Exit() {
  if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu("GiaoDienThongTin");
}

// ---- avatar and frame -------------------------------------------------------------

void MenuTTNguoichoi::LoadAvt(std::string loai) {
  if (!LaChinhMinh()) {
    debug::LogWarning("MenuTTNguoichoi: pictures change on one's own profile only");
    return;
  }
  // Only these two kinds pass, because the text becomes part of the answer's keys and the name of
  // the change panel.
  if (loai != "avt" && loai != "khungavt") {
    debug::LogWarning("MenuTTNguoichoi: no picture list \"" + loai + "\"");
    return;
  }
  RequestJson j = net::Request("Main", "LoadAvt");
  j["data"]["id"] = ID;
  j["data"]["loai"] = loai;
  net::Send("MenuTTNguoichoi", j,
      [self = engine::Ref<MenuTTNguoichoi>(this), loai](const RequestJson& answer) {
        MenuTTNguoichoi* menu = self.Get();
        if (!menu) return;
        if (answer["status"].AsString() == "ok") {
          menu->ListAvt(loai, answer["data"]);
        } else {
          Notice(answer["status"].AsString());
        }
      });
}

void MenuTTNguoichoi::ListAvt(const std::string& loai, const RequestJson& data) {
  SceneObject* panel = Page(1);
  SceneObject* content = ListContent();
  // Child 0 of the list is the template, and the clones are added behind it. It must keep this
  // place, since Huy clears the list from child 1 on.
  SceneObject* item = ChildAt(content, 0);
  if (!panel || !item) {
    debug::LogWarning("MenuTTNguoichoi: the change panel has no list template");
    return;
  }
  if (giaoDienKhoanhKhac) giaoDienKhoanhKhac->SetActive(false);
  if (SceneObject* info = Page(0)) info->SetActive(false);
  panel->SetActive(true);
  // ChonAvt and XacNhan read the kind back from this name, so it must be set before an item can be
  // pressed.
  panel->SetName(loai);
  // The keys are built from the kind: "khungavt" reads "khungavtsudung" for the picture in use and
  // "allkhungavt" for the list.
  const std::string inUse = data[loai + "sudung"].AsString();
  for (const RequestJson& entry : data["all" + loai].Children()) {
    const std::string name = entry.AsString();
    SceneObject* clone = engine::Instantiate(item, content);
    if (loai == "avt") {
      if (SceneObject* marker = ChildAt(clone, 1)) marker->SetActive(true);
    }
    if (NetworkManager::CatDauNgoacKep(name) == inUse) PlaceMarker(clone);
    if (Friend::ins) {
      Friend::ins->LoadImage(loai, name, On<engine::Image>(ChildAt(clone, 0)));
    }
    // ChonAvt takes the picture's name from here, as the parent of the pressed control.
    clone->SetName(name);
    clone->SetActive(true);
  }
}

void MenuTTNguoichoi::ChonAvt() {
  SceneObject* pressed = PressedObject();
  SceneObject* panel = Page(1);
  if (!pressed || !pressed->parent() || !panel || !LaChinhMinh()) return;
  // Remembered in the menu because XacNhan sends it later; each new press overwrites it, so the
  // last one counts.
  avtchon = pressed->parent()->name();
  const std::string loai = panel->name();
  RequestJson j = net::Request("Main", "LoadChonAvt");
  j["data"]["id"] = ID;
  j["data"]["avtchon"] = avtchon;
  j["data"]["loai"] = loai;
  // The kind is captured with the request, since the panel may have been renamed for the other
  // list by the time the answer comes.
  net::Send("MenuTTNguoichoi", j,
      [self = engine::Ref<MenuTTNguoichoi>(this), button = engine::Ref<SceneObject>(pressed),
       loai](const RequestJson& answer) {
        MenuTTNguoichoi* menu = self.Get();
        if (!menu) return;
        if (answer["status"].AsString() == "ok") {
          menu->StartRoutine(menu->HienChon(button, loai, answer["info"].AsString()));
        } else {
          Notice(answer["status"].AsString());
        }
      });
}

engine::Routine MenuTTNguoichoi::HienChon(engine::Ref<SceneObject> pressed, std::string loai,
                                          std::string info) {
  SceneObject* button = pressed.Get();
  engine::Image* frame = FrameImage();
  auto* picture = On<engine::Image>(button);
  // A preview only: it changes the pictures of this menu, while the game screen keeps the old ones
  // until XacNhan succeeds.
  if (loai == "avt") {
    if (imgavt && picture) imgavt->sprite = picture->sprite;
  } else if (frame) {
    auto* frameAnim = frame->GetComponent<engine::Animator>();
    auto* buttonAnim = On<engine::Animator>(button);
    // An animated frame passes on its controller. For a still one the old controller is removed
    // first, because a running animator could go on writing its own sprite over the new picture.
    if (buttonAnim && buttonAnim->hasController()) {
      if (!frameAnim) frameAnim = frame->sceneObject()->AddComponent<engine::Animator>();
      frameAnim->SetController(buttonAnim->runtimeAnimatorController());
    } else {
      if (frameAnim) frameAnim->SetController(nullptr);
      if (picture) frame->sprite = picture->sprite;
      frame->SetNativeSize();
    }
  }
  PlaceMarker(button);
  SetText(ChildAt(Page(1), {0, 1}), info);
  WaitOverlay(false);
  co_await engine::Wait(kNativeSizeDelay);
  // The frame is looked up again after the pause instead of reusing the pointer from before it.
  if (engine::Image* f = FrameImage()) f->SetNativeSize();
}

void MenuTTNguoichoi::XacNhan() {
  SceneObject* panel = Page(1);
  if (!panel || !LaChinhMinh()) return;
  WaitOverlay(true);
  // Read now and captured, so that the answer is applied to the kind that was confirmed.
  const std::string loai = panel->name();
  RequestJson j = net::Request("Main", "ChonAvt");
  j["data"]["id"] = ID;
  j["data"]["avtchon"] = avtchon;
  j["data"]["loai"] = loai;
  net::Send("MenuTTNguoichoi", j,
      [self = engine::Ref<MenuTTNguoichoi>(this), loai](const RequestJson& answer) {
        MenuTTNguoichoi* menu = self.Get();
        if (!menu) return;
        if (answer["status"].AsString() != "ok") {
          Notice(answer["status"].AsString());
          return;
        }
        CrGame* game = CrGame::ins.Get();
        // The avatar must reach the game screen before Huy runs, because Huy copies the game
        // screen's picture back into the menu; in the other order the new avatar would be lost.
        if (loai == "avt") {
          if (game && game->FB_useerDp && menu->imgavt)
            game->FB_useerDp->sprite = menu->imgavt->sprite;
        } else if (game && Friend::ins) {
          // The frame on the game screen is loaded by the name in the answer instead of being
          // copied from the preview.
          Friend::ins->LoadImage("khungavt", answer["name"].AsString(), game->khungAvatar);
        }
        menu->Huy();
        Notice("Đã đổi!");
      });
}

void MenuTTNguoichoi::Huy() {
  CrGame* game = CrGame::ins.Get();
  // Serves both ways out of the change panel: after a cancel this brings back the old avatar, and
  // after XacNhan the game screen already holds the new one.
  if (imgavt && game && game->FB_useerDp) imgavt->sprite = game->FB_useerDp->sprite;
  SceneObject* info = Page(0);
  if (info) info->SetActive(true);
  if (txtsudung) {
    // Takes the marker out of the list item it sits on, which is destroyed below, so that
    // PlaceMarker can use it again.
    txtsudung->SetParent(info, true);
    txtsudung->SetActive(false);
  }
  if (SceneObject* panel = Page(1)) panel->SetActive(false);
  if (SceneObject* content = ListContent()) {
    // Starts at 1 to spare the template that ListAvt clones.
    for (int i = 1; i < content->ChildCount(); ++i) engine::Destroy(content->Child(i));
  }
}

void MenuTTNguoichoi::CuonKhungAvt() {
  if (barkhungavt && barkhungavt->value() < 0 && loadthem) loadthem = false;
}

// ---- shared battle moments ---------------------------------------------------------

void MenuTTNguoichoi::GetAllKhoanhKhac() {
  AudioManager::SoundClick();
  // A press while the panel is open does nothing, so the list is not requested or built twice that
  // way.
  if (!giaoDienKhoanhKhac || giaoDienKhoanhKhac->activeSelf()) return;
  SceneObject* list = MomentList();
  if (!list) {
    debug::LogWarning("MenuTTNguoichoi: the moments panel has no list");
    return;
  }
  auto hideInfo = [this] {
    if (SceneObject* t = InfoPart(2)) t->SetActive(false);
    if (SceneObject* n = InfoPart(3)) n->SetActive(false);
  };
  // Rows built earlier are shown again without a new request, so the list stays as it was first
  // loaded for as long as the menu lives.
  if (list->ChildCount() > 0) {
    hideInfo();
    giaoDienKhoanhKhac->SetActive(true);
    return;
  }
  NetworkManager* road = NetworkManager::ins.Get();
  if (!road) return;
  RequestJson j = net::Request("ReplayData", "GetKhoanhKhacTranDau");
  j["data"]["idxem"] = ID;
  net::Send("MenuTTNguoichoi", j,
      [self = engine::Ref<MenuTTNguoichoi>(this), hideInfo](const RequestJson& answer) {
        MenuTTNguoichoi* menu = self.Get();
        if (!menu) return;
        const std::string status = answer["status"].AsString();
        // "0" brings the battles, "2" means that none are shared and picks the wording by whose
        // profile it is, and other statuses show the server's message. The information texts are
        // hidden only for "0", so they stay readable otherwise.
        if (status == "0") {
          hideInfo();
          menu->ListKhoanhKhac(answer["data"]["alltrandau"]);
        } else if (status == "2") {
          if (menu->LaChinhMinh()) {
            Notice("Bạn chưa chia sẻ khoảnh khắc nào!");
          } else {
            const std::string first = TextOf(ChildAt(menu->InfoPart(2), 0));
            const auto colon = first.find(':');
            // The first line "Tên: <color=yellow>Rong1 </color>" is cut after its colon, which
            // keeps the color. The blank inside the markup separates the name from the words added
            // here; without a colon the whole line is used.
            Notice((colon == std::string::npos ? first : first.substr(colon + 1)) +
                   "chưa chia sẻ khoảnh khắc nào!");
          }
        } else {
          Notice(answer["message"].AsString());
        }
      });
}

void MenuTTNguoichoi::ListKhoanhKhac(const RequestJson& alltrandau) {
  if (!objtrandau) {
    debug::LogWarning("MenuTTNguoichoi: no moment item template");
    return;
  }
  const std::vector<RequestJson> entries = alltrandau.Children();
  // Rows are added at the end of the list, so walking the entries backwards puts the last one on
  // top.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) BuildMoment(*it);
  giaoDienKhoanhKhac->SetActive(true);
}

void MenuTTNguoichoi::BuildMoment(const RequestJson& entry) {
  SceneObject* item = engine::Instantiate(objtrandau.Get(), MomentList());
  // The ids travel in object names: the battle id on the row itself and the server data on its
  // first child.
  item->SetName(entry["idtrandau"].AsString());
  if (SceneObject* host = ChildAt(item, 0)) host->SetName(entry["serverData"].AsString());
  SetText(FindBelow(item, "txttime"), entry["timeTranDau"].AsString());
  SetText(FindBelow(item, "txtLike"), entry["like"].AsString());
  // The sides must be found now, while they still carry the template's names; they are renamed
  // further down.
  SceneObject* side1 = FindBelow(item, "Player1");
  SceneObject* side2 = FindBelow(item, "Player2");
  if (!side1 || !side2) {
    debug::LogWarning("MenuTTNguoichoi: the moment item has no sides");
    // A row without its sides is still shown, with its time and likes already filled in.
    item->SetActive(true);
    return;
  }
  const RequestJson p1 = entry["player1"];
  const RequestJson p2 = entry["player2"];
  SetText(ChildAt(side1, 2), p1["name"].AsString());
  if (auto* result = On<engine::Image>(ChildAt(side1, 3))) {
    result->sprite = GetSpriteThangThua(p1["thangthua"].AsString());
  }
  // Side 1 takes the avatar and frame of the profile on show instead of loading them, so imgavt
  // should be filled before the list is built; side 2 is loaded by its player id.
  if (auto* avatar = On<engine::Image>(ChildAt(side1, 0)); avatar && imgavt) {
    avatar->sprite = imgavt->sprite;
  }
  engine::Image* frame = FrameImage();
  auto* sideFrame = On<engine::Image>(ChildAt(side1, 1));
  auto* frameAnim = frame ? frame->GetComponent<engine::Animator>() : nullptr;
  if (sideFrame && frameAnim && frameAnim->hasController()) {
    auto* anim = sideFrame->GetComponent<engine::Animator>();
    if (!anim) anim = sideFrame->sceneObject()->AddComponent<engine::Animator>();
    anim->SetController(frameAnim->runtimeAnimatorController());
    GamIns::SetNativeSizeAnimator(anim);
  } else if (sideFrame && frame) {
    sideFrame->sprite = frame->sprite;
  }
  SetText(ChildAt(side2, 2), p2["name"].AsString());
  if (auto* result = On<engine::Image>(ChildAt(side2, 3))) {
    result->sprite = GetSpriteThangThua(p2["thangthua"].AsString());
  }
  if (Friend::ins) {
    Friend::ins->LoadAvtFriend(p2["id"].AsString(), On<engine::Image>(ChildAt(side2, 0)),
                               On<engine::Image>(ChildAt(side2, 1)));
  }
  // The sides are renamed by the player number of the battle: if the first entry has "player" =
  // "2", the left side becomes "Player2". StartReplay then finds them by that number and not by
  // their place in the row.
  side1->SetName("Player" + p1["player"].AsString());
  side2->SetName("Player" + p2["player"].AsString());
  item->SetActive(true);
  for (auto [side, player] : {std::pair{side1, p1}, std::pair{side2, p2}}) {
    SceneObject* row = side->FindChild("allTrangBiDoiHinh");
    if (!row || !objkinang) continue;
    for (const RequestJson& skill : player["skillsudung"].Children()) {
      const std::string name = skill.AsString();
      // An empty name and "Khoa" give no icon, so the row holds only the skills that have a
      // picture to load.
      if (name.empty() || name == "Khoa") continue;
      SceneObject* icon = engine::Instantiate(objkinang.Get(), row);
      icon->SetActive(true);
      if (auto* img = On<engine::Image>(icon)) img->sprite = Inventory::LoadSprite(name);
    }
  }
}

engine::SpritePtr MenuTTNguoichoi::GetSpriteThangThua(std::string_view thangthua) const {
  // Only the exact text "Thang" counts as a win; everything else, an empty text included, shows
  // imgLose.
  return thangthua == "Thang" ? imgWin : imgLose;
}

// ---- replays ----------------------------------------------------------------------

void MenuTTNguoichoi::StartReplay() {
  SceneObject* list = MomentList();
  // Climbs from the pressed control to the row directly under the list. A press from elsewhere
  // runs out of parents, ends at null and is refused below.
  SceneObject* item = PressedObject();
  while (item && item->parent() != list) item = item->parent();
  AllMenu* menus = AllMenu::ins.Get();
  if (!item || !menus) {
    debug::LogWarning("MenuTTNguoichoi: the pressed control is not a moment");
    return;
  }
  SceneObject* side1 = FindBelow(item, "Player1");
  SceneObject* side2 = FindBelow(item, "Player2");
  if (!side1 || !side2) {
    debug::LogWarning("MenuTTNguoichoi: the moment has no sides");
    return;
  }
  // Nothing of this menu changes until the handler is called; ReplayOk then does the switching, if
  // the menu still exists.
  modes::HoiXemLai("MenuTTNguoichoi", item, side1, side2, sceneObject()->GetSiblingIndex() + 1,
                    [self = engine::Ref<MenuTTNguoichoi>(this)](const std::string& id, const std::string& link,
                                                              const dataHienPlayer& data) {
                      if (MenuTTNguoichoi* menu = self.Get()) menu->ReplayOk(id, link, data);
                    });
}

void MenuTTNguoichoi::ReplayOk(const std::string& idtrandau, const std::string& linkdata,
                               const dataHienPlayer& data) {
  CrGame* game = CrGame::ins.Get();
  // While Friend's QuaNha is set, the island of number DangODao is shown again, with the day tint
  // and background moved onto it, before the stage takes over. QuaNha is left set on purpose of
  // the way back: QuayVe reads it to choose its branch.
  if (Friend::ins && Friend::ins->QuaNha && game) {
    SceneObject* island =
        CrGame::FindObject(game->AllDao.Get(), "BGDao" + std::to_string(game->DangODao));
    if (island) {
      island->SetActive(true);
      if (game->ngaydem) {
        SceneObject* tint = game->ngaydem->sceneObject();
        tint->SetPosition(island->position());
        tint->SetParent(island, true);
        // The index counts within the parent, so it is set only after the tint has been moved
        // under the island.
        tint->SetSiblingIndex(4);
      }
      if (game->Bg) game->Bg->sceneObject()->SetPosition(island->position());
    }
    Friend::ins->DataDao = RequestJson();
  }
  if (NetworkManager* road = NetworkManager::ins.Get()) {
    // The arena is emptied and hidden when there is one; As<LoiDai> gives null otherwise and the
    // step is skipped.
    if (auto* arena = road->loidai.As<LoiDai>().Get()) {
      arena->Clear();
      arena->sceneObject()->SetActive(false);
    }
  }
  if (VienChinh* stage = VienChinh::vienchinh.Get()) {
    if (auto* bg = On<engine::SpriteRenderer>(ChildAt(stage->sceneObject(), {0, 0}))) {
      bg->sprite = Inventory::LoadSprite("BGBanDem");
    }
  }
  // Set before the replay starts, so that the way back is known however soon it ends. It calls a
  // static method and captures nothing, since this menu may no longer exist by then.
  ReplayData::quayve = [] { MenuTTNguoichoi::QuayVe(); };
  if (StartReplayFn()) StartReplayFn()(idtrandau, linkdata, data);
  sceneObject()->SetActive(false);
}

void MenuTTNguoichoi::QuayVe() {
  // Runs without a menu object, so everything is reached through the singletons, and each one that
  // is absent is passed over.
  if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyallMenu("");
  if (GiaoDienPVP* pvp = GiaoDienPVP::ins.Get()) pvp->sceneObject()->SetActive(false);
  if (VienChinh* stage = VienChinh::vienchinh.Get()) stage->SetEnabled(false);
  CrGame* game = CrGame::ins.Get();
  if (game && game->giaodien) game->giaodien->SetActive(true);
  AudioManager::SetSoundBg("nhacnen0", false);
  // With QuaNha set the return is left to GoHome, and the island and arena steps below are
  // skipped.
  if (Friend::ins && Friend::ins->QuaNha) {
    Friend::ins->GoHome(false);
    return;
  }
  if (!game) return;
  if (SceneObject* island =
          CrGame::FindObject(game->AllDao.Get(), "BGDao" + std::to_string(game->DangODao))) {
    island->SetActive(true);
    const engine::Vec3 at = island->position();
    // Only x and y follow the island; z is held at -10 whatever the island's own depth.
    game->sceneObject()->SetPosition({at.x, at.y, -10});
  }
  if (game->txtDanhVong) game->txtDanhVong->sceneObject()->SetActive(false);
  NetworkManager* road = NetworkManager::ins.Get();
  auto* arena = road ? road->loidai.As<LoiDai>().Get() : nullptr;
  if (arena && arena->CanvasS && arena->GiaoDien) {
    // The arena's interface goes back under its canvas first, because the sibling index 2 counts
    // among the canvas's children; then the objects listed in objGiaoDienOff are shown again.
    arena->GiaoDien->SetParent(arena->CanvasS.Get(), true);
    arena->GiaoDien->SetSiblingIndex(2);
    for (const auto& off : arena->objGiaoDienOff) {
      if (off) off->SetActive(true);
    }
  }
}

}  // namespace game
