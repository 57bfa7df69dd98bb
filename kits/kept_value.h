#pragma once
// A value kept with what it was worked out from (a turn from its angles, a direction from the
// stick and the heading), so that a component asking for it every step does not work it out again
// while its inputs hold still: the same bits in give the same bits out (see engine/same_bits.h), so
// the kept value is exactly the one the work would give. `From` is compared by its bits: a type
// without padding.
#include "engine/same_bits.h"

namespace kits {

template <class From, class Value>
class KeptValue {
public:
    // The value for `from`: `work(from)` when `from` differs from the last one (to the bit) or
    // none was asked for yet, else the kept one.
    template <class Work>
    const Value& get(const From& from, Work&& work) {
        if (!known_ || !sw::sameBits(from_, from)) {
            value_ = work(from);
            from_ = from;
            known_ = true;
        }
        return value_;
    }

private:
    bool known_ = false;
    From from_{};
    Value value_{};
};

} // namespace kits
