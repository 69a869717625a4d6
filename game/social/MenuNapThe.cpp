/*
 * Sends a prepaid card by two separate roads that share the typed code and serial and the chosen
 * carrier and face value. The two button handlers go through Select, which stores the pressed
 * button's name as the choice; both senders read that text as it stands, so an unmade choice goes
 * out as whatever the field holds. Nap first puts its address through KenhAnToan and stops there
 * if refused, while GuiThe builds a request for net::Send.
 */
#include "game/social/MenuNapThe.h"

#include <algorithm>
#include <cctype>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "game/net/NetworkManager.h"
#include "game/net/PlainRequest.h"
#include "game/net/Send.h"
#include "game/net/Session.h"
#include "game/net/debug.h"
#include "game/shell/CrGame.h"
#include "game/social/InfoThe.h"

namespace game {

namespace {

constexpr std::string_view kLoiKetNoi = "Lỗi kết nối";

std::string Lower(std::string_view s) {
  std::string out(s);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // plain char can give for bytes above 127.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

void Notice(std::string_view text, bool ok) {
  if (CrGame* game = CrGame::ins.Get()) game->OnThongBao(true, text, ok);
}

}  // namespace

bool MenuNapThe::KenhAnToan(std::string_view url) {
  const std::string lower = Lower(url);
  if (lower.starts_with("https://")) return true;
  if (!lower.starts_with("http://")) return false;
  std::string_view rest = std::string_view(lower).substr(7);
  // Cuts off path, query and fragment: "localhost:8080/napthe" becomes "localhost:8080", and the
  // port goes below, leaving "localhost".
  rest = rest.substr(0, rest.find_first_of("/?#"));
  // Without this, "localhost:x@other" would be cut at its first colon and pass as "localhost",
  // though the host is "other".
  if (rest.find('@') != std::string_view::npos) return false;  // no user part
  std::string_view host;
  if (rest.starts_with("[")) {
    // An IPv6 host holds colons, so it is cut at its bracket; with no closing bracket npos + 1
    // wraps to 0 and the empty host is refused.
    host = rest.substr(0, rest.find(']') + 1);
  } else {
    host = rest.substr(0, rest.find(':'));
  }
  return host == "localhost" || host == "127.0.0.1" || host == "[::1]";
}

void MenuNapThe::Select(engine::Ref<engine::SceneObject>& mark, std::string& choice) {
  engine::EventSystem* events = engine::EventSystem::current();
  engine::SceneObject* pressed = events != nullptr ? events->currentSelectedGameObject() : nullptr;
  if (pressed == nullptr) {
    debug::LogWarning("MenuNapThe: a choice without a pressed button");
    return;
  }
  if (engine::SceneObject* m = mark.Get()) {
    engine::Vec3 at = pressed->position();
    at.x += kMarkShift;
    m->SetPosition(at);
    m->SetActive(true);
  }
  choice = pressed->name();
}

void MenuNapThe::SelectNhaMang() { Select(DauVNhaMang, NhaMang); }
void MenuNapThe::SelectMenhGia() { Select(DauVMenhGia, MenhGia); }

std::string MenuNapThe::Typed(const engine::Ref<engine::InputField>& field) const {
  return field ? field->text() : std::string();
}

void MenuNapThe::Nap() {
  const std::string url = PlainRequest::GameServer() + "Napthe";
  if (!KenhAnToan(url)) {
    // The address itself is not logged: only why the card stays here.
    debug::LogWarning("MenuNapThe: the game server is not reached over https; the card is not sent");
    Notice(kLoiKetNoi, true);
    return;
  }
  Session* session = Session::Current();
  Notice("Đang gửi thẻ lên hệ thống", false);
  const InfoThe the(session != nullptr ? session->AccountId() : std::string(), Typed(inputMaThe),
                    Typed(inputSeri), NhaMang, MenhGia);
  // The handler captures nothing of the menu, so an answer may arrive after the menu is gone.
  PlainRequest::GamePost(url, the.ToJson(), [](const PlainAnswer& answer) {
    Notice(answer.ok ? std::string_view(answer.text) : kLoiKetNoi, true);
  });
}

void MenuNapThe::GuiThe() {
  CrGame* game = CrGame::ins.Get();
  if (NetworkManager::isSend && game != nullptr && game->panelLoadDao) game->panelLoadDao->SetActive(true);
  RequestJson j;
  j["class"] = "NapThe";
  j["method"] = "GuiThe";
  j["data"]["telco"] = NhaMang;
  j["data"]["code"] = Typed(inputMaThe);
  j["data"]["serial"] = Typed(inputSeri);
  j["data"]["amount"] = MenhGia;
  net::Send("MenuNapThe", j,
      [](const RequestJson& answer) {
        Notice(answer["message"].AsString(), true);
        if (CrGame* g = CrGame::ins.Get(); g != nullptr && g->panelLoadDao) g->panelLoadDao->SetActive(false);
      });
}

}  // namespace game
