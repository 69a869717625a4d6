#pragma once
// Long-press descriptions of item pictures. Holding the picture for 0.2 s
// asks the server once for the item's description ("Main" / "XemShop",
// sent past the send gate) and shows it as a quick notice that stays until
// the finger is lifted; a press that turns into a drag shows nothing.
//
// infoitem sits on a bag entry named "item" + item name and asks for the
// name without those four letters; infoitem2 asks for its whole object name
// and starts holding only when the press lies inside its own rectangle;
// infoitem3 shows its own fixed text `thongtin` without a request.

#include <string>

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/EventSystem.h"

namespace game {

class infoitem : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler {
 public:
  static constexpr float kHoldSeconds = 0.2f;

  static void Reflect(engine::Reflector<infoitem>& r) { ReflectFields(r); }

  bool isHolding = false;
  float holdTimer = 0;
  bool isDragging = false;
  // Length of the description last shown: the name of its notice.
  short id = 0;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;

 protected:
  template <class T>
  static void ReflectFields(engine::Reflector<T>& r) {
    r.Field("isHolding", &T::isHolding)
        .Field("holdTimer", &T::holdTimer)
        .Field("isDragging", &T::isDragging)
        .Field("id", &T::id);
  }

  void Update() override;
  // Whether a press at e starts holding.
  virtual bool StartsHold(const engine::PointerEventData& e) const;
  // The item name the description is asked for.
  virtual std::string NameItem() const;
  // Fetches the description and shows it.
  virtual void XemThongTin();
  // Shows `text` as the description.
  void ShowThongTin(const std::string& text);
};

class infoitem2 : public infoitem {
 public:
  static void Reflect(engine::Reflector<infoitem2>& r) { ReflectFields(r); }

 protected:
  bool StartsHold(const engine::PointerEventData& e) const override;
  std::string NameItem() const override;
};

class infoitem3 : public infoitem {
 public:
  static void Reflect(engine::Reflector<infoitem3>& r) {
    ReflectFields(r);
    r.Field("thongtin", &infoitem3::thongtin);
  }

  std::string thongtin;

 protected:
  void XemThongTin() override;
};

}  // namespace game
