/*
 * Builds the fight log's rows from the lobby's answer and starts replays from them. ParseData has
 * AddRow clone the template for each fight, and AddRow keeps the fight id and the record's host in
 * object names, so the row itself is the data that StartReplay passes on. Once the player agrees
 * to watch, ReplayOk prepares the stage, registers QuayVe as the way back and hands over to
 * ReplayData. QuayVe and the answer to Share work without the menu, which may be gone by the time
 * they run.
 */
#include "game/modes/MenuNhatKiLoiDai.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/text/Number.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/ReplayData.h"
#include "game/battle/VienChinh.h"
#include "game/modes/GiaoDienPVP.h"
#include "game/net/GamIns.h"
#include "game/net/NetworkManager.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/ThongBaoChon.h"
#include "game/island/ThamBan.h"
#include "game/modes/HoiXemLai.h"
#include "game/modes/ManHinh.h"
#include "game/net/Send.h"

namespace game {

using engine::ChildAt;
using engine::SceneObject;

namespace {

constexpr std::string_view kMenu = "MenuNhatKiLoiDai";

// Accepts null, so a look-up that found no child can be passed straight in and the caller has one
// result to test.
template <class T>
T* On(SceneObject* o) {
  return o ? o->GetComponent<T>() : nullptr;
}
void SetText(SceneObject* o, const std::string& text) {
  if (auto* t = On<engine::Text>(o)) t->text = text;
}
void Notice(std::string_view text) { modes::ThongBaoNhanh(std::string(text)); }

// The player's own frame onto a plate's frame: the same animation (at its
// natural size) when the shell's frame is animated, else its picture.
void CopyOwnFrame(engine::Image* plateFrame) {
  CrGame* game = CrGame::ins.Get();
  engine::Image* own = game ? game->khungAvatar.Get() : nullptr;
  if (!plateFrame || !own) return;
  auto* ownAnim = own->GetComponent<engine::Animator>();
  if (ownAnim && ownAnim->hasController()) {
    auto* anim = plateFrame->GetComponent<engine::Animator>();
    // The row template may come without an Animator on its frame, so one is added only when the
    // shell's frame is animated.
    if (!anim) anim = plateFrame->sceneObject()->AddComponent<engine::Animator>();
    anim->SetController(ownAnim->runtimeAnimatorController());
    GamIns::SetNativeSizeAnimator(anim);
  } else {
    plateFrame->sprite = own->sprite.value();
  }
}

// The player's own avatar: the picture of the frame's parent.
engine::SpritePtr OwnAvatar() {
  // Null when the shell, its frame, the frame's parent or that parent's Image is absent; AddRow
  // then assigns a null sprite to the plate.
  CrGame* game = CrGame::ins.Get();
  engine::Image* frame = game ? game->khungAvatar.Get() : nullptr;
  auto* avatar = frame ? On<engine::Image>(frame->sceneObject()->parent()) : nullptr;
  return avatar ? avatar->sprite.value() : nullptr;
}

}  // namespace

// The strings are the keys the members are registered under, so renaming a member in C++ should
// leave its string as it is.
void MenuNhatKiLoiDai::Reflect(engine::Reflector<MenuNhatKiLoiDai>& r) {
  r.Field("imgWin", &MenuNhatKiLoiDai::imgWin)
      .Field("imgLose", &MenuNhatKiLoiDai::imgLose)
      .Field("imglen", &MenuNhatKiLoiDai::imglen)
      .Field("objInfo", &MenuNhatKiLoiDai::objInfo)
      .Field("Content", &MenuNhatKiLoiDai::Content)
      .Method("StartReplay", &MenuNhatKiLoiDai::StartReplay)
      .Method("Exit", &MenuNhatKiLoiDai::Exit)
      .Method("OpenShare", &MenuNhatKiLoiDai::OpenShare)
      .Method("Share", &MenuNhatKiLoiDai::Share);
}

// Only the exact text "Thang" counts as a win; an empty or differently written value gives the
// loss mark.
engine::SpritePtr MenuNhatKiLoiDai::GetSpriteThangThua(const std::string& thangthua) const {
  return thangthua == "Thang" ? imgWin : imgLose;
}

// Rows are added to Content and earlier ones are not cleared, so a second call on the same menu
// would list its fights below the first ones.
void MenuNhatKiLoiDai::ParseData(const RequestJson& json) {
  if (!objInfo || !Content) {
    debug::LogWarning("MenuNhatKiLoiDai: no row template or list; the fight log stays empty");
    return;
  }
  const std::vector<RequestJson> fights = json["alltrandau"].Children();
  // The answer runs from oldest to newest, so it is walked backwards: fights A, B, C become rows
  // C, B, A.
  for (auto it = fights.rbegin(); it != fights.rend(); ++it) AddRow(*it);
}

void MenuNhatKiLoiDai::AddRow(const RequestJson& fight) {
  SceneObject* row = engine::Instantiate(objInfo.Get(), Content.Get());
  row->SetName(fight["idtrandau"].AsString());
  if (SceneObject* host = ChildAt(row, 0)) host->SetName(fight["serverData"].AsString());
  const RequestJson p1 = fight["player1"];
  const RequestJson p2 = fight["player2"];
  // Both plates are looked up before either is renamed, because the renaming below can swap their
  // names. With "player" equal to "2" for player1 and "1" for player2, the plate found here as
  // "Player1" ends up as "Player2", and a later look-up by name would return the other plate.
  SceneObject* plate1 = row->FindChild("Player1");
  SceneObject* plate2 = row->FindChild("Player2");
  if (plate1) {
    SetText(ChildAt(plate1, 2), p1["name"].AsString());
    if (auto* mark = On<engine::Image>(ChildAt(plate1, 3))) {
      mark->sprite = GetSpriteThangThua(p1["thangthua"].AsString());
    }
    // player1 is taken to be the local player whichever side they fought on, so the picture and
    // frame come from the shell; only player2's are loaded by id.
    if (auto* avatar = On<engine::Image>(ChildAt(plate1, 0))) avatar->sprite = OwnAvatar();
    CopyOwnFrame(On<engine::Image>(ChildAt(plate1, 1)));
  }
  if (plate2) {
    SetText(ChildAt(plate2, 2), p2["name"].AsString());
    if (auto* mark = On<engine::Image>(ChildAt(plate2, 3))) {
      mark->sprite = GetSpriteThangThua(p2["thangthua"].AsString());
    }
    island::LoadAvtFriend(p2["id"].AsString(), On<engine::Image>(ChildAt(plate2, 0)),
                          On<engine::Image>(ChildAt(plate2, 1)));
  }
  // Named by the sides the players had: "Player1" is the fight's first side.
  if (plate1) plate1->SetName("Player" + p1["player"].AsString());
  if (plate2) plate2->SetName("Player" + p2["player"].AsString());
  SetText(row->FindChild("txttime"), fight["timeTranDau"].AsString());
  SetText(row->FindChild("txtphongthu"), fight["trangthaiphongthu"].AsString());

  const std::string change = fight["topthaydoi"].AsString();
  // Text that is not a number counts as 0 and so reads as an unchanged rank. "3" gives a lime 3
  // with the arrow, "-2" a red 2 with the arrow.
  const int t = engine::text::ParseInt(change).value_or(0);
  SceneObject* hang = row->FindChild("txtHang");
  SceneObject* arrow = ChildAt(hang, 0);
  if (t == 0) {
    SetText(hang, "Hạng: Không đổi");
  } else if (t > 0) {
    SetText(hang, "Hạng: <color=lime>" + change + "</color>");
    // Only a rise sets the picture; a fall shows the arrow with the sprite the template gave it.
    if (auto* img = On<engine::Image>(arrow)) img->sprite = imglen;
    if (arrow) arrow->SetActive(true);
  } else {
    // Widened before abs because the lowest int has no positive counterpart in int: -2147483648
    // becomes 2147483648 here instead of overflowing.
    SetText(hang, "Hạng: <color=red>" + std::to_string(std::abs(static_cast<long long>(t))) +
                      "</color>");
    if (arrow) arrow->SetActive(true);
  }
  // Switched on last, so the row appears only when all its texts and pictures are set.
  row->SetActive(true);
}

void MenuNhatKiLoiDai::StartReplay() {
  // The handler gets no argument, so the row is worked out from the selected control; this holds
  // only while the button is a direct child of the row.
  SceneObject* pressed = modes::DangChon();
  SceneObject* row = pressed ? pressed->parent() : nullptr;
  SceneObject* plate1 = row ? row->FindChild("Player1") : nullptr;
  SceneObject* plate2 = row ? row->FindChild("Player2") : nullptr;
  if (!plate1 || !plate2) {
    debug::LogWarning("MenuNhatKiLoiDai: the replay button is not on a fight row with both plates");
    return;
  }
  modes::HoiXemLai("MenuNhatKiLoiDai", row, plate1, plate2, sceneObject()->GetSiblingIndex() + 1,
                    [self = engine::Ref<MenuNhatKiLoiDai>(this)](const std::string& id, const std::string& host,
                                                               const dataHienPlayer& data) {
                      if (MenuNhatKiLoiDai* menu = self.Get()) menu->ReplayOk(id, host, data);
                    });
}

void MenuNhatKiLoiDai::ReplayOk(const std::string& idtrandau, const std::string& linkdata,
                                const dataHienPlayer& data) {
  if (VienChinh* stage = VienChinh::vienchinh.Get()) stage->SetBGMap("BGBanDem");
  // The return handler is in place before the replay starts. It is a static function because the
  // menu that started the replay no longer exists when the player leaves it.
  ReplayData::quayve = &MenuNhatKiLoiDai::QuayVe;
  ReplayData::StartReplay(idtrandau, linkdata, data);
}

void MenuNhatKiLoiDai::QuayVe() {
  // Each object is fetched afresh and checked by itself, so a missing HUD or stage does not keep
  // the lobby from being shown.
  if (GiaoDienPVP* hud = GiaoDienPVP::ins.Get()) hud->sceneObject()->SetActive(false);
  if (VienChinh* stage = VienChinh::vienchinh.Get()) stage->SetEnabled(false);
  NetworkManager* road = NetworkManager::ins.Get();
  if (road && road->menuLoiDai) {
    road->menuLoiDai->SetActive(true);
  } else {
    debug::LogWarning("MenuNhatKiLoiDai: no challenge lobby to return to");
  }
}

void MenuNhatKiLoiDai::Exit() {
  // Goes through the shell's menu handling by name when there is one; only without it is the
  // object destroyed directly.
  if (AllMenu* menus = AllMenu::ins.Get()) {
    menus->DestroyMenu(kMenu);
  } else {
    engine::Destroy(sceneObject());
  }
}

void MenuNhatKiLoiDai::OpenShare() {
  Notice("Tính năng chưa mở!");
}

void MenuNhatKiLoiDai::Share(const std::string& idtrandau) {
  RequestJson data;
  data["idtrandau"] = idtrandau;
  // The answer's handler captures nothing, so it can run after this menu has been closed.
  net::Send("MenuNhatKiLoiDai", "ReplayData", "ShareTranDau", data,
            [](const RequestJson& answer) { Notice(answer["message"].AsString()); });
}

}  // namespace game
