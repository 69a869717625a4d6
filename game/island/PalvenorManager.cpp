/*
 * Turns server records into scene objects on an island: a dragon from its template, or an event
 * item with its touch handlers. ParsePalvenor checks container, stars and template before anything
 * is placed, then applies the size hook, the parent and the spawner, and sets the champion mark
 * last, because the mark hangs on the label canvas reached through the dragon's
 * PalvenorController. QuaNha chooses between the player's own islands and a friend's, for marks as
 * well as items. The hooks and the single gold mark are static state shared by all calls, and
 * touches and eating leave as CrGame operations.
 */
#include "game/island/PalvenorManager.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/text/Number.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/island/DraInstantiate.h"
#include "game/island/PalvenorController.h"
#include "game/net/EventJson.h"
#include "game/net/RequestJson.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;

// Leaves out untouched when the text is neither word, so a caller must set its own default. The
// cast to unsigned char is needed because tolower is undefined for negative values, which bytes of
// accented text can be.
bool PalvenorManager::ParseBool(std::string_view text, bool& out) {
  auto same = [text](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    }
    return true;
  };
  if (same("true")) {
    out = true;
    return true;
  }
  if (same("false")) {
    out = false;
    return true;
  }
  return false;
}

// ParseName("Rong", false, "3") gives "Rong <color=yellow>(3 sao)</color>"; a golden dragon gets
// the orange tag in front.
std::string PalvenorManager::ParseName(std::string_view name, bool hoangkim, std::string_view saorong) {
  std::string stars = "<color=yellow>(" + std::string(saorong) + " sao)</color>";
  if (hoangkim) return "<color=orange>[Hoàng Kim]</color> " + std::string(name) + stars;
  return std::string(name) + " " + stars;
}

SceneObject* PalvenorManager::ParsePalvenor(const RequestJson& data, std::uint8_t dao, Vec3 vectarget,
                                            SceneObject* chuarongdao) {
  const std::string nameobject = data["nameobject"].AsString();
  const std::string namerong = data["namerong"].AsString();
  if (!chuarongdao) {
    SceneObject* all = CrGame::ins ? CrGame::ins->AllDao.Get() : nullptr;
    SceneObject* island = CrGame::FindObject(all, "BGDao" + std::to_string(dao));
    chuarongdao = CrGame::FindObject(island, "RongDao");
  }
  const std::string id = data["id"].AsString();
  const std::string sao = data["sao"].AsString();
  // Any non-empty hoangkim text counts as golden, and a golden dragon shows its label even when
  // hienthiten is off.
  const bool golden = !data["hoangkim"].AsString().empty();
  bool show = false;
  if (!ParseBool(data["chiso"]["hienthiten"].AsString(), show)) show = false;
  const std::string label = golden || show ? ParseName(namerong, golden, sao) : std::string();

  if (!chuarongdao) {
    engine::log::Warning("ParsePalvenor: island " + std::to_string(dao) + " has no RongDao; dragon " + id +
                         " not placed");
    return nullptr;
  }
  // The range is checked before the template is instantiated, because the size hook takes the
  // stars as one byte: 256 would wrap to 0.
  const auto stars = engine::text::ParseInt(sao);
  if (!stars || *stars < 0 || *stars > 255) {
    engine::log::Warning("ParsePalvenor: dragon " + id + " has stars \"" + sao + "\"; not placed");
    return nullptr;
  }
  // A length below 0.00001 counts as no target. The spot is then drawn around the container, with
  // a whole-number offset in x and a fractional one in y.
  if (vectarget.sqrMagnitude() < 1e-10f) {
    const Vec3 p = chuarongdao->position();
    const int k = engine::Random::Range(-3, 3);
    const float r = engine::Random::Range(-2.5f, 2.5f);
    vectarget = {p.x - static_cast<float>(k), p.y + r, 0};
  }
  const std::string kind = nameobject + data["tienhoa"].AsString();
  auto t = Inventory::GetObjRong(kind);
  SceneObject* rong = t ? engine::Instantiate(*t, vectarget) : nullptr;
  if (!rong) {
    engine::log::Warning("ParsePalvenor: no dragon template \"" + kind + "\"");
    return nullptr;
  }
  if (hooks.SetScaleDragon) hooks.SetScaleDragon(nameobject, static_cast<std::uint8_t>(*stars), rong);
  rong->SetParent(chuarongdao, true);
  rong->SetPosition(vectarget);
  if (auto* spawner = rong->GetComponent<DraInstantiate>()) {
    spawner->DraInsIsland(DataPalvenor(label, id));
  } else {
    engine::log::Warning("ParsePalvenor: template \"" + kind + "\" has no DraInstantiate");
    // The object's name must be the dragon id even without a spawner: XemTimeTieuHoa sends the
    // name as idrong.
    rong->SetName(id);
  }
  bool champion = false;
  if (ParseBool(data["chiso"]["chientuong"].AsString(), champion) && champion) {
    if (QuaNha()) {
      SetChienTuongDo(rong);
    } else {
      SetChienTuong(rong);
    }
  }
  return rong;
}

