/*
 * Draws a building plot from its name and level and answers taps and holds on it. The plot's child
 * count doubles as state: one child means only the empty-plot picture, two means the butterfly or
 * the mountain has been added, and LoadImg and ResetCongTrinh decide by it what to create or
 * destroy. A tap also records the plot in CrGame's VungCongTrinh, from which the building views
 * and the pushes that name no plot take it later. Other objects must therefore not be parented to
 * the plot.
 */
#include "game/island/CongTrinh.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Strings.h"
#include "engine/ui/Image.h"
#include "game/island/ThamBan.h"
#include "game/net/Send.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/net/debug.h"

namespace game {

using engine::SceneObject;

const char* const CongTrinh::kInfoNuiThanBi =
    "Núi Thần Bí\n-Hấp thụ Ngọc để gia tăng chỉ số cho rồng ở tất cả các đảo\n-Chỉ số gia tăng "
    "tủy theo thuộc tính và cấp của Ngọc\n<color=yellow>Nhấn để chọn Ngọc hấp thụ</color>\n"
    "<color=magenta>Lưu ý: Ngọc sẽ mất sau khi sử dụng</color>";

void CongTrinh::Reflect(engine::Reflector<CongTrinh>& r) {
  r.Field("nameCongtrinh", &CongTrinh::nameCongtrinh)
      .Field("levelCongtrinh", &CongTrinh::levelCongtrinh)
      .Field("idCongtrinh", &CongTrinh::idCongtrinh)
      .Field("thuhoach", &CongTrinh::thuhoach)
      .Field("dcthuhoach", &CongTrinh::dcthuhoach)
      .Method("LoadImg", &CongTrinh::LoadImg)
      .Method("ResetCongTrinh", &CongTrinh::ResetCongTrinh)
      .Method("XemCongTrinh", &CongTrinh::XemCongTrinh)
      .Method("Xem", &CongTrinh::Xem);
}

void CongTrinh::scale(SceneObject* g, float x, float y) {
  if (!g) return;
  engine::Vec3 s = g->localScale();
  g->SetLocalScale({x, y, s.z});
}

namespace {

// Child 0 of the plot: the empty-plot picture, white or clear, small or large.
void EmptyPicture(SceneObject& plot, engine::Color colour, float size) {
  SceneObject* pic = plot.ChildCount() > 0 ? plot.Child(0) : nullptr;
  if (!pic) return;
  if (auto* img = pic->GetComponent<engine::Image>()) img->color = colour;
  CongTrinh::scale(pic, size, size);
}

void SetRenderer(SceneObject& plot, bool on) {
  if (auto* sr = plot.GetComponent<engine::SpriteRenderer>()) sr->SetEnabled(on);
}

}  // namespace

void CongTrinh::LoadImg() {
  SceneObject& plot = *sceneObject();
  // The level alone decides whether the plot is empty; a name other than "DatTrong" at level 0 is
  // still drawn as an empty plot.
  if (levelCongtrinh == 0) {
    SetRenderer(plot, false);
    EmptyPicture(plot, engine::Color(1, 1, 1, 1), 0.015f);
    if (plot.ChildCount() == 2) engine::Destroy(plot.Child(1));
    return;
  }
  if (nameCongtrinh != kNuiThanBi) {
    const int stage = CrGame::GetAnimationCongTrinh(levelCongtrinh);
    if (auto* anim = plot.GetComponent<engine::Animator>()) {
      anim->SetController(
          Inventory::LoadAnimator("CongTrinh/" + nameCongtrinh + "/level" + std::to_string(stage)));
    }
    SetRenderer(plot, true);
    EmptyPicture(plot, engine::Color(0, 0, 0, 0), 0.02f);
    // Only a plot with nothing but its empty picture gets the butterfly, so calling LoadImg again
    // after an upgrade does not add a second one.
    if (plot.ChildCount() == 1 && Inventory::ins) {
      if (auto effect = Inventory::ins->GetEffect("BuomBuomXanhBay")) {
        if (SceneObject* b = engine::Instantiate(*effect, plot.position(), &plot)) b->SetActive(true);
      }
    }
    return;
  }
  // The mountain object is made once; a later record keeps it.
  if (plot.ChildCount() != 1) return;
  auto mountain = Inventory::LoadObjectResource("GameData/Animator/CongTrinh/" + nameCongtrinh);
  if (!mountain) {
    debug::LogError("CongTrinh: no mountain template for \"" + nameCongtrinh + "\"");
    return;
  }
  if (SceneObject* m = engine::Instantiate(*mountain)) {
    m->SetParent(&plot, false);
    const engine::Vec3 p = plot.position();
    // Set after the parenting, as a world position: 0.3 above the plot's centre, at depth 0.
    m->SetPosition({p.x, p.y + 0.3f, 0});
  }
}

void CongTrinh::ResetCongTrinh() {
  SceneObject& plot = *sceneObject();
  SetRenderer(plot, false);
  EmptyPicture(plot, engine::Color(1, 1, 1, 1), 0.015f);
  if (plot.ChildCount() == 2) engine::Destroy(plot.Child(1));
  nameCongtrinh = kDatTrong;
  levelCongtrinh = 0;
}

void CongTrinh::XemCongTrinh() {
  CrGame* game = CrGame::ins.Get();
  // Recorded before anything else, because every branch below can lead to an answer or a menu that
  // looks up the tapped plot there.
  if (game) game->VungCongTrinh = sceneObject();
  // A ready harvest comes before the menus. The flag is not cleared here: it stays set until the
  // "quacongtrinh" push reports the harvest as collected.
  if (thuhoach) {
    net::Emit("CongTrinh", "ThuHoachCT", std::to_string(idCongtrinh));
    return;
  }
  AudioManager::SoundClick();
  AllMenu* menus = AllMenu::ins.Get();
  if (levelCongtrinh == 0) {
    if (menus) menus->OpenMenu("menuShopCongTrinh");
    return;
  }
  if (nameCongtrinh == kNuiThanBi) {
    CrGame::Ops().Run("OpenGiaoDienHapThuNgoc");
    return;
  }
  if (!menus) return;
  if (SceneObject* ring = menus->GetCreateMenu("VongTronCongtrinh", nullptr, false, 1)) {
    if (ring->ChildCount() > 0) ring->Child(0)->SetPosition(sceneObject()->position());
    ring->SetActive(true);
  }
}

void CongTrinh::Xem(bool b) {
  AllMenu* menus = AllMenu::ins.Get();
  CrGame* game = CrGame::ins.Get();
  // Release does not check which kind of info was opened: it hides the cached building panel and
  // takes back the notice, whichever of them the press had shown.
  if (nameCongtrinh == kDatTrong || !b) {
    if (menus) {
      if (SceneObject* info = menus->Cached("infoct")) info->SetActive(false);
    }
    if (game) game->OffThongBaoNhanh(idd);
    return;
  }
  if (nameCongtrinh != kNuiThanBi) {
    net::Emit("CongTrinh", "xeminfo", std::to_string(idCongtrinh));
    if (!menus) return;
    if (SceneObject* info = menus->GetCreateMenu("infoct", nullptr, true, 1)) {
      const engine::Vec3 p = sceneObject()->position();
      info->SetPosition({p.x - 3, p.y, p.z});
    }
    return;
  }
  if (game) game->OnThongBaoNhanh(kInfoNuiThanBi, 2, false);
  // The length in characters, not bytes, is kept as the notice's key; the release hands it to
  // OffThongBaoNhanh. Accented letters take several bytes in UTF-8, so a byte count would differ.
  idd = static_cast<short>(engine::text::Utf8Length(kInfoNuiThanBi));
}

void CongTrinh::Start() { LoadImg(); }

void CongTrinh::OnEnable() { PlayLevel(); }

void CongTrinh::PlayLevel() {
  auto* anim = sceneObject()->GetComponent<engine::Animator>();
  // Enabling can come before LoadImg has set a controller, and the mountain branch sets none;
  // there is nothing to play then. The state name uses the same stage number as the controller's
  // path.
  if (!anim || !anim->hasController()) return;
  anim->Play("level" + std::to_string(CrGame::GetAnimationCongTrinh(levelCongtrinh)));
}

}  // namespace game
