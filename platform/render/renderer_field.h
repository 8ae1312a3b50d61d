#pragma once
// RendererField: a drawable property of a mesh renderer (its mesh, material,
// extra materials, visibility, shadow). It reads like the value it holds, and
// every write tells the renderer, so the GPU side revisits only renderers
// that changed instead of checking every one of them each frame.
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace plat {

// What a field tells its owner: about to change (the old value still held),
// then changed.
class RendererFieldOwner {
 public:
  virtual void FieldChanging() = 0;
  virtual void FieldChanged() = 0;

 protected:
  ~RendererFieldOwner() = default;
};

template <typename T>
concept SharedPointer = requires(const T& t) {
  typename T::element_type;
  { t.get() } -> std::convertible_to<const typename T::element_type*>;
};

template <typename T>
concept ElementList = requires(const T& t) {
  typename T::value_type;
  t.size();
  t.begin();
};

template <typename T>
class RendererField {
 public:
  explicit RendererField(RendererFieldOwner* owner, T value = T()) : owner_(owner), value_(std::move(value)) {}
  // Bound to its renderer: a copy would tell the wrong one.
  RendererField(const RendererField&) = delete;
  RendererField& operator=(const RendererField& other) { return *this = other.value_; }

  RendererField& operator=(T value) {
    owner_->FieldChanging();
    value_ = std::move(value);
    owner_->FieldChanged();
    return *this;
  }
  RendererField& operator=(std::nullptr_t)
    requires SharedPointer<T>
  {
    return *this = T();
  }
  template <typename E>
  RendererField& operator=(std::initializer_list<E> list)
    requires ElementList<T>
  {
    return *this = T(list);
  }

  operator const T&() const { return value_; }
  const T& value() const { return value_; }

  // Pointer fields (mesh, material).
  auto get() const
    requires SharedPointer<T>
  {
    return value_.get();
  }
  auto operator->() const
    requires SharedPointer<T>
  {
    return value_.get();
  }
  auto& operator*() const
    requires SharedPointer<T>
  {
    return *value_;
  }
  explicit operator bool() const
    requires SharedPointer<T>
  {
    return static_cast<bool>(value_);
  }
  void reset()
    requires SharedPointer<T>
  {
    *this = T();
  }
  friend bool operator==(const RendererField& a, const T& b)
    requires SharedPointer<T>
  {
    return a.value_ == b;
  }
  friend bool operator==(const RendererField& a, std::nullptr_t)
    requires SharedPointer<T>
  {
    return a.value_ == nullptr;
  }

  // List fields (extra materials): read as a list, changed whole or by these.
  bool empty() const
    requires ElementList<T>
  {
    return value_.empty();
  }
  std::size_t size() const
    requires ElementList<T>
  {
    return value_.size();
  }
  auto begin() const
    requires ElementList<T>
  {
    return value_.begin();
  }
  auto end() const
    requires ElementList<T>
  {
    return value_.end();
  }
  const auto& operator[](std::size_t i) const
    requires ElementList<T>
  {
    return value_[i];
  }
  // An element that can be written in place: `extraMaterials[0] = own;`.
  class ElementRef {
   public:
    using Element = typename T::value_type;
    ElementRef(RendererField& field, std::size_t i) : field_(field), i_(i) {}
    ElementRef& operator=(Element e) {
      field_.owner_->FieldChanging();
      field_.value_[i_] = std::move(e);
      field_.owner_->FieldChanged();
      return *this;
    }
    operator const Element&() const { return field_.value_[i_]; }
    auto operator->() const { return field_.value_[i_].operator->(); }
    auto& operator*() const { return *field_.value_[i_]; }
    explicit operator bool() const { return static_cast<bool>(field_.value_[i_]); }
    friend bool operator==(const ElementRef& a, const Element& b) { return static_cast<const Element&>(a) == b; }

   private:
    RendererField& field_;
    std::size_t i_;
  };
  ElementRef operator[](std::size_t i)
    requires ElementList<T>
  {
    return ElementRef(*this, i);
  }
  const auto& front() const
    requires ElementList<T>
  {
    return value_.front();
  }
  const auto& back() const
    requires ElementList<T>
  {
    return value_.back();
  }
  template <typename E>
  void push_back(E&& element)
    requires ElementList<T>
  {
    owner_->FieldChanging();
    value_.push_back(std::forward<E>(element));
    owner_->FieldChanged();
  }
  void clear()
    requires ElementList<T>
  {
    owner_->FieldChanging();
    value_.clear();
    owner_->FieldChanged();
  }

 private:
  RendererFieldOwner* owner_;
  T value_;
};

}  // namespace plat
