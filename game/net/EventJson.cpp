#include "game/net/EventJson.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/text/Number.h"
#include "game/net/JsonText.h"
#include "game/net/Quotes.h"
#include "game/net/debug.h"

namespace game {

using Json = nlohmann::ordered_json;

EventJson::EventJson() : detail::JsonHandle(Json::object()) {}

EventJson::EventJson(Json&& root) : detail::JsonHandle(std::move(root)) {}

EventJson EventJson::Array() {
  return EventJson(Json::array());
}

EventJson EventJson::CreateStringObject(std::string_view text) {
  return EventJson(Json(std::string(text)));
}

engine::Result<EventJson> EventJson::Parse(std::string_view text) {
  auto parsed = detail::ParseJson(text);
  if (!parsed) return engine::Result<EventJson>::Fail(parsed.error());
  return engine::Result<EventJson>::Ok(EventJson(std::move(parsed).value()));
}

EventJson& EventJson::operator=(const EventJson& other) & {
  detail::JsonHandle::operator=(other);
  return *this;
}

EventJson& EventJson::operator=(EventJson&& other) & noexcept {
  detail::JsonHandle::operator=(std::move(other));
  return *this;
}

EventJson& EventJson::operator=(const EventJson& value) && {
  const Json* source = value.Find();
  Write(source != nullptr ? Json(*source) : Json());
  return *this;
}

EventJson& EventJson::operator=(const char* text) {
  Write(Json(text != nullptr ? std::string(text) : std::string()));
  return *this;
}

EventJson& EventJson::operator=(const std::string& text) {
  Write(Json(text));
  return *this;
}

EventJson& EventJson::operator=(std::string_view text) {
  Write(Json(std::string(text)));
  return *this;
}

void EventJson::SetBool(bool value) {
  Write(Json(value));
}

void EventJson::SetFloat(float value) {
  if (!std::isfinite(value)) {
    Write(Json(static_cast<double>(value)));
    return;
  }
  // 0.1f is stored as 0.1, not as 0.100000001490116.
  Write(Json(engine::text::ParseDouble(engine::text::ToString(value))
                 .value_or(static_cast<double>(value))));
}

void EventJson::SetDouble(double value) {
  Write(Json(value));
}
void EventJson::SetInt(long long value) {
  Write(Json(static_cast<std::int64_t>(value)));
}
void EventJson::SetUnsigned(unsigned long long value) {
  Write(Json(static_cast<std::uint64_t>(value)));
}

EventJson EventJson::operator[](std::string_view key) const {
  return EventJson(Child(key));
}

EventJson EventJson::operator[](int index) const {
  return EventJson(Child(index));
}

namespace {

// A value as a log line shows it: short, so a large pushed object does not
// flood the log.
std::string Shown(const Json& node) {
  std::string text = detail::WriteJson(node);
  constexpr std::size_t kMax = 48;
  if (text.size() > kMax) text = text.substr(0, kMax) + "...";
  return text;
}

}  // namespace

void EventJson::Fail(std::string_view why) const {
  throw PushDataError(PathText() + ": " + std::string(why));
}

const Json& EventJson::Get() const {
  const Json* node = Find();
  if (node == nullptr) Fail("missing");
  return *node;
}

int EventJson::CountOrZero() const {
  const Json* node = Find();
  return node != nullptr && node->is_structured() ? static_cast<int>(node->size()) : 0;
}

bool EventJson::Exists() const {
  return Find() != nullptr;
}

bool EventJson::Has(std::string_view key) const {
  const Json* node = Find();
  return node != nullptr && node->is_object() && node->contains(key);
}

bool EventJson::IsObject() const {
  const Json* node = Find();
  return node != nullptr && node->is_object();
}

bool EventJson::IsArray() const {
  const Json* node = Find();
  return node != nullptr && node->is_array();
}

bool EventJson::IsString() const {
  const Json* node = Find();
  return node != nullptr && node->is_string();
}

bool EventJson::IsNumber() const {
  const Json* node = Find();
  return node != nullptr && node->is_number();
}

bool EventJson::IsNull() const {
  const Json* node = Find();
  return node != nullptr && node->is_null();
}

int EventJson::Count() const {
  const Json& node = Get();
  return node.is_structured() ? static_cast<int>(node.size()) : 0;
}

std::vector<std::string> EventJson::Keys() const {
  const Json& node = Get();
  std::vector<std::string> keys;
  if (!node.is_object()) return keys;
  for (const auto& [key, value] : node.items()) keys.push_back(key);
  return keys;
}

std::string EventJson::ToString() const {
  return detail::WriteJson(Get());
}

std::string EventJson::Str() const {
  const Json& node = Get();
  return node.is_string() ? node.get_ref<const Json::string_t&>() : std::string();
}

std::string EventJson::Text() const {
  const Json& node = Get();
  if (node.is_string()) return node.get_ref<const Json::string_t&>();
  return QuotedPiece(detail::WriteJson(node));
}

std::string EventJson::Inner() const {
  const Json& node = Get();
  if (node.is_string()) return node.get_ref<const Json::string_t&>();
  const std::string text = detail::WriteJson(node);
  if (text.find('"') == std::string::npos) Fail("a quoted text was expected, found " + Shown(node));
  return QuotedPiece(text);
}

int EventJson::Int() const {
  const Json& node = Get();
  if (node.is_number_integer()) {
    const bool fits = node.is_number_unsigned()
                          ? node.get<std::uint64_t>() <=
                                static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : node.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                node.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (fits) return static_cast<int>(node.get<std::int64_t>());
    Fail("whole number out of range");
  }
  Fail("a bare whole number was expected, found " + Shown(node));
}

double EventJson::Double() const {
  const Json& node = Get();
  if (!node.is_number()) Fail("a bare number was expected, found " + Shown(node));
  return node.get<double>();
}

float EventJson::Float() const {
  const double value = Double();
  if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
    Fail("number out of range");
  }
  return static_cast<float>(value);
}

bool RunPushHandler(const PushEvent& event, const std::function<void(const PushEvent&)>& handler) {
  try {
    handler(event);
    return true;
  } catch (const PushDataError& error) {
    debug::LogWarning("push \"" + event.name + "\": handling stopped at " + error.what());
  } catch (const std::exception& error) {
    debug::LogError("push \"" + event.name + "\": handler failed: " + error.what());
  }
  return false;
}

}  // namespace game
