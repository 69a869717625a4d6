#include "game/social/NhiemVu.h"

#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

using engine::ChildAt;

void SetText(engine::SceneObject* o, const std::string& text) {
  if (o == nullptr) return;
  if (auto* t = o->GetComponent<engine::Text>()) t->text = text;
}

void SetShown(engine::SceneObject* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}

// Progress text of a row: child 1's child 0.
void SetProgress(engine::SceneObject* row, const std::string& progress) {
  SetText(ChildAt(ChildAt(row, 1), 0), progress);
}

}  // namespace

void NhiemVu::Reflect(engine::Reflector<NhiemVu>& r) {
  r.Field("ContentNVHangNgay", &NhiemVu::ContentNVHangNgay)
      .Field("ContentNvRong", &NhiemVu::ContentNvRong)
      .Field("ContentNvExp", &NhiemVu::ContentNvExp)
      .Field("QuaNhanRong", &NhiemVu::QuaNhanRong)
      .Field("QuaNhanHangNgay", &NhiemVu::QuaNhanHangNgay);
}

bool NhiemVu::IsDone(const std::string& progress) {
  const std::size_t slash = progress.find('/');
  if (slash == std::string::npos) return false;
  const auto done = engine::text::ParseInt(std::string_view(progress).substr(0, slash));
  const auto total = engine::text::ParseInt(std::string_view(progress).substr(slash + 1));
  return done && total && *done >= *total;
}

void NhiemVu::FillRow(engine::SceneObject* row, const std::string& nv, const std::string& sonv) {
  SetText(ChildAt(row, 2), nv);
  SetProgress(row, sonv);
}

void NhiemVu::AddinfoNhiemVuHangNgay(int i, const std::string& nv, const std::string& sonv,
                                     const std::string& keynv) {
  engine::SceneObject* row = ChildAt(ContentNVHangNgay.Get(), i);
  if (row == nullptr) return;
  FillRow(row, nv, sonv);
  row->SetName(keynv);
  if (IsDone(sonv)) SetShown(ChildAt(row, 3), true);
}

void NhiemVu::AddinfoNhiemVuRong(int i, const std::string& nv, const std::string& sonv,
                                 const std::string& keynv) {
  engine::SceneObject* row = ChildAt(ContentNvRong.Get(), i);
  if (row == nullptr) return;
  FillRow(row, nv, sonv);
  row->SetName(keynv);
  if (IsDone(sonv)) SetShown(ChildAt(row, 3), true);
}

void NhiemVu::AddinfoNhiemVuExp(const std::string& nv, const std::string& sonv,
                                const std::string& keynv) {
  engine::SceneObject* row = ContentNvExp ? ContentNvExp->FindChild(keynv) : nullptr;
  if (row == nullptr) return;
  row->SetActive(true);
  FillRow(row, nv, sonv);
  if (IsDone(sonv)) {
    SetShown(ChildAt(row, 3), true);
    SetShown(ChildAt(row, 4), false);
  }
}

void NhiemVu::UpdateNhiemVu(const std::string& namenv, const std::string& sonhiemvu,
                            const std::string& nhiemvu) {
  engine::SceneObject* list = nullptr;
  engine::SceneObject* rewards = nullptr;
  const bool experience = nhiemvu == "nhiemvuexp";
  if (nhiemvu == "nhiemvuhangngay") {
    list = ContentNVHangNgay.Get();
    rewards = QuaNhanHangNgay.Get();
  } else if (nhiemvu == "nhiemvurong") {
    list = ContentNvRong.Get();
    rewards = QuaNhanRong.Get();
  } else if (experience) {
    list = ContentNvExp.Get();
  }
  if (list == nullptr) return;

  if (namenv != "Khoa") {
    engine::SceneObject* row = list->FindChild(namenv);
    if (row == nullptr) return;
    if (IsDone(sonhiemvu)) {
      SetShown(ChildAt(row, 3), true);
      if (experience) SetShown(ChildAt(row, 4), false);
    }
    SetProgress(row, sonhiemvu);
    return;
  }

  SetShown(rewards, false);
  engine::SceneObject* locked = ChildAt(list, list->ChildCount() - 1);
  if (locked == nullptr) return;
  locked->SetActive(true);
  engine::SceneObject* unlock = ChildAt(locked, 1);
  if (sonhiemvu != "Khoa") {
    SetText(ChildAt(unlock, 0), sonhiemvu);
    SetText(ChildAt(locked, 2), "Nhiệm vụ đang khóa, bạn hãy mở khóa nhé");
  } else {
    SetShown(unlock, false);
    SetText(ChildAt(locked, 2), "Đã hoàn thành hết nhiệm vụ trong ngày");
  }
}

}  // namespace game
