#!/usr/bin/python3
"""Cases of the resource lister and the art generator."""
import io
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import art  # noqa: E402
import resources  # noqa: E402
from PIL import Image  # noqa: E402


class Lister(unittest.TestCase):
    def test_fixed_names_are_listed_and_built_names_are_not(self):
        code = '''
constexpr const char* kFolder = "GameData/Skill/";
constexpr std::string_view kCard{"DienKien"};
// Inventory::LoadSprite("OnlyInAComment");
void F(int level, std::string name) {
  Inventory::LoadSprite("Vang");
  Inventory::LoadSprite(kCard);
  Inventory::LoadObjectResource(std::string(kFolder) + "LoiKeo");
  Inventory::LoadObjectResource(std::string(kFolder) + name);
  Inventory::LoadSprite("Dao" + std::to_string(level));
  AudioManager::PlaySound("rongan");
  AudioManager::SetSoundBg("nhacnen0", false);
  AllMenu::ins->GetCreateMenu("MenuXacNhan", canvas, true, 1);
  Inventory::LoadAnimator("TocLenh" + toc);
  auto t = engine::Resources::Load<engine::Template>("GameData/Menu/MenuDatTen");
  const char* path = "GameData/Effect/" + name;
}
'''
        self.assertEqual(resources.names_in_text(code), {
            ("sprite", "GameData/Sprite/Vang"),
            ("sprite", "GameData/Sprite/DienKien"),
            ("template", "GameData/Skill/LoiKeo"),
            ("audio", "GameData/Sound/rongan"),
            ("audio", "GameData/Sound/nhacnen0"),
            ("template", "GameData/Menu/MenuXacNhan"),
            ("template", "GameData/Menu/MenuDatTen"),
        })

    def test_dragon_names_follow_the_package_fallbacks(self):
        self.assertEqual(resources.dragon_texture_names("RongLuaGiapThin2"),
                         ["RongLuaGiapThin2", "RongLua2", "RongLuaGiapThin21"])
        packages = {"RongLua2": ["Assets/Dragon/RongLua2.png"]}
        self.assertTrue(resources.exists("dragon", "RongLuaGiapThin2", packages))
        self.assertFalse(resources.exists("dragon", "RongBang2", packages))


class Art(unittest.TestCase):
    def test_unknown_names_get_their_familys_icon(self):
        for name, fam in [
            ("GameData/Sprite/ngocvang-7", "gem"),
            ("GameData/Sprite/GiapRongThan-", "armour"),
            ("GameData/Sprite/ThucAnBanhMi", "food"),
            ("GameData/Sprite/ThuocTienMoi", "potion"),
            ("GameData/Sprite/TrungRongBang", "egg"),
            ("GameData/Sprite/HopQuaTet", "chest"),
            ("GameData/Sprite/RongMoi_Battle", "dragon"),
            ("GameData/Sprite/BossMoi", "monster"),
            ("GameData/Sprite/btnMoi", "button"),
            ("GameData/Sprite/BGDao9", "island"),
            ("GameData/Sprite/MoVang12", "mine"),
            ("GameData/Sprite/ZzKhongBiet", "item"),
        ]:
            with self.subTest(name=name):
                self.assertEqual(art.family(name)[0], fam)
                img, _ = art.draw(name)
                self.assertIsNotNone(img.getchannel("A").getbbox(), "an empty picture")

    def test_same_name_same_bytes_and_stages_differ(self):
        a = art.png_bytes(art.draw("GameData/Sprite/RongLua_Battle")[0])
        self.assertEqual(a, art.png_bytes(art.draw("GameData/Sprite/RongLua_Battle")[0]))
        stage = {n: art.draw(art.PACKAGE_DIR + "RongLua" + n)[0].getchannel("A").getbbox() for n in "123"}
        area = {n: (b[2] - b[0]) * (b[3] - b[1]) for n, b in stage.items()}
        self.assertLess(area["1"], area["2"])
        self.assertLess(area["2"], area["3"])

    def test_every_listed_picture_is_drawn(self):
        drawn = {rel[:-4] for rel, _ in art.outputs() if rel.endswith(".png")}
        for kind, name in resources.all_names():
            if kind == "sprite" and not name.startswith("Assets/"):
                self.assertIn(name, drawn)
        for kind in ("RongLua1", "RongDat1", "RongRua2", "RongRua3", "Bong"):
            self.assertIn(art.PACKAGE_DIR + kind, drawn)

    def test_stretched_pictures_carry_borders_and_a_uniform_middle(self):
        # A window, a labelled button, a tab and a frame: the sprite data's
        # border lies inside the picture, and every column between the left
        # and right borders (every row between bottom and top) is the same,
        # so stretching the middle changes nothing but its length.
        for name, fam in [
            ("GameData/Sprite/KhungCuaSo", "panel"),
            ("GameData/Sprite/KhungCuaSoNhat", "panel"),
            ("GameData/Sprite/NutBam", "button"),
            ("GameData/Sprite/TabChon", "tab"),
            ("GameData/Sprite/SuKienGioiHan/btnchuachon", "tab"),
            ("GameData/Sprite/KhungNgoc", "frame"),
        ]:
            with self.subTest(name=name):
                self.assertEqual(art.family(name)[0], fam)
                img, data = art.draw(name)
                left, bottom, right, top = data["border"]
                w, h = img.size
                self.assertLessEqual(left + right, w - 2)
                self.assertLessEqual(bottom + top, h - 2)
                px = img.load()
                cols = {tuple(px[x, y] for y in range(h)) for x in range(left, w - right)}
                rows = {tuple(px[x, y] for x in range(w)) for y in range(top, h - bottom)}
                self.assertEqual(len(cols), 1, "the middle columns differ")
                self.assertEqual(len(rows), 1, "the middle rows differ")
        _, round_frame = art.draw("GameData/Sprite/khungavatar")
        self.assertIsNone(round_frame)  # a ring cannot be stretched in nine cells

    def test_islands_use_their_own_scale(self):
        img, data = art.draw("GameData/Sprite/BGDao0")
        self.assertEqual(data, {"pixelsPerUnit": 50})
        self.assertEqual(img.size, (800, 450))  # 16 x 9 units behind the 10-unit-high view
        self.assertEqual(Image.open(io.BytesIO(art.png_bytes(img))).mode, "RGBA")


if __name__ == "__main__":
    unittest.main()
