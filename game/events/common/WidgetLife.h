#pragma once
// The life of a shared event widget for the callbacks it leaves behind (a
// button's listener, a request's answer): they hold a Watch() and do nothing
// once the widget or its screen is gone.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class WidgetLife {
 public:
  explicit WidgetLife(engine::Component& screen) : screen_(&screen) {}
  WidgetLife(const WidgetLife&) = delete;
  WidgetLife& operator=(const WidgetLife&) = delete;

  struct Watch {
    std::weak_ptr<int> widget;
    engine::Ref<engine::Component> screen;
    bool alive() const { return !widget.expired() && screen; }
  };
  Watch watch() const { return {token_, screen_}; }
  engine::Component* screen() const { return screen_.Get(); }

 private:
  std::shared_ptr<int> token_ = std::make_shared<int>(0);
  engine::Ref<engine::Component> screen_;
};

}  // namespace game
