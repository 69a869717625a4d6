// UI objects read from a template file: rectangles, fields, persistent
// listeners, and a copy that works under a canvas.

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/data/Template.h"

namespace engine::uitest {
namespace {

// The root stretches over its parent and the button hangs from the lower right corner. The
// listener's target "@" resolves to the root of the copy, which holds the one Probe.
constexpr const char* kDialog = R"({
  "name": "MenuXacNhan",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [
    {"type": "Image", "fields": {"color": "#00000080"}},
    {"type": "Probe"}
  ],
  "children": [
    {"name": "btnChon",
     "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
              "anchoredPosition": [-20, 20], "sizeDelta": [200, 80]},
     "components": [
       {"type": "Image"},
       {"type": "Button", "fields": {"onClick": [
         {"target": "@", "type": "Probe", "method": "Hit", "arg": "ok"}]}}
     ],
     "children": [
       {"name": "Text", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "Text", "fields": {
          "text": "<b>Đồng ý</b>", "fontSize": 30, "alignment": 4, "raycastTarget": false}}]}
     ]}
  ]
})";

class UiTemplateTest : public UiTest {
 protected:
  // Templates find component types by registered name, so Probe must be known before a test parses
  // kDialog.
  UiTemplateTest() { h.registry().Add<Probe>("Probe"); }
};

TEST_F(UiTemplateTest, ACopyLaysOutFromItsRectsAndRunsItsListeners) {
  auto parsed = Template::Parse(kDialog, "GameData/Menu/MenuXacNhan.json");
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  SceneObject* menu = Instantiate(*parsed.value(), canvasObject);
  ASSERT_NE(menu, nullptr);
  // Hit writes through this pointer without a null check, so set it before the click.
  menu->GetComponent<Probe>()->log = &log;
  auto* button = menu->FindChild("btnChon")->GetComponent<Button>();
  button->onClick.AddListener([&] { log.push_back("runtime"); });
  // Runs a frame so the new copy is laid out before its rects are read.
  h.Step();

  EXPECT_EQ(menu->GetComponent<RectTransform>()->size(), Vec2(1920, 1080));
  // Screen rects measure y upwards from the bottom, unlike draw commands. The pivot is the
  // button's lower right corner, so its left edge is 20 + 200 short of 1920.
  Rect r = button->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_EQ(r.x, 1920 - 20 - 200);
  EXPECT_EQ(r.y, 20);
  EXPECT_EQ(menu->GetComponent<Image>()->color.a, 128.0f / 255);

  driver.Click("Canvas/MenuXacNhan(Clone)/btnChon/Text");  // the label lets the press through
  // The listener from the template runs before the one added in code.
  EXPECT_EQ(log, (std::vector<std::string>{"ok", "runtime"}));

  DrawList list;
  driver.ui().DrawScreenCanvases(list);
  const DrawCommand* label = nullptr;
  for (const DrawCommand& c : list.commands()) {
    if (c.kind == DrawCommand::Kind::Text) label = &c;
  }
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "Đồng ý");
  EXPECT_TRUE(label->bold);
  // The button's centre is 1800 across and 60 up. Six characters at 15 each are 90 wide, so the
  // text starts at 1755; half the 30-high line above 1020 gives 1005.
  EXPECT_EQ(label->origin, Vec2(1800 - 6 * 15 / 2.0f, 1080 - 60 - 15));
}

// The key is misspelt on purpose: parsing must fail, and the error must give the file name
// followed by the path of the field.
TEST_F(UiTemplateTest, AWrongFieldNamesTheFileAndPath) {
  auto parsed = Template::Parse(R"({"components": [{"type": "Button", "fields": {"onClik": []}}]})",
                                "GameData/Menu/Bad.json");
  ASSERT_FALSE(parsed.ok());
  EXPECT_NE(parsed.error().find("GameData/Menu/Bad.json: /components/0/fields/onClik"),
            std::string::npos)
      << parsed.error();
}

}  // namespace
}  // namespace engine::uitest
