#pragma once
// InputField: one line of text the player types into.
//
//   field->text();  field->SetText("12");        // onValueChanged when it changes
//   field->SetTextWithoutNotify("12");
//   field->onEndEdit.AddListener([](const std::string& s) { ... });
//   field->characterLimit = 4;                   // in characters (0: none)
//   field->contentType = InputField::ContentType::Password;   // shown as '*'
//
// Pressing the field selects it and starts editing; while it is the
// selected object and editing, the frame's typed text (Input::inputString)
// goes in at the end: Backspace removes the last character, Return ends the
// edit. The edit also ends when something else is selected. Each end of
// edit runs onEndEdit with the text. Typed characters the content type does
// not allow (and control characters) are dropped; readOnly fields take
// none. textComponent shows the text (masked for Password and Pin),
// placeholder shows while the text is empty.

#include <string>

#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField : public Selectable, public IUpdateSelectedHandler {
 public:
  enum class ContentType {
    Standard = 0,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Password,
    Pin
  };

  static void Reflect(Reflector<InputField>& r);

  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;
  bool readOnly = false;
  std::string asteriskChar = "*";
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string value) { Set(std::move(value), true); }
  void SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  // What the text component shows (masked for passwords).
  std::string DisplayText() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnUpdateSelected() override;

 protected:
  void OnEnable() override { UpdateLabel(); }
  void OnDisable() override;

 private:
  void Set(std::string value, bool notify);
  bool Accepts(std::string_view cp, const std::string& current) const;
  void UpdateLabel();

  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
