/*
 * Maps the three quality levels to a display caption and to a stored name and back, and applies
 * the sprite-skin part of the low level to a model.
 */
#include "game/shell/Setting.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteSkin.h"

namespace game {

std::string Setting::GetStrCauHinh(CauHinh cauhinh) {
  switch (cauhinh) {
    case CauHinh::CauHinhThap:
      return "Cấu hình thấp";
    case CauHinh::CauHinhTrungBinh:
      return "Cấu hình trung bình";
    case CauHinh::CauHinhCao:
      return "Cấu hình cao";
  }
  return {};
}

std::string_view Setting::NameOf(CauHinh cauhinh) {
  switch (cauhinh) {
    case CauHinh::CauHinhThap:
      return "CauHinhThap";
    case CauHinh::CauHinhTrungBinh:
      return "CauHinhTrungBinh";
    case CauHinh::CauHinhCao:
      return "CauHinhCao";
  }
  return {};
}

// Compares against NameOf, so the spelling lives in one place; the match is exact, and
// "cauhinhcao" gives none.
std::optional<CauHinh> Setting::Parse(std::string_view name) {
  for (CauHinh c : {CauHinh::CauHinhThap, CauHinh::CauHinhTrungBinh, CauHinh::CauHinhCao}) {
    if (name == NameOf(c)) return c;
  }
  return std::nullopt;
}

void Setting::CauHinhThap::OffspriteSkin(engine::SceneObject* Rong) {
  engine::SceneObject* body = Rong && Rong->ChildCount() > 0 ? Rong->Child(0) : nullptr;
  // A null Rong and one without children both arrive here as a null body.
  if (!body) return;
  for (int i = 0; i < body->ChildCount(); ++i) {
    for (auto* skin : body->Child(i)->GetComponents<engine::SpriteSkin>()) {
      skin->SetEnabled(false);
      skin->alwaysUpdate = false;
    }
  }
}

}  // namespace game
