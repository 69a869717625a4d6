#pragma once
// EndlessScroll: turns a vertical one-column scroll list without end. On the
// object of a ScrollRect; each frame (LateUpdate) the content moved up, an
// entry whose rect lies wholly above the view is moved below the lowest
// entry and becomes the last sibling; each frame it moved down and the first
// entry's top came below the view's, one wholly below the view is moved
// above the highest and becomes the first; one entry pitch apart. The pitch is the
// distance between the first two entries as the content's layout placed
// them (one entry: its own height).
//
// While attached it keeps the content's GridLayoutGroup and
// ContentSizeFitter switched off (they would put the entries back); removing
// it leaves them off: whoever removes it enables them again when the list is
// to be laid out anew.
//
//   auto* loop = view->AddComponent<engine::EndlessScroll>();
//   ...
//   engine::Destroy(loop);

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {

class RectTransform;
class ScrollRect;

class EndlessScroll : public Component {
 public:
  static void Reflect(Reflector<EndlessScroll>& r) {}

  // Entries moved to the other end since attached.
  int wraps() const { return wraps_; }

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  RectTransform* Content() const;
  // Lays the content out once more, then switches its layout off.
  void Freeze();

  float pitch_ = 0;
  bool frozen_ = false;
  bool hasLast_ = false;
  float lastY_ = 0;  // the content's world height at the last frame
  int wraps_ = 0;
};

// Switches the grid layout and size fitter of `content` on or off.
void SetContentLayout(RectTransform* content, bool on);

}  // namespace engine
