/*
 * Reads resolve their place through the inherited Find and fall back to an empty, zero or false
 * result when it is null, leaving the tree alone. Plain values become text in SetText, which hands
 * them to Write. The number and boolean views start from AsString, so a parsed 3 and a stored "3"
 * read alike.
 */
#include "game/net/RequestJson.h"

#include "engine/text/Number.h"
#include "engine/json/Json.h"
#include "game/net/TextForm.h"

namespace game {

using detail::JsonValue;

RequestJson::RequestJson() : detail::JsonHandle(JsonValue(JsonValue::Object())) {}

RequestJson::RequestJson(JsonValue&& root) : detail::JsonHandle(std::move(root)) {}

RequestJson RequestJson::Array() {
  return RequestJson(JsonValue(JsonValue::Array()));
}

engine::Result<RequestJson> RequestJson::Parse(std::string_view text) {
  auto parsed = engine::json::Parse(text);
  if (!parsed) return engine::Result<RequestJson>::Fail(parsed.error());
  return engine::Result<RequestJson>::Ok(RequestJson(std::move(parsed).value()));
}

RequestJson& RequestJson::operator=(const RequestJson& other) & {
  detail::JsonHandle::operator=(other);
  return *this;
}

RequestJson& RequestJson::operator=(RequestJson&& other) & noexcept {
  detail::JsonHandle::operator=(std::move(other));
  return *this;
}

// The result of j["a"] is a temporary, so j["a"] = other picks this form, even when other is a
// temporary too. A named variable picks one of the two forms above and is pointed elsewhere
// instead.
RequestJson& RequestJson::operator=(const RequestJson& value) && {
  const JsonValue* source = value.Find();
  // The value is copied before Write runs, so source is no longer needed once the tree changes,
  // even if both places share one tree. A missing right side still writes, storing a default
  // JsonValue.
  Write(source != nullptr ? JsonValue(*source) : JsonValue());
  return *this;
}

RequestJson& RequestJson::operator=(const char* text) {
  // Null becomes the empty text, since building a std::string from a null pointer is undefined.
  SetText(text != nullptr ? std::string(text) : std::string());
  return *this;
}

RequestJson& RequestJson::operator=(const std::string& text) {
  SetText(text);
  return *this;
}

RequestJson& RequestJson::operator=(std::string_view text) {
  SetText(std::string(text));
  return *this;
}

void RequestJson::SetText(std::string text) {
  Write(JsonValue(std::move(text)));
}

std::string RequestJson::NumberText(double value, bool single) {
  // The template widened a float to double; narrowing it back loses nothing and keeps the short
  // form. 0.1f gives "0.1" instead of the extra digits its double value would show.
  return single ? engine::text::ToString(static_cast<float>(value)) : engine::text::ToString(value);
}

RequestJson RequestJson::operator[](std::string_view key) const {
  return RequestJson(Child(key));
}

RequestJson RequestJson::operator[](int index) const {
  return RequestJson(Child(index));
}

bool RequestJson::Exists() const {
  return Find() != nullptr;
}

bool RequestJson::Has(std::string_view key) const {
  const JsonValue* node = Find();
  return node != nullptr && node->Find(key) != nullptr;
}

bool RequestJson::IsObject() const {
  const JsonValue* node = Find();
  return node != nullptr && node->IsObject();
}

bool RequestJson::IsArray() const {
  const JsonValue* node = Find();
  return node != nullptr && node->IsArray();
}

int RequestJson::Count() const {
  const JsonValue* node = Find();
  return node != nullptr ? static_cast<int>(node->Size()) : 0;
}

std::vector<std::string> RequestJson::Keys() const {
  std::vector<std::string> keys;
  const JsonValue* node = Find();
  if (node == nullptr || !node->IsObject()) return keys;
  keys.reserve(node->Size());
  for (const JsonValue::Member& m : node->Members()) keys.push_back(m.key.str());
  return keys;
}

std::vector<std::pair<std::string, RequestJson>> RequestJson::Members() const {
  std::vector<std::pair<std::string, RequestJson>> members;
  const JsonValue* node = Find();
  if (node == nullptr || !node->IsObject()) return members;
  members.reserve(node->Size());
  int i = 0;
  // Handles are taken by position, so i must advance once per member to stay in step with the
  // names. They refer to places in this tree, so writing through one changes it.
  for (const JsonValue::Member& m : node->Members()) members.emplace_back(m.key.str(), (*this)[i++]);
  return members;
}

std::vector<RequestJson> RequestJson::Children() const {
  std::vector<RequestJson> children;
  // A missing place or a plain value counts 0, so the loop does not run and the list is empty.
  const int count = Count();
  children.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) children.push_back((*this)[i]);
  return children;
}

std::string RequestJson::AsString() const {
  const JsonValue* node = Find();
  if (node == nullptr) return {};
  return detail::ScalarText(*node);
}

int RequestJson::AsInt() const {
  // The text must parse as a number, so a boolean, whose text is "true" or "false", gives 0 here.
  return engine::text::ParseInt(AsString()).value_or(0);
}

float RequestJson::AsFloat() const {
  return engine::text::ParseFloat(AsString()).value_or(0.0f);
}

double RequestJson::AsDouble() const {
  return engine::text::ParseDouble(AsString()).value_or(0.0);
}

bool RequestJson::AsBool() const {
  const std::string text = AsString();
  if (auto b = detail::ReadBool(text)) return *b;
  // Text that is neither "true" nor "false" counts as true unless empty, so "0" is true.
  return !text.empty();
}

std::string RequestJson::ToString() const {
  const JsonValue* node = Find();
  if (node == nullptr) return {};
  std::string out;
  // For example, {"a":3,"b":null} is written as {"a":"3","b":null}.
  detail::WriteAllAsText(*node, out);
  return out;
}

}  // namespace game