namespace {

// The label canvas of a spawned dragon (the parent of its label), or null.
SceneObject* LabelCanvas(SceneObject* dragon) {
  auto* c = dragon ? dragon->GetComponent<PalvenorController>() : nullptr;
  engine::Text* t = c ? c->txtNameRong() : nullptr;
  return t ? t->sceneObject()->parent() : nullptr;
}

SceneObject* MakeMark(const char* name, bool vang) {
  SceneObject* mark = SceneObject::Create(name);
  auto* img = mark->AddComponent<engine::Image>();
  if (PalvenorManager::hooks.ChienTuongSprite) img->sprite = PalvenorManager::hooks.ChienTuongSprite(vang);
  img->SetNativeSize();
  mark->SetLocalScale({0.0035f, 0.0035f, 1});
  return mark;
}

// Needs a dragon for which LabelCanvas is not null, since controller and label are used unchecked;
// both callers test that first. The position is set after the parent, in world space, 0.4 above
// the label.
void PlaceMark(SceneObject* mark, SceneObject* dragon) {
  SceneObject* canvas = LabelCanvas(dragon);
  auto* c = dragon->GetComponent<PalvenorController>();
  mark->SetParent(canvas, false);
  Vec3 at = c->txtNameRong()->sceneObject()->position();
  at.y += 0.4f;
  mark->SetPosition(at);
}

}  // namespace

void PalvenorManager::SetChienTuong(SceneObject* dragon) {
  if (!LabelCanvas(dragon)) {
    engine::log::Warning("SetChienTuong: the dragon has no label canvas");
    return;
  }
  SceneObject* mark = ChienTuong.Get();
  // A mark already being destroyed is not reused, as it would vanish from its new dragon; a fresh
  // one takes its place in ChienTuong.
  if (!mark || mark->isDestroying()) mark = MakeMark("iconchientuong", true);
  PlaceMark(mark, dragon);
  ChienTuong = mark;
}

void PalvenorManager::SetChienTuongDo(SceneObject* dragon) {
  if (!LabelCanvas(dragon)) {
    engine::log::Warning("SetChienTuongDo: the dragon has no label canvas");
    return;
  }
  PlaceMark(MakeMark("iconchientuongdo", false), dragon);
}

void PalvenorManager::InsAllItemDao(const RequestJson& data, std::uint8_t dao) {
  for (const RequestJson& item : data.Children()) {
    RequestJson copy = *RequestJson::Parse(item.ToString());
    InsItemDao(copy, dao);
  }
}

SceneObject* PalvenorManager::InsItemDao(const RequestJson& data, std::uint8_t dao) {
  const bool visiting = QuaNha();
  SceneObject* islands = visiting ? (ThamBan::hooks().DaoFriend ? ThamBan::hooks().DaoFriend() : nullptr)
                                  : (CrGame::ins ? CrGame::ins->AllDao.Get() : nullptr);
  SceneObject* root =
      CrGame::FindObject(islands, (visiting ? "DaoFriend" : "BGDao") + std::to_string(dao));
  if (!root || !Inventory::ins) {
    engine::log::Warning("InsItemDao: island " + std::to_string(dao) + " is not there");
    return nullptr;
  }
  SceneObject* box = CrGame::FindObject(root, "ObjItemEvent");
  if (!box) box = SceneObject::Create("ObjItemEvent", root);
  const std::string nameitem = data["nameitem"].AsString();
  auto t = Inventory::ins->GetObj(nameitem);
  SceneObject* item = t ? engine::Instantiate(*t, Vec3{}, box) : nullptr;
  if (!item) {
    engine::log::Warning("InsItemDao: no item \"" + nameitem + "\"");
    return nullptr;
  }
  // A missing or unreadable coordinate becomes 0, so the item is still placed.
  float x = engine::text::ParseFloat(data["x"].AsString()).value_or(0.f);
  float y = engine::text::ParseFloat(data["y"].AsString()).value_or(0.f);
  // On a friend's island the height is lowered by the root's distance from y 0: with y 2 and the
  // root at -10, the item lies at -8.
  if (visiting) y -= std::fabs(root->position().y);
  item->SetPosition({x, y, 1});
  item->SetName(data["namekey"].AsString());
  if (auto* touch = item->GetComponentInChildren<engine::EventTrigger>(true)) {
    // The listeners hold a Ref and test it, so a touch arriving after the item is gone does
    // nothing. The name, which is the record's namekey, is read at the moment of the touch.
    engine::Ref<SceneObject> self = item;
    touch->AddListener(engine::EventTriggerType::PointerDown, [self](engine::PointerEventData&) {
      if (self) CrGame::Ops().Run("PointerDownNhatItemRoi", self->name());
    });
    touch->AddListener(engine::EventTriggerType::PointerUp, [self](engine::PointerEventData&) {
      if (self) CrGame::Ops().Run("PointerUpNhatItemRoi", self->name());
    });
  }
  return item;
}

// Goes through the operation table; RegisterOperations ties "RongAn" to GuiRongAn, which sends the
// request.
void PalvenorManager::RongAn(std::string_view id, std::string_view thucan, SceneObject*) {
  EventJson d;
  d["idrong"] = id;
  d["namethucan"] = thucan;
  CrGame::Ops().Run("RongAn", PushEvent{"RongAn", d});
}

}  // namespace game
