#include "game/net/RequestJson.h"

#include <nlohmann/json.hpp>

#include "engine/text/Number.h"
#include "game/net/JsonText.h"

namespace game {

using Json = nlohmann::ordered_json;

RequestJson::RequestJson() : detail::JsonHandle(Json::object()) {}

RequestJson::RequestJson(Json&& root) : detail::JsonHandle(std::move(root)) {}

RequestJson RequestJson::Array() {
  return RequestJson(Json::array());
}

engine::Result<RequestJson> RequestJson::Parse(std::string_view text) {
  auto parsed = detail::ParseJson(text);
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

RequestJson& RequestJson::operator=(const RequestJson& value) && {
  const Json* source = value.Find();
  Write(source != nullptr ? Json(*source) : Json());
  return *this;
}

RequestJson& RequestJson::operator=(const char* text) {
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
  Write(Json(std::move(text)));
}

std::string RequestJson::NumberText(double value, bool single) {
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
  const Json* node = Find();
  return node != nullptr && node->is_object() && node->contains(key);
}

bool RequestJson::IsObject() const {
  const Json* node = Find();
  return node != nullptr && node->is_object();
}

bool RequestJson::IsArray() const {
  const Json* node = Find();
  return node != nullptr && node->is_array();
}

int RequestJson::Count() const {
  const Json* node = Find();
  if (node == nullptr || !node->is_structured()) return 0;
  return static_cast<int>(node->size());
}

std::vector<std::string> RequestJson::Keys() const {
  std::vector<std::string> keys;
  const Json* node = Find();
  if (node == nullptr || !node->is_object()) return keys;
  for (const auto& [key, value] : node->items()) keys.push_back(key);
  return keys;
}

std::vector<std::pair<std::string, RequestJson>> RequestJson::Members() const {
  std::vector<std::pair<std::string, RequestJson>> members;
  const Json* node = Find();
  if (node == nullptr || !node->is_object()) return members;
  int i = 0;
  for (const auto& [key, value] : node->items()) members.emplace_back(key, (*this)[i++]);
  return members;
}

std::vector<RequestJson> RequestJson::Children() const {
  std::vector<RequestJson> children;
  const int count = Count();
  children.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) children.push_back((*this)[i]);
  return children;
}

std::string RequestJson::AsString() const {
  const Json* node = Find();
  if (node == nullptr) return {};
  return detail::ScalarText(*node);
}

int RequestJson::AsInt() const {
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
  return !text.empty();
}

std::string RequestJson::ToString() const {
  const Json* node = Find();
  if (node == nullptr) return {};
  std::string out;
  detail::WriteAllAsText(*node, out);
  return out;
}

}  // namespace game
