/*
 * Makes, shows, hides and destroys menus through one map from name to object. The openers ask
 * Cached, which drops dead entries, and otherwise Create, which instantiates the template and
 * records it; the opener then sets parent and sibling index. DestroyMenu drops the entry and
 * raises a flag on which Update frees unused resources. Dragon display copies are built from
 * models instead and never enter the map. OpenMenuGiapRong only sends a request; its menu opens
 * from the answer.
 */
#include "game/shell/AllMenu.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/render/SortingGroup.h"
#include "game/net/NetworkManager.h"
#include "game/net/Send.h"
#include "game/net/Session.h"
#include "game/net/debug.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"

namespace game {

using engine::SceneObject;

void AllMenu::Reflect(engine::Reflector<AllMenu>& r) {
  r.Method("OpenMenu", &AllMenu::OpenMenu)
      .Method("OpenMenuTrenCung", &AllMenu::OpenMenuTrenCung)
      .Method("CloseMenu", &AllMenu::CloseMenu)
      .Method("DestroyMenu", &AllMenu::DestroyMenu)
      .Method("DestroyallMenu", &AllMenu::DestroyallMenu)
      .Method("OpenMenuGiapRong", &AllMenu::OpenMenuGiapRong);
}

void AllMenu::Update() {
  if (!unloadPending_) return;
  // One unload serves however many menus were destroyed since the last Update, as after
  // DestroyallMenu.
  unloadPending_ = false;
  engine::Resources::UnloadUnused();
}

SceneObject* AllMenu::Cached(std::string_view namemenu) {
  auto it = menu.find(namemenu);
  if (it == menu.end()) return nullptr;
  SceneObject* m = it->second.Get();
  // A destroyed object lives on until the end of the frame, so a reference that still resolves
  // isn't enough. Without isDestroying, closing and reopening a menu within one frame would hand
  // out an object about to vanish.
  if (!m || m->isDestroying()) {
    menu.erase(it);
    return nullptr;
  }
  return m;
}

// Call this only after Cached returned null: the entry is overwritten without a check, and a menu
// still alive under that name would drop out of the map and out of reach of CloseMenu and
// DestroyMenu.
SceneObject* AllMenu::Create(std::string_view namemenu) {
  auto t = Inventory::LoadObjectResource("GameData/Menu/" + std::string(namemenu));
  if (!t || !t->root()) {
    debug::LogError("AllMenu: no menu template \"GameData/Menu/" + std::string(namemenu) + "\"");
    return nullptr;
  }
  SceneObject* copy =
      engine::Instantiate(t->root(), sceneObject()->position(), engine::Quat::identity(), nullptr);
  if (copy) menu[std::string(namemenu)] = copy;
  return copy;
}

SceneObject* AllMenu::GetCreateMenu(std::string_view namemenu, SceneObject* parnet, bool active,
                                    int index) {
  SceneObject* m = Cached(namemenu);
  if (m) {
    m->SetActive(active);
    // Without a parent a cached menu stays where it is; only a new one falls back to this cache's
    // object.
    if (parnet) {
      m->SetParent(parnet, false);
      m->SetPosition(parnet->position());
    }
  } else {
    m = Create(namemenu);
    if (!m) return nullptr;
    SceneObject* p = parnet ? parnet : sceneObject();
    m->SetParent(p, false);
    m->SetPosition(p->position());
    m->SetActive(active);
  }
  m->SetSiblingIndex(index);
  return m;
}

SceneObject* AllMenu::OpenMenu(std::string_view namemenu) {
  // Looks among the children before the map, because a menu placed by the scene was never recorded
  // there.
  if (SceneObject* kept = sceneObject()->FindChild(namemenu)) {
    kept->SetActive(true);
    return kept;
  }
  return OpenCreateMenu(namemenu, nullptr, true);
}

SceneObject* AllMenu::OpenMenuTrenCung(std::string_view namemenu) {
  if (SceneObject* m = Cached(namemenu)) {
    m->SetActive(true);
    return m;
  }
  SceneObject* layer = SceneObject::FindWithTag("trencung");
  if (!layer) {
    debug::LogWarning("AllMenu: no object tagged \"trencung\"; \"" + std::string(namemenu) +
                      "\" opens under the menus");
    layer = sceneObject();
  }
  SceneObject* m = Create(namemenu);
  if (!m) return nullptr;
  // No position is set after this, unlike in the other openers: the menu was made without a
  // parent, and false keeps those values as its local ones under the layer.
  m->SetParent(layer, false);
  m->SetActive(true);
  m->SetSiblingIndex(1);
  return m;
}

SceneObject* AllMenu::OpenCreateMenu(std::string_view namemenu, SceneObject* parnet, bool active) {
  if (SceneObject* m = Cached(namemenu)) {
    m->SetActive(active);
    return m;
  }
  SceneObject* m = Create(namemenu);
  if (!m) return nullptr;
  SceneObject* p = parnet ? parnet : sceneObject();
  m->SetParent(p, false);
  m->SetPosition(p->position());
  m->SetActive(active);
  m->SetSiblingIndex(1);
  return m;
}

void AllMenu::CloseMenu(std::string_view namemenu) {
  if (SceneObject* m = Cached(namemenu)) m->SetActive(false);
}

void AllMenu::DestroyMenu(std::string_view namemenu) {
  SceneObject* m = Cached(namemenu);
  if (!m) return;
  engine::Destroy(m);
  // Cached has just returned a menu, so the entry exists and find can't give end(), which erase
  // doesn't accept.
  menu.erase(menu.find(namemenu));
  // The object goes at the end of this frame; what it used can be freed
  // from the next one on.
  unloadPending_ = true;
}

void AllMenu::DestroyallMenu(std::string_view tru) {
  // The names are copied first because DestroyMenu erases from the map, which would invalidate the
  // iterator of a loop running over it.
  std::vector<std::string> names;
  for (const auto& [name, obj] : menu) {
    if (name != tru) names.push_back(name);
  }
  for (const std::string& name : names) DestroyMenu(name);
}

SceneObject* AllMenu::GetRongGiaoDien(std::string_view namerong, SceneObject* tf, float scaleX,
                                      bool wps, std::string_view layername, engine::Vec3 scale) {
  if (tf) {
    // Destruction waits for the end of the frame, so the child indices hold still during this
    // loop. It runs before the model is looked up: a missing model leaves tf emptied all the same.
    for (int i = 0; i < tf->ChildCount(); ++i) engine::Destroy(tf->Child(i));
  }
  auto t = Inventory::GetObjRong(namerong);
  if (!t || !t->root()) {
    debug::LogError("AllMenu: no dragon model \"" + std::string(namerong) + "\"");
    return nullptr;
  }
  SceneObject* copy =
      engine::Instantiate(t->root(), sceneObject()->position(), engine::Quat::identity(), nullptr);
  if (!copy) return nullptr;
  if (tf) {
    copy->SetParent(tf, wps);
    copy->SetPosition(tf->position());
  }
  if (auto* group = copy->GetComponent<engine::SortingGroup>()) {
    group->sortingLayerName = std::string(layername);
  } else {
    debug::LogWarning("AllMenu: dragon model \"" + std::string(namerong) +
                      "\" has no sorting group");
  }
  engine::Vec3 s = copy->localScale();
  s.x *= scaleX;
  // A zero scale means "keep the model's own". With a local scale of (2, 2, 1) and scaleX -1, a
  // zero scale gives (-2, 2, 1), while a scale of (3, 3, 5) gives (-3, 3, 1): z comes from the
  // model in both cases.
  if (scale != engine::Vec3::zero()) s = {scale.x * scaleX, scale.y, s.z};
  copy->SetLocalScale(s);
  return copy;
}

void AllMenu::LoadRongGiaoDien(std::string_view namerong, SceneObject* tf, float scaleX, bool wps,
                               std::string_view layername, engine::Vec3 scale) {
  SceneObject* m = GetRongGiaoDien(namerong, tf, scaleX, wps, layername, scale);
  if (!m) return;
  SceneObject* body = m->ChildCount() > 0 ? m->Child(0) : nullptr;
  SceneObject* bong = body ? body->FindChild("bong") : nullptr;
  SceneObject* shadow = bong && bong->ChildCount() > 0 ? bong->Child(0) : nullptr;
  // Two children are required because both are moved below. On this return the copy stays
  // displayed as GetRongGiaoDien placed it.
  if (!tf || !shadow || m->ChildCount() < 2) {
    debug::LogWarning("AllMenu: dragon model \"" + std::string(namerong) +
                      "\" cannot be aligned by its shadow");
    return;
  }
  const engine::Vec3 remembered = shadow->position();
  shadow->SetPosition(tf->position());
  // Each step reads the shadow's position anew, since moving the model or its child 0 carries the
  // shadow along. The order of these lines therefore affects where the parts end up.
  m->SetPosition(shadow->position());
  m->Child(0)->SetPosition(shadow->position());
  m->Child(1)->SetPosition(shadow->position());
  shadow->SetPosition(remembered);
  if (namerong == "RongNguSac1") shadow->SetActive(false);
}

void AllMenu::OpenMenuGiapRong() {
  Session* fb = Session::Current();
  if (!fb) {
    debug::LogError("AllMenu: no sign-in holder for \"GiapRong\"");
    return;
  }
  RequestJson data;
  data["taikhoan"] = fb->AccountId();
  net::Send("AllMenu", this, "GiapRong", "GetAll", data, &AllMenu::ResultGiapRong);
}

void AllMenu::ResultGiapRong(const RequestJson& json) {
  if (json["status"].AsString() == "0") {
    OpenMenu("MenuGiapRong");
  } else if (CrGame* g = CrGame::ins.Get()) {
    g->OnThongBaoNhanh(json["message"].AsString(), 2, true);
  }
}

}  // namespace game
