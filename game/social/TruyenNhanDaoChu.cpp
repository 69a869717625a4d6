/*
 * Turns showing the menu and each of its request buttons into one forced server request, then
 * updates the menu from the answer. OnEnable loads the whole state through ShowState, while the
 * other handlers change only what their request touched. Their answers pass through WhenOk, which
 * stops refusals and drops successes for a menu that is gone, so the success callbacks can use the
 * menu directly. The amounts are not kept as numbers; they live only in the displayed texts.
 */
#include "game/social/TruyenNhanDaoChu.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/net/NetworkManager.h"
#include "game/net/RequestJson.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/social/Friend.h"
#include "game/net/Send.h"
#include "game/social/MenuRequests.h"

namespace game {

using engine::ChildAt;

void TruyenNhanDaoChu::Reflect(engine::Reflector<TruyenNhanDaoChu>& r) {
  r.Field("txtSoTruyenNhan", &TruyenNhanDaoChu::txtSoTruyenNhan)
      .Field("txtSoExp", &TruyenNhanDaoChu::txtSoExp)
      .Field("txtSoKimCuong", &TruyenNhanDaoChu::txtSoKimCuong)
      .Field("ThietLap", &TruyenNhanDaoChu::ThietLap)
      .Field("XoaSuPhu", &TruyenNhanDaoChu::XoaSuPhu)
      .Field("btnNhanExp", &TruyenNhanDaoChu::btnNhanExp)
      .Field("btnNhanKc", &TruyenNhanDaoChu::btnNhanKc)
      .Field("inputName", &TruyenNhanDaoChu::inputName)
      .Method("ChonTruyenNhan", &TruyenNhanDaoChu::ChonTruyenNhan)
      .Method("XoaTruyenNhan", &TruyenNhanDaoChu::XoaTruyenNhan)
      .Method("NhanQua", &TruyenNhanDaoChu::NhanQua)
      .Method("Exit", &TruyenNhanDaoChu::Exit);
}

// The count is inserted as the server sent it, without parsing: "5" appears as a green 5 through
// the rich text colour tag.
std::string TruyenNhanDaoChu::TextTruyenNhan(const std::string& so) {
  return "Số truyền nhân đã thu nạp : <color=#00ff00ff>" + so + " </color>";
}
std::string TruyenNhanDaoChu::TextExp(const std::string& so) {
  return "Số kinh nghiệm nhận được từ truyền nhân : <color=#00ff00ff>" + so + "</color>";
}
std::string TruyenNhanDaoChu::TextKimCuong(const std::string& so) {
  return "Số <color=#ff00ffff>kim cương</color> nhận được từ truyền nhân : <color=#ff00ffff>" + so +
         "</color>";
}

namespace {

// These helpers skip a control that is unset or gone, so the rest of an update still runs.
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (t) t->text = s;
}
void SetInteractable(const engine::Ref<engine::Button>& b, bool on) {
  if (b) b->interactable = on;
}
void EmptyField(const engine::Ref<engine::InputField>& f) {
  if (f) f->SetText("");
}

}  // namespace

// The answer of a forced request: "0" runs onOk on the menu if it is still
// there, anything else shows the message and re-enables `reenable`.
net::Answer TruyenNhanDaoChu::WhenOk(void (*onOk)(TruyenNhanDaoChu&, const RequestJson&),
                                     engine::Ref<engine::Button> reenable) {
  // Captures a Ref instead of this, because the answer can arrive after the menu was destroyed.
  // onOk is a plain function pointer, so callbacks cannot capture anything and work only from the
  // menu and the answer.
  return [self = engine::Ref<TruyenNhanDaoChu>(this), onOk, reenable](const RequestJson& answer) {
    if (answer["status"].AsString() != "0") {
      menureq::Notice(answer["message"].AsString());
      // Requests without a button pass an empty Ref, which makes this a no-op. On success the
      // button is left disabled.
      SetInteractable(reenable, true);
      return;
    }
    if (TruyenNhanDaoChu* menu = self.Get()) onOk(*menu, answer);
  };
}

// The counterpart of ShowSuPhu: each switches its own panel on and the other off, so the two are
// not shown together.
void TruyenNhanDaoChu::ShowThietLap() {
  if (ThietLap) ThietLap->SetActive(true);
  if (XoaSuPhu) XoaSuPhu->SetActive(false);
}

