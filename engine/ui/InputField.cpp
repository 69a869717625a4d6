/*
 * Turns the frame's typed text into edits of one UTF-8 string and mirrors that string into a
 * label. Selection starts an edit, which switches on the input system's text flag; each selected
 * update then filters the typed characters and hands the result to Set, the one place here that
 * stores text, refreshes the label and notifies. Return, deselection or disabling ends the edit.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/input/Input.h"
#include "engine/text/Strings.h"

namespace engine {

void InputField::Reflect(Reflector<InputField>& r) {
  r.Base<Selectable>()
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("text", &InputField::text_)
      .Field("contentType", &InputField::contentType)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("readOnly", &InputField::readOnly)
      .Field("asteriskChar", &InputField::asteriskChar)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit);
}

namespace {

// Reads the length from the lead byte, so 0xE2 gives 3. A stray or cut-off sequence counts as 1,
// which keeps the caller's loop moving; i must be below s.size().
size_t CodePointLength(std::string_view s, size_t i) {
  auto c = static_cast<unsigned char>(s[i]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  return i + n > s.size() ? 1 : n;
}

void PopCodePoint(std::string& s) {
  if (s.empty()) return;
  size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  s.erase(i);
}

bool IsDigit(std::string_view cp) {
  return cp.size() == 1 && cp[0] >= '0' && cp[0] <= '9';
}

}  // namespace

// Cuts to the limit before comparing: with limit 3 and "123" held, "1234" changes nothing and runs
// no event. Content type is not checked here.
void InputField::Set(std::string value, bool notify) {
  if (characterLimit > 0 && text::Utf8Length(value) > static_cast<size_t>(characterLimit)) {
    value = text::Utf8Substring(value, 0, static_cast<size_t>(characterLimit));
  }
  if (value == text_) return;
  text_ = std::move(value);
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text_);
}

// Judges one character against the text built so far, so a minus fits only at the start and a
// second '.' is dropped.
bool InputField::Accepts(std::string_view cp, const std::string& current) const {
  if (cp.size() == 1 && static_cast<unsigned char>(cp[0]) < 0x20) return false;
  if (cp == "\x7f") return false;
  switch (contentType) {
    case ContentType::IntegerNumber:
      return IsDigit(cp) || (cp == "-" && current.empty());
    case ContentType::DecimalNumber:
      return IsDigit(cp) || (cp == "-" && current.empty()) ||
             (cp == "." && current.find('.') == std::string::npos);
    case ContentType::Pin:
      return IsDigit(cp);
    case ContentType::Alphanumeric:
      return cp.size() == 1 && std::isalnum(static_cast<unsigned char>(cp[0]));
    default:
      return true;
  }
}

std::string InputField::DisplayText() const {
  if (contentType != ContentType::Password && contentType != ContentType::Pin) return text_;
  std::string out;
  size_t n = text::Utf8Length(text_);
  // One mask per character, not per byte: a two-byte letter shows one.
  for (size_t i = 0; i < n; ++i) out += asteriskChar;
  return out;
}

void InputField::UpdateLabel() {
  if (Text* t = textComponent.Get()) {
    t->supportRichText = false;
    t->text = DisplayText();
  }
  if (Graphic* p = placeholder.Get()) {
    bool show = text_.empty();
    if (p->enabled() != show) p->SetEnabled(show);
  }
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  if (InputSystem* in = InputSystem::current()) in->wantsTextInput = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that deselects or disables the field cannot end the
  // edit twice.
  focused_ = false;
  if (InputSystem* in = InputSystem::current()) in->wantsTextInput = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  // Return leaves the field selected, so a later press restarts editing here.
  if (!focused_ && isSelected()) ActivateInputField();
}

void InputField::OnSelect() {
  ActivateInputField();
}

void InputField::OnDeselect() {
  DeactivateInputField();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::OnUpdateSelected() {
  if (!focused_) return;
  std::string typed = Input::inputString();
  if (typed.empty()) return;
  // Edits a copy, so "12" with "3\b4\n" typed becomes "124" with one onValueChanged, then
  // onEndEdit.
  std::string value = text_;
  bool submit = false;
  for (size_t i = 0; i < typed.size();) {
    size_t n = CodePointLength(typed, i);
    std::string_view cp(typed.data() + i, n);
    i += n;
    if (cp == "\b") {
      if (!readOnly) PopCodePoint(value);
    } else if (cp == "\n" || cp == "\r") {
      submit = true;
      break;
    } else if (!readOnly && Accepts(cp, value)) {
      if (characterLimit > 0 && text::Utf8Length(value) >= static_cast<size_t>(characterLimit))
        continue;
      value += cp;
    }
  }
  SetText(std::move(value));
  if (submit) DeactivateInputField();
}

}  // namespace engine
