#pragma once
// Watched<T>: a public field whose writes are counted.
//
// The UI layout pass re-reads the plain fields of its components (a text, a
// sprite, a layout element's sizes) only in frames where something may have
// changed. Fields declared Watched<T> count every write in one process-wide
// counter, so a frame in which no watched field was written costs the pass
// a single comparison:
//
//   txt->text = "Cấp " + std::to_string(level);   // counted
//   if (txt->text.empty()) ...                     // reads as a std::string
//   const std::string& s = txt->text;              // plain const access
//
// Reads convert to `const T&` (`value()` spells it out). Made from a T only
// explicitly (a member starts as `Watched<int> size{14};`), so a mixed
// conditional reads as the value: `ok ? t->text : std::string()` is a
// std::string, `ok ? t->text : ""` a copy of the field. Writes go through
// assignment, the compound operators and the few string writers below; there
// is no non-const access to the held value, so no write goes uncounted.
// Game thread only, like the components that hold such fields.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

class WatchedWrites {
 public:
  // How many watched writes (and watched-field owners created) so far.
  static std::uint64_t count() { return count_; }
  static void Note() { ++count_; }

 private:
  static inline std::uint64_t count_ = 0;
};

namespace detail {
template <class T>
concept PointerLike = requires(const T& t) { t.operator->(); };

// The parts of Watched<T> that read the value, shared with the string form.
template <class Self, class T>
struct WatchedReads {
  operator const T&() const { return self().v_; }
  const T& value() const { return self().v_; }

  // A pointer-like value (a shared_ptr) reads through as the pointer.
  auto operator->() const
    requires PointerLike<T>
  {
    return self().v_.operator->();
  }
  auto get() const
    requires requires(const T& t) { t.get(); }
  {
    return self().v_.get();
  }
  auto Get() const
    requires requires(const T& t) { t.Get(); }
  {
    return self().v_.Get();
  }
  decltype(auto) operator*() const
    requires PointerLike<T>
  {
    return *self().v_;
  }
  explicit operator bool() const
    requires(std::is_class_v<T> && std::is_constructible_v<bool, const T&>)
  {
    return static_cast<bool>(self().v_);
  }

 private:
  const Self& self() const { return static_cast<const Self&>(*this); }
};
}  // namespace detail

template <class T>
class Watched : public detail::WatchedReads<Watched<T>, T> {
 public:
  Watched() = default;
  explicit Watched(const T& v) : v_(v) {}
  explicit Watched(T&& v) : v_(std::move(v)) {}
  template <class U>
    requires(std::constructible_from<T, U &&> && !std::same_as<std::remove_cvref_t<U>, Watched> &&
             !std::same_as<std::remove_cvref_t<U>, T>)
  Watched(U&& u) : v_(std::forward<U>(u)) {}  // NOLINT(google-explicit-constructor)
  Watched(const Watched& o) : v_(o.v_) {}
  Watched(Watched&& o) noexcept : v_(std::move(o.v_)) {}

  Watched& operator=(const Watched& o) { return Set(o.v_); }
  Watched& operator=(Watched&& o) noexcept { return Set(std::move(o.v_)); }
  Watched& operator=(const T& v) { return Set(v); }  // also takes a braced value
  template <class U>
    requires(std::assignable_from<T&, U &&> && !std::same_as<std::remove_cvref_t<U>, Watched>)
  Watched& operator=(U&& u) {
    return Set(std::forward<U>(u));
  }

  template <class U>
  Watched& Set(U&& u) {
    v_ = std::forward<U>(u);
    WatchedWrites::Note();
    return *this;
  }

  template <class U>
  Watched& operator+=(const U& u)
    requires requires(T& t) { t += u; }
  {
    v_ += u;
    WatchedWrites::Note();
    return *this;
  }
  template <class U>
  Watched& operator-=(const U& u)
    requires requires(T& t) { t -= u; }
  {
    v_ -= u;
    WatchedWrites::Note();
    return *this;
  }

 private:
  friend struct detail::WatchedReads<Watched<T>, T>;
  T v_{};
};

// The string form reads like a const std::string and has the usual writers.
template <>
class Watched<std::string> : public detail::WatchedReads<Watched<std::string>, std::string> {
 public:
  using size_type = std::string::size_type;
  static constexpr size_type npos = std::string::npos;