void TruyenNhanDaoChu::ShowSuPhu(const RequestJson& data) {
  if (ThietLap) ThietLap->SetActive(false);
  engine::SceneObject* panel = XoaSuPhu.Get();
  if (!panel) return;
  panel->SetActive(true);
  if (auto* name = ChildAt(panel, 0) ? ChildAt(panel, 0)->GetComponent<engine::Text>() : nullptr)
    name->text = data["namesuphu"].AsString();
  // Gives null for a missing child or one without an Image, and LoadAvtFriend is handed that null.
  auto image = [panel](int i) -> engine::Image* {
    engine::SceneObject* o = ChildAt(panel, i);
    return o ? o->GetComponent<engine::Image>() : nullptr;
  };
  if (Friend::ins) Friend::ins->LoadAvtFriend(data["idsuphu"].AsString(), image(1), image(2));
}

void TruyenNhanDaoChu::ShowState(const RequestJson& data) {
  // An empty master name means that no master is chosen yet.
  if (data["namesuphu"].AsString().empty()) {
    ShowThietLap();
  } else {
    ShowSuPhu(data);
  }
  const std::string exp = data["exp"].AsString();
  const std::string kimcuong = data["kimcuong"].AsString();
  SetText(txtSoTruyenNhan, TextTruyenNhan(data["sotruyennhan"].AsString()));
  SetText(txtSoExp, TextExp(exp));
  SetText(txtSoKimCuong, TextKimCuong(kimcuong));
  // The amounts are compared as text. With exp "0" and kimcuong "15" only the diamond button can
  // be pressed.
  SetInteractable(btnNhanExp, exp != "0");
  SetInteractable(btnNhanKc, kimcuong != "0");
  menureq::HideWaitOverlay();
}

void TruyenNhanDaoChu::OnEnable() {
  net::Send("TruyenNhanDaoChu", kLop, "XemTruyenNhan",
            WhenOk([](TruyenNhanDaoChu& m, const RequestJson& a) { m.ShowState(a["data"]); }), net::Gate::Force);
}

void TruyenNhanDaoChu::ChonTruyenNhan() {
  if (!inputName || inputName->text().empty()) return;
  RequestJson data;
  data["taikhoanchon"] = inputName->text();
  net::Send("TruyenNhanDaoChu", kLop, "ChonTruyenNhan", data, WhenOk([](TruyenNhanDaoChu& m, const RequestJson& a) {
    // Needs only "namesuphu" and "idsuphu" from the answer; the counts and claim buttons stay as
    // they were. The input is cleared on success only, so a refused account name can be corrected.
    m.ShowSuPhu(a["data"]);
    EmptyField(m.inputName);
  }), net::Gate::Force);
}

void TruyenNhanDaoChu::XoaTruyenNhan() {
  net::Send("TruyenNhanDaoChu", kLop, "XoaTruyenNhan", WhenOk([](TruyenNhanDaoChu& m, const RequestJson&) {
    m.ShowThietLap();
    EmptyField(m.inputName);
  }), net::Gate::Force);
}

void TruyenNhanDaoChu::NhanQua(std::string qua) {
  const bool exp = qua == "exp";
  engine::Ref<engine::Button> button;
  // The pressed control is preferred, so the button actually tapped is the one locked. The field
  // for the claimed kind is the fallback.
  if (engine::SceneObject* pressed = menureq::Pressed())
    button = pressed->GetComponent<engine::Button>();
  if (!button) button = exp ? btnNhanExp : btnNhanKc;
  // Locked before sending, so a second tap cannot send the claim again while the first is pending.
  // WhenOk unlocks it on a refusal.
  SetInteractable(button, false);
  RequestJson data;
  data["qua"] = qua;
  // The request is the same in both branches. They are separate because the callback cannot
  // capture which text to reset to "0".
  if (exp) {
    net::Send("TruyenNhanDaoChu", kLop, "NhanQuaTruyenNhan", data,
              WhenOk([](TruyenNhanDaoChu& m, const RequestJson&) { SetText(m.txtSoExp, TextExp("0")); }, button),
              net::Gate::Force);
  } else {
    net::Send("TruyenNhanDaoChu", kLop, "NhanQuaTruyenNhan", data,
              WhenOk([](TruyenNhanDaoChu& m,
                        const RequestJson&) { SetText(m.txtSoKimCuong, TextKimCuong("0")); },
                     button),
              net::Gate::Force);
  }
}

void TruyenNhanDaoChu::Exit() {
  if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu("MenuTruyenNhan");
}

}  // namespace game
