/*
 * Reads and writes JSON event data through handles into a shared tree. Parse and the constructors
 * make a root, operator[] derives handles to places below it, value assignments end in the base's
 * Write, and the readers go through Get, which throws PushDataError with the place's path when
 * nothing is there. RunPushHandler is the other end of that path: it turns a handler's exception
 * into a log line and a false return.
 */
#include "game/net/EventJson.h"

#include <cmath>
#include <limits>

#include "engine/json/Json.h"
#include "engine/text/Number.h"
#include "game/net/Quotes.h"
#include "game/net/debug.h"

namespace game {

using detail::JsonValue;

EventJson::EventJson() : detail::JsonHandle(JsonValue(JsonValue::Object())) {}

EventJson::EventJson(JsonValue&& root) : detail::JsonHandle(std::move(root)) {}

EventJson EventJson::Array() {
  return EventJson(JsonValue(JsonValue::Array()));
}

EventJson EventJson::CreateStringObject(std::string_view text) {
  return EventJson(JsonValue(std::string(text)));
}

engine::Result<EventJson> EventJson::Parse(std::string_view text) {
  auto parsed = engine::json::Parse(text);
  if (!parsed) return engine::Result<EventJson>::Fail(parsed.error());
  return engine::Result<EventJson>::Ok(EventJson(std::move(parsed).value()));
}

// On a named handle this only points the handle at the other place; the tree is not written.
EventJson& EventJson::operator=(const EventJson& other) & {
  detail::JsonHandle::operator=(other);
  return *this;
}

EventJson& EventJson::operator=(EventJson&& other) & noexcept {
  detail::JsonHandle::operator=(std::move(other));
  return *this;
}

// Chosen for temporaries, as in e["a"] = other, and writes into the tree. The copy is made before
// Write starts, so the source may lie in the tree being changed. A missing source writes a default
// JsonValue.
EventJson& EventJson::operator=(const EventJson& value) && {
  const JsonValue* source = value.Find();
  Write(source != nullptr ? JsonValue(*source) : JsonValue());
  return *this;
}

// Unlike an EventJson, a text or number is written even through a named handle. A null pointer is
// stored as an empty string.
EventJson& EventJson::operator=(const char* text) {
  Write(JsonValue(text != nullptr ? std::string(text) : std::string()));
  return *this;
}

EventJson& EventJson::operator=(const std::string& text) {
  Write(JsonValue(text));
  return *this;
}

EventJson& EventJson::operator=(std::string_view text) {
  Write(JsonValue(std::string(text)));
  return *this;
}

void EventJson::SetBool(bool value) {
  Write(JsonValue(value));
}

void EventJson::SetFloat(float value) {
  // NaN and infinity skip the trip through text below and are stored as they are.
  if (!std::isfinite(value)) {
    Write(JsonValue(static_cast<double>(value)));
    return;
  }
  // 0.1f is stored as 0.1, not as 0.100000001490116.
  Write(JsonValue(engine::text::ParseDouble(engine::text::ToString(value))
                      .value_or(static_cast<double>(value))));
}

void EventJson::SetDouble(double value) {
  Write(JsonValue(value));
}
void EventJson::SetInt(long long value) {
  Write(JsonValue(static_cast<std::int64_t>(value)));
}
void EventJson::SetUnsigned(unsigned long long value) {
  Write(JsonValue(static_cast<std::uint64_t>(value)));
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
std::string Shown(const JsonValue& node) {
  std::string text = engine::json::Write(node);
  constexpr std::size_t kMax = 48;
  // Text of 48 bytes is shown whole; longer text is cut there, giving 51 with the dots.
  if (text.size() > kMax) text = text.substr(0, kMax) + "...";
  return text;
}

}  // namespace

// The path comes first, so a message reads like "a.b[2]: missing".
void EventJson::Fail(std::string_view why) const {
  throw PushDataError(PathText() + ": " + std::string(why));
}

const JsonValue& EventJson::Get() const {
  const JsonValue* node = Find();
  // Fail never returns, so the dereference below can't meet null. The reference points into the
  // tree and must not be kept across a write.
  if (node == nullptr) Fail("missing");
  return *node;
}

// Gives Add its index: with 3 elements it writes at [3]. A missing place gives 0 here, where
// Count() would throw.
int EventJson::CountOrZero() const {
  const JsonValue* node = Find();
  return node != nullptr ? static_cast<int>(node->Size()) : 0;
}

bool EventJson::Exists() const {
  return Find() != nullptr;
}

bool EventJson::Has(std::string_view key) const {
  const JsonValue* node = Find();
  return node != nullptr && node->Find(key) != nullptr;
}

bool EventJson::IsObject() const {
  const JsonValue* node = Find();
  return node != nullptr && node->IsObject();
}

bool EventJson::IsArray() const {
  const JsonValue* node = Find();
  return node != nullptr && node->IsArray();
}

bool EventJson::IsString() const {
  const JsonValue* node = Find();
  return node != nullptr && node->IsString();
}

bool EventJson::IsNumber() const {
  const JsonValue* node = Find();
  return node != nullptr && node->IsNumber();
}

// A missing place is false here; true needs a JSON null that is really there.
bool EventJson::IsNull() const {
  const JsonValue* node = Find();
  return node != nullptr && node->IsNull();
}

int EventJson::Count() const {
  return static_cast<int>(Get().Size());
}

std::vector<std::string> EventJson::Keys() const {
  const JsonValue& node = Get();
  std::vector<std::string> keys;
  if (!node.IsObject()) return keys;
  keys.reserve(node.Size());
  for (const JsonValue::Member& m : node.Members()) keys.push_back(m.key.str());
  return keys;
}

std::string EventJson::ToString() const {
  return engine::json::Write(Get());
}

std::string EventJson::Str() const {
  const JsonValue& node = Get();
  return node.IsString() ? std::string(node.Str()) : std::string();
}

std::string EventJson::Text() const {
  const JsonValue& node = Get();
  // Returned directly, because splitting at quotes would cut a content that holds a quote itself.
  if (node.IsString()) return std::string(node.Str());
  return QuotedPiece(engine::json::Write(node));
}

std::string EventJson::Inner() const {
  const JsonValue& node = Get();
  if (node.IsString()) return std::string(node.Str());
  const std::string text = engine::json::Write(node);
  // Without a quote there is no element 1 to return, so 12, true and null fail here. An object can
  // pass: {"a":1} gives a, its first key.
  if (text.find('"') == std::string::npos) Fail("a quoted text was expected, found " + Shown(node));
  return QuotedPiece(text);
}

int EventJson::Int() const {
  const JsonValue& node = Get();
  if (node.kind() == JsonValue::Kind::Unsigned) {
    // 2147483647 passes and 2147483648 fails. The limit is cast so that both sides of the
    // comparison are unsigned 64-bit.
    if (node.Unsigned() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
      return static_cast<int>(node.Unsigned());
    }
    Fail("whole number out of range");
  }
  if (node.kind() == JsonValue::Kind::Int) {
    // Tested before narrowing, which could otherwise change the value: -2147483648 passes and
    // -2147483649 fails.
    if (node.Int() >= std::numeric_limits<int>::min() &&
        node.Int() <= std::numeric_limits<int>::max()) {
      return static_cast<int>(node.Int());
    }
    Fail("whole number out of range");
  }
  // Reached by fractions and quoted digits alike; nothing is rounded or converted from text.
  Fail("a bare whole number was expected, found " + Shown(node));
}

double EventJson::Double() const {
  const JsonValue& node = Get();
  if (!node.IsNumber()) Fail("a bare number was expected, found " + Shown(node));
  return node.NumberAsDouble();
}

float EventJson::Float() const {
  const double value = Double();
  // Checked before the cast, which is undefined for a finite double beyond float's range, such as
  // 1e39. Infinity and NaN pass through.
  if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
    Fail("number out of range");
  }
  return static_cast<float>(value);
}

// The PushDataError catch must stay first: the type derives from std::exception, so the general
// catch would log bad data as an error instead of a warning. An empty handler throws
// std::bad_function_call, which is logged and gives false.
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
