#pragma once
// The slab test of one segment against many boxes: segmentHitsBox to the bit, with what depends on
// the segment alone (its origin, its direction, the axes it does not move along) set up once, and
// the three axes worked at once where the machine has SSE2. The divisions stay divisions, so each
// slab's fractions have the bits the one-box test gives them.
#include "engine/math.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sw {

class SegmentSlabs {
public:
#if defined(__SSE2__)
    SegmentSlabs(Vec3 from, Vec3 to) {
        origin_ = load(from);
        const __m128 delta = _mm_sub_ps(load(to), origin_);
        // Lane 3 is none of the axes: it counts as one the segment does not move along, and
        // lies inside whatever box, as both its ends are zero.
        still_ = _mm_or_ps(_mm_cmpeq_ps(delta, _mm_setzero_ps()), _mm_castsi128_ps(_mm_set_epi32(-1, 0, 0, 0)));
        // The axes it does not move along divide by one instead of zero; their fractions are
        // not read.
        delta_ = _mm_or_ps(_mm_andnot_ps(still_, delta), _mm_and_ps(still_, _mm_set1_ps(1.0f)));
    }
#else
    SegmentSlabs(Vec3 from, Vec3 to) : from_(from), to_(to) {}
#endif

    // segmentHitsBox(from, to, center, half, fraction), bit for bit.
    bool hits(const Vec3& center, const Vec3& half, float& fraction) const {
#if defined(__SSE2__)
        const __m128 c = load(center), h = load(half);
        const __m128 lo = _mm_sub_ps(c, h), hi = _mm_add_ps(c, h);
        // An axis the segment does not move along: its origin lies within the box's sides or it
        // misses (a side that is not a number lets it through, as the one-box test does).
        const __m128 outside = _mm_or_ps(_mm_cmplt_ps(origin_, lo), _mm_cmpgt_ps(origin_, hi));
        if (_mm_movemask_ps(_mm_and_ps(outside, still_)) != 0) return false;
        const __m128 t0 = _mm_div_ps(_mm_sub_ps(lo, origin_), delta_);
        const __m128 t1 = _mm_div_ps(_mm_sub_ps(hi, origin_), delta_);
        // Each axis's pair in order (left as it is when either is not a number), then taken into
        // the entry at 0 and the exit at 1, a fraction that is not a number leaving them as they
        // were: _mm_max_ps(a, b) is a > b ? a : b, std::max(b, a) the same.
        const __m128 near = _mm_min_ps(t1, t0), far = _mm_max_ps(t0, t1);
        const __m128 enters = _mm_andnot_ps(still_, _mm_max_ps(near, _mm_setzero_ps()));
        const __m128 leaves =
            _mm_or_ps(_mm_andnot_ps(still_, _mm_min_ps(far, _mm_set1_ps(1.0f))), _mm_and_ps(still_, _mm_set1_ps(1.0f)));
        // Neither holds a value that is not a number any more, so the order they are taken in
        // does not change the entry's bits (nor whether it comes before the exit).
        const float enter = largest(enters), leave = smallest(leaves);
        if (enter > leave) return false;
        fraction = enter;
        return true;
#else
        return segmentHitsBox(from_, to_, center, half, fraction);
#endif
    }

private:
#if defined(__SSE2__)
    // x, y and z in the low three lanes, 0 in the fourth; reads the twelve bytes of `v` only.
    static __m128 load(const Vec3& v) {
        const __m128 xy = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&v.x)));
        return _mm_movelh_ps(xy, _mm_load_ss(&v.z));
    }
    static float largest(__m128 v) {
        v = _mm_max_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 3, 0, 1)));
        return _mm_cvtss_f32(_mm_max_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 0, 3, 2))));
    }
    static float smallest(__m128 v) {
        v = _mm_min_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 3, 0, 1)));
        return _mm_cvtss_f32(_mm_min_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 0, 3, 2))));
    }

    __m128 origin_;
    __m128 delta_;
    __m128 still_; // all ones on the axes the segment does not move along
#else
    Vec3 from_;
    Vec3 to_;
#endif
};

} // namespace sw
