// Whole-number conversions and the fixed-point Currency type shared by every subsystem.
#pragma once

#include <cmath>
#include <cstdint>

// Nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4). Every store of a non-whole
// value into a whole-number variable goes through this.
inline double RoundHalfEven(double x) {
  double r = std::floor(x);
  double frac = x - r;
  if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  return r;
}

inline int32_t Round(double x) { return static_cast<int32_t>(RoundHalfEven(x)); }

// Largest whole number not above x.
inline int32_t Floor(double x) { return static_cast<int32_t>(std::floor(x)); }

// Remainder with the sign of a (the game's "mod").
inline int32_t Mod(int32_t a, int32_t b) { return a % b; }

// 64-bit fixed point with four decimals: the view origin and path arithmetic use it so that
// fractional positions add up exactly.
class Currency {
 public:
  constexpr Currency() = default;
  constexpr Currency(int v) : raw_(static_cast<int64_t>(v) * kScale) {}
  Currency(double v) : raw_(static_cast<int64_t>(RoundHalfEven(v * kScale))) {}

  static constexpr Currency FromRaw(int64_t raw) {
    Currency c;
    c.raw_ = raw;
    return c;
  }
  constexpr int64_t Raw() const { return raw_; }
  constexpr double ToDouble() const { return static_cast<double>(raw_) / kScale; }
  explicit constexpr operator double() const { return ToDouble(); }

  friend constexpr Currency operator+(Currency a, Currency b) { return FromRaw(a.raw_ + b.raw_); }
  friend constexpr Currency operator-(Currency a, Currency b) { return FromRaw(a.raw_ - b.raw_); }
  friend constexpr Currency operator-(Currency a) { return FromRaw(-a.raw_); }
  friend Currency operator*(Currency a, double b) { return Currency(a.ToDouble() * b); }
  friend Currency operator/(Currency a, double b) { return Currency(a.ToDouble() / b); }
  Currency& operator+=(Currency b) {
    raw_ += b.raw_;
    return *this;
  }
  Currency& operator-=(Currency b) {
    raw_ -= b.raw_;
    return *this;
  }
  friend constexpr auto operator<=>(Currency a, Currency b) = default;

  static constexpr int64_t kScale = 10000;

 private:
  int64_t raw_ = 0;
};
