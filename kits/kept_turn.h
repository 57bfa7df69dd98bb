#pragma once
// A turn kept with what it was worked out from, so that a component asking for it every step does
// not work it out again while its inputs hold still: the same bits in give the same turn out (see
// engine/same_bits.h), so the kept turn is exactly the one the work would give.
#include "engine/math.h"
#include "engine/same_bits.h"

namespace kits {

template <class From>
class KeptTurn {
public:
    // The turn for `from`: `work(from)` when `from` differs from the last one (to the bit) or
    // none was asked for yet, else the kept one.
    template <class Work>
    sw::Quat get(const From& from, Work&& work) {
        if (!known_ || !sw::sameBits(from_, from)) {
            turn_ = work(from);
            from_ = from;
            known_ = true;
        }
        return turn_;
    }

private:
    bool known_ = false;
    From from_{};
    sw::Quat turn_{};
};

} // namespace kits
