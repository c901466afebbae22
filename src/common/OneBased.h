#pragma once
// A fixed table numbered from 1 (or another first number) as users and keys number it; an
// index outside the range throws std::out_of_range instead of touching other memory.

#include <array>
#include <cstddef>
#include <stdexcept>

// A fixed table whose entries are numbered First .. First + N - 1 (First is 1 for the
// parameter tables).
template <typename T, int N, int First = 1>
class OneBased {
public:
  static constexpr int first() { return First; }
  static constexpr int last() { return First + N - 1; }
  static constexpr int size() { return N; }
  T& operator[](int i) { return items_.at(checked(i)); }
  const T& operator[](int i) const { return items_.at(checked(i)); }
  void fill(const T& v) { items_.fill(v); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  bool operator==(const OneBased&) const = default;

private:
  static std::size_t checked(int i) {
    if (i < First || i > last()) throw std::out_of_range("index outside the table");
    return std::size_t(i - First);
  }
  std::array<T, N> items_{};
};