  Watched() = default;
  explicit Watched(const std::string& v) : v_(v) {}
  explicit Watched(std::string&& v) : v_(std::move(v)) {}
  template <class U>
    requires(std::constructible_from<std::string, U &&> &&
             !std::same_as<std::remove_cvref_t<U>, Watched> &&
             !std::same_as<std::remove_cvref_t<U>, std::string>)
  Watched(U&& u) : v_(std::forward<U>(u)) {}  // NOLINT(google-explicit-constructor)
  Watched(const Watched& o) : v_(o.v_) {}
  Watched(Watched&& o) noexcept : v_(std::move(o.v_)) {}

  Watched& operator=(const Watched& o) { return Set(o.v_); }
  Watched& operator=(Watched&& o) noexcept { return Set(std::move(o.v_)); }
  Watched& operator=(const std::string& v) { return Set(v); }
  template <class U>
    requires(std::assignable_from<std::string&, U &&> &&
             !std::same_as<std::remove_cvref_t<U>, Watched>)
  Watched& operator=(U&& u) {
    return Set(std::forward<U>(u));
  }

  template <class U>
  Watched& Set(U&& u) {
    v_ = std::forward<U>(u);
    WatchedWrites::Note();
    return *this;
  }
  template <class U>
  Watched& operator+=(const U& u) {
    v_ += u;
    WatchedWrites::Note();
    return *this;
  }
  template <class... A>
  Watched& append(A&&... a) {
    v_.append(std::forward<A>(a)...);
    WatchedWrites::Note();
    return *this;
  }
  void push_back(char c) {
    v_.push_back(c);
    WatchedWrites::Note();
  }
  void clear() {
    v_.clear();
    WatchedWrites::Note();
  }

  // Reads.
  bool empty() const { return v_.empty(); }
  size_type size() const { return v_.size(); }
  size_type length() const { return v_.length(); }
  const char* c_str() const { return v_.c_str(); }
  const char* data() const { return v_.data(); }
  std::string::const_iterator begin() const { return v_.begin(); }
  std::string::const_iterator end() const { return v_.end(); }
  char operator[](size_type i) const { return v_[i]; }
  char front() const { return v_.front(); }
  char back() const { return v_.back(); }
  template <class... A>
  size_type find(A&&... a) const {
    return v_.find(std::forward<A>(a)...);
  }
  template <class... A>
  size_type rfind(A&&... a) const {
    return v_.rfind(std::forward<A>(a)...);
  }
  std::string substr(size_type pos = 0, size_type n = npos) const { return v_.substr(pos, n); }
  bool starts_with(std::string_view s) const { return v_.starts_with(s); }
  bool ends_with(std::string_view s) const { return v_.ends_with(s); }
  operator std::string_view() const { return v_; }  // NOLINT(google-explicit-constructor)

 private:
  friend struct detail::WatchedReads<Watched<std::string>, std::string>;
  std::string v_;
};

template <class T, class U>
  requires(!std::same_as<std::remove_cvref_t<U>, Watched<T>>) &&
          requires(const T& a, const U& b) { a == b; }
bool operator==(const Watched<T>& a, const U& b) {
  return a.value() == b;
}
template <class T>
bool operator==(const Watched<T>& a, const Watched<T>& b)
  requires requires(const T& x) { x == x; }
{
  return a.value() == b.value();
}

// Joins read as std::string joins (each operand taken exactly, so a literal
// or a std::string on either side is no conversion).
template <class U>
concept StringPiece = std::convertible_to<const U&, std::string_view> &&
                      !std::same_as<std::remove_cvref_t<U>, Watched<std::string>>;

template <StringPiece U>
std::string operator+(const Watched<std::string>& a, const U& b) {
  std::string s(a.value());
  s += std::string_view(b);
  return s;
}
template <StringPiece U>
std::string operator+(const U& a, const Watched<std::string>& b) {
  std::string s(std::string_view{a});
  s += b.value();
  return s;
}
inline std::string operator+(const Watched<std::string>& a, const Watched<std::string>& b) {
  return a.value() + b.value();
}
inline std::string operator+(const Watched<std::string>& a, char b) {
  return a.value() + b;
}
inline std::string operator+(char a, const Watched<std::string>& b) {
  return a + b.value();
}

template <class T>
std::ostream& operator<<(std::ostream& os, const Watched<T>& w)
  requires requires(std::ostream& o, const T& v) { o << v; }
{
  return os << w.value();
}

}  // namespace engine
