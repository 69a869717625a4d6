#pragma once
// Text: a UI text in its RectTransform's rectangle.
//
//   txt->text = "Cấp <color=#ff0000ff>10</color>";
//   txt->fontSize = 30;  txt->color = Color::white();
//   txt->alignment = TextAnchor::MiddleCenter;
//
// UTF-8 (Vietnamese included), rich-text tags when supportRichText is set
// (RichText.h), line breaks, and word wrap inside the rect width unless
// horizontalOverflow is Overflow. Lines that do not fit the rect height are
// dropped when verticalOverflow is Truncate (the first line always shows).
// Measured through UiSystem::MeasureText; the layout is cached until
// something it depends on changes.

#include <string>
#include <vector>

#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text : public Graphic {
 public:
  static void Reflect(Reflector<Text>& r);

  Text() { color = Color{0.196f, 0.196f, 0.196f, 1}; }

  Watched<std::string> text;
  Watched<int> fontSize{14};
  Watched<FontStyle> fontStyle{FontStyle::Normal};  // italic is drawn upright
  TextAnchor alignment = TextAnchor::UpperLeft;
  Watched<bool> supportRichText{true};
  Watched<float> lineSpacing{1};
  Watched<HorizontalWrapMode> horizontalOverflow{HorizontalWrapMode::Wrap};
  Watched<VerticalWrapMode> verticalOverflow{VerticalWrapMode::Truncate};

  // Size the whole text needs: unwrapped width, and height when wrapped in
  // the current rect width.
  float preferredWidth();
  float preferredHeight();
  Vec2 PreferredSize() override { return {preferredWidth(), preferredHeight()}; }

  // The laid-out lines for the current rect (what Populate draws).
  const TextBlock& Layout();

  // The box of each line shown in the local rectangle `r` (truncated lines
  // left out), in that rectangle's space (y up), first line first.
  std::vector<Rect> LineBoxes(const Rect& r);

  void Populate(UiDrawContext& ctx) override;
  // Wrapped and truncated text laid out for this rect that fits it; false
  // when not laid out for it yet.
  bool DrawsInsideRect(const Rect& rect) override;
  std::uint64_t FieldDigest() const override;

 private:
  struct Key {
    std::string text;
    int fontSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
    bool rich = true;
    float lineSpacing = 1;
    float width = -2;
    Color color;
  };
  // The key was made from the current fields and this width.
  bool Matches(const Key& key, float width) const;
  const TextBlock& LayoutFor(float width, Key& key, TextBlock& block);
  // The lines for a rect of this width (or for no rect).
  const TextBlock& LayoutIn(bool hasRect, float rectWidth);
  // The lines for rect `r`, how many of them show and the top of the first.
  const TextBlock& Shown(const Rect& r, size_t& visible, float& top);
  float LineLeft(const Rect& r, const TextLine& line) const;

  Key key_, prefKey_;
  TextBlock block_, prefBlock_;
};

}  // namespace engine
