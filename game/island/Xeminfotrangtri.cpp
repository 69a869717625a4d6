/*
 * Fetches a decoration's description from the server on a press and hides it on release. B ties
 * the two together: the answer is shown only while it is still true, and the length stored then is
 * what the release passes to OffThongBaoNhanh.
 */
#include "game/island/Xeminfotrangtri.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/text/Strings.h"
#include "game/island/ThamBan.h"
#include "game/net/RequestJson.h"
#include "game/net/Send.h"
#include "game/shell/CrGame.h"

namespace game {

void Xeminfotrangtri::Reflect(engine::Reflector<Xeminfotrangtri>& r) {
  r.Field("B", &Xeminfotrangtri::B).Method("XemInfoTrangTri", &Xeminfotrangtri::XemInfoTrangTri);
}

void Xeminfotrangtri::XemInfoTrangTri(bool b) {
  CrGame* game = CrGame::ins.Get();
  if (ThamBan::DangQuaNha() || game == nullptr) return;
  B = b;
  if (!b) {
    game->OffThongBaoNhanh(length);
    return;
  }
  engine::SceneObject* decoration = sceneObject()->parent();
  RequestJson j;
  j["class"] = "Main";
  j["method"] = "XemItemTrangTri";
  j["data"]["nametrangtri"] = decoration != nullptr ? decoration->name() : std::string();
  j["data"]["dao"] = std::to_string(game->DangODao);
  net::Send("Xeminfotrangtri", j, [self = engine::Ref<Xeminfotrangtri>(this)](const RequestJson& ans) {
    CrGame* g = CrGame::ins.Get();
    Xeminfotrangtri* tip = self.Get();
    if (g == nullptr) return;
    const std::string message = ans["message"].AsString();
    // A refusal is shown even after the release or when the tooltip is gone, because B is tested
    // only for a good answer.
    if (ans["status"].AsString() != "0") {
      g->OnThongBaoNhanh(message, 2, true);
    } else if (tip != nullptr && tip->B) {
      tip->length = static_cast<std::int16_t>(engine::text::Utf8Length(message));
      g->OnThongBaoNhanh(message, 2, false);
    }
  });
}

}  // namespace game
