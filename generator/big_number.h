// SPDX-License-Identifier: MIT
// A non-negative whole number of any size, with just what the puzzle codes need: multiplying
// by a small number and adding one, and dividing by a small number. A long code is a few
// hundred bits.
#pragma once

#include <cstdint>
#include <vector>

namespace tesselka {

class BigNumber {
 public:
  // this = this * m + add, for m up to 2^32.
  void MulAdd(uint64_t m, uint32_t add) {
    uint64_t carry = add;
    for (uint32_t& limb : limbs_) {
      const uint64_t v = limb * m + carry;  // below 2^64: (2^32 - 1) * 2^32 + 2^32 - 1
      limb = static_cast<uint32_t>(v);
      carry = v >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<uint32_t>(carry));
  }

  // this = this / d, returning the remainder; d from 1 to 2^32.
  uint32_t DivMod(uint64_t d) {
    uint64_t rem = 0;
    for (size_t i = limbs_.size(); i-- > 0;) {
      const uint64_t v = (rem << 32) | limbs_[i];
      limbs_[i] = static_cast<uint32_t>(v / d);
      rem = v % d;
    }
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    return static_cast<uint32_t>(rem);
  }

  bool IsZero() const { return limbs_.empty(); }

 private:
  std::vector<uint32_t> limbs_;  // least significant first, no leading zero limbs
};

}  // namespace tesselka
