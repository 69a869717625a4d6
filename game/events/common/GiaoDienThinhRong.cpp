/*
 * Draws the exchange list from a server answer and sends back the row the player picks. ParseData
 * binds g first, because both counter setters find their labels through it, then redraws the rows.
 * DoiQua sends the pressed row's key and hands a successful answer to ParseData again, so that
 * answer has to carry the full state and not just the changed row.
 */
#include "game/events/common/GiaoDienThinhRong.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/EventManager.h"
#include "game/net/Send.h"
#include "game/net/debug.h"

namespace game {

using engine::SceneObject;
using events::ChildAt;
using events::SetText;

void GiaoDienThinhRong::Reflect(engine::Reflector<GiaoDienThinhRong>& r) {
  r.Method("DoiQua", &GiaoDienThinhRong::DoiQua).Method("CloseMenu", &GiaoDienThinhRong::CloseMenu);
}

void GiaoDienThinhRong::ParseData(const RequestJson& answer) {
  g = ChildAt(sceneObject(), 0);
  SetTxtDaDoiRong(answer["RongDaDoi"].AsString());
  SceneObject* view = g.Get() != nullptr ? g->FindChild("ScrollView") : nullptr;
  SceneObject* rows = ChildAt(ChildAt(view, 0), 0);
  const std::vector<RequestJson> entries = answer["allQua"].Children();
  for (int i = 0; rows != nullptr && i < rows->ChildCount(); ++i) {
    SceneObject* row = rows->Child(i);
    // Rows are fixed in the menu and matched to entries by position. With 5 rows and 3 entries,
    // rows 3 and 4 get an empty limit and a disabled button; entries past the last row are not
    // shown.
    const bool has = i < static_cast<int>(entries.size());
    const RequestJson entry = has ? entries[static_cast<std::size_t>(i)] : RequestJson();
    SetText(row->FindChild("txtGioiHan"), has ? entry["txtdadoi"].AsString() : "");
    events::SetInteractable(row->FindChild("btnDoi"), has && entry["btn"].AsBool());
  }
  SetLenhBaiCo(answer["LenhBai"].AsString());
}

void GiaoDienThinhRong::SetTxtDaDoiRong(const std::string& d) {
  SceneObject* label = g.Get() != nullptr ? g->FindChild("txtDaDoiRong") : nullptr;
  // The count is compared as text: "0" gives a lime 0/1, any other value a red one, so "1" reads
  // 1/1 in red.
  SetText(label, "Đã đổi\r\n" + (d == "0" ? std::string("<color=lime>0/1</color>") : "<color=red>" + d + "/1</color>"));
}

void GiaoDienThinhRong::SetLenhBaiCo(const std::string& n) {
  SetText(g.Get() != nullptr ? g->FindChild("txtSoLenhBaiCo") : nullptr, "Đang có: " + n);
}

void GiaoDienThinhRong::DoiQua() {
  SceneObject* pressed = events::Pressed();
  EventManager* host = EventManager::ins.Get();
  if (pressed == nullptr || pressed->parent() == nullptr || host == nullptr) {
    debug::LogWarning("GiaoDienThinhRong: no row pressed or no event screen; nothing sent");
    return;
  }
  RequestJson data;
  // The key is the row's object name, so renaming a row in the menu changes what the server is
  // asked for.
  data["keyqua"] = pressed->parent()->name();
  net::Send(kMenu, this, host->nameEvent, "DoiQuaGiaoDienThinhRong", data,
            [](GiaoDienThinhRong& s, const RequestJson& answer) {
              if (!EventStatusOkText(answer)) return;
              s.ParseData(answer);
              EventNotice("Đã đổi!");
            });
}

void GiaoDienThinhRong::CloseMenu() {
  if (EventManager* host = EventManager::ins.Get()) host->DestroyMenu(kMenu);
}

}  // namespace game
