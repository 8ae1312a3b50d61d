#pragma once
// ParameterContainer: the typed values a window is opened with, under string keys.
// Values keep their registration order. A lookup only finds a value of the exact
// type it was registered with, so a key read with the wrong type counts as absent.
#include <any>
#include <concepts>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace plat {

namespace detail {
// "Default" for the default-value check: an empty callback, zero, false, an empty string...
template <typename T>
bool IsDefaultValue(const T& value) {
  if constexpr (requires { static_cast<bool>(value); } && !std::equality_comparable<T>) {
    return !static_cast<bool>(value);  // callbacks: std::function has no ==, only emptiness
  } else {
    static_assert(std::equality_comparable<T> && std::default_initializable<T>,
                  "the default-value check needs a type with a default and ==");
    return value == T{};
  }
}
}  // namespace detail

class ParameterContainer {
 public:
  // Stores `value` under `key`. Refused (returns false) when the key is already
  // there and `replaceExisting` is false, or when `checkDefault` is true and the
  // value equals its type's default, so a missing callback or a zero leaves the key absent.
  template <typename T>
  bool Register(const std::string& key, T value, bool replaceExisting = false, bool checkDefault = false) {
    if (checkDefault && detail::IsDefaultValue(value)) return false;
    for (auto& e : entries_) {
      if (e.key != key) continue;
      if (!replaceExisting) return false;
      e.value = std::move(value);
      return true;
    }
    entries_.push_back(Entry{key, std::any(std::move(value))});
    return true;
  }

  // Copies the value into `out` when the key holds a value of type T.
  template <typename T>
  bool TryGet(const std::string& key, T& out) const {
    for (auto& e : entries_) {
      if (e.key != key) continue;
      if (const T* v = std::any_cast<T>(&e.value)) {
        out = *v;
        return true;
      }
      return false;
    }
    return false;
  }

  bool Contains(const std::string& key) const;
  bool Remove(const std::string& key);
  std::size_t Count() const { return entries_.size(); }
  // Keys in registration order.
  std::vector<std::string> Keys() const;

 private:
  struct Entry {
    std::string key;
    std::any value;
  };
  std::vector<Entry> entries_;
};

}  // namespace plat
