#pragma once
// A dragon-care screen that picks bag dragons: CareScreenFixture with the
// real bag window's dragon grid (12 slots) and a dragon package holding the
// pictures the tests name, so a bag entry shows the picture its kind and
// stage load ("RongLuaMatXanhGiapThin" + "2" shows "RongLuaMatXanh2").
//
//   Dragon("d1", "RongXuong", 19);            // an adult (stage 2) in the next slot
//   Open("menuNangSaoRong");                   // then the screen lists them

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/ui/Image.h"
#include "game/shell/ItemDragon.h"
#include "tests/game/care/CareScreenFixture.h"
#include "tests/game/care/HinhRong.h"
#include "tests/game/shell/BagWindow.h"

namespace game::caretest {

// The pictures the dragon package holds in these tests.
inline constexpr std::initializer_list<const char*> kHinhRong = {
    "RongVang1", "RongVang2", "RongBac1", "RongBac2", "RongXuong1", "RongXuong2", "RongMaTroi2",
    "RongLuaMatXanh2", "RongLuaMatXanhSapphire2", "RongNguyetLong2", "RongHuyetNguyetLong1",
    "RongHuyetNguyetLong2", "RongMaThach12", "RongMaThach22", "RongMaThach32",
    "RongPhuongHoangBang1", "RongPhuongHoangLua1", "RongKhongTuoc2"};
// Dragon models in the package, each a template whose root has its name.
inline constexpr std::initializer_list<const char*> kMoHinhRong = {
    "RongVang1", "RongVang2", "RongNguyetLong2", "RongHuyetNguyetLong1", "RongMaThach12",
    "RongMaThach22", "RongXuong2", "RongMaTroi1"};

template <class Screen>
class TuiRongFixture : public CareScreenFixture<Screen> {
 protected:
  using Base = CareScreenFixture<Screen>;

  void SetUp() override {
    Base::SetUp();
    ASSERT_TRUE(NapGoiRong(kHinhRong, kMoHinhRong));
    window = shelltest::MakeBagWindow(this->Bag(), engine::SceneObject::Create("Tui"));
    ASSERT_NE(window, nullptr);
    this->Bag().LoadSlotRong(12);
  }

  // A dragon of this kind, stars and stage in the first free bag slot.
  void Dragon(const std::string& id, const std::string& kind, int sao, int tienhoa = 2) {
    this->Bag().AddItemRong(id, kind + "-Hiem", static_cast<std::uint8_t>(sao), 1, 0, 10,
                            static_cast<std::uint8_t>(tienhoa), 0, "", kind, false,
                            EventJson::Array(), false);
  }
  // The bag entry of a dragon id that stays this frame, or null.
  engine::SceneObject* BagEntry(std::string_view id) {
    engine::SceneObject* grid = this->Bag().TuiRong.Get();
    for (int i = 0; i + 1 < grid->ChildCount(); ++i) {
      engine::SceneObject* slot = grid->Child(i);
      for (int k = 0; k < slot->ChildCount(); ++k) {
        if (slot->Child(k)->name() == id && !slot->Child(k)->isDestroying()) return slot->Child(k);
      }
    }
    return nullptr;
  }
  ItemDragon* BagDragon(std::string_view id) {
    engine::SceneObject* e = BagEntry(id);
    return e ? e->GetComponent<ItemDragon>() : nullptr;
  }
  std::string BagPicture(std::string_view id) {
    engine::SceneObject* e = BagEntry(id);
    auto* img = e ? e->Child(0)->GetComponent<engine::Image>() : nullptr;
    return img && img->sprite.get() ? img->sprite.get()->name() : "<none>";
  }
  // Names of the shown rows of a list (child 0, the template, left out).
  static std::vector<std::string> Rows(engine::SceneObject* content) {
    std::vector<std::string> out;
    for (int i = 1; content && i < content->ChildCount(); ++i) {
      engine::SceneObject* row = content->Child(i);
      if (!row->isDestroying() && row->activeSelf()) out.push_back(row->name());
    }
    return out;
  }

  engine::SceneObject* window = nullptr;
};

}  // namespace game::caretest
