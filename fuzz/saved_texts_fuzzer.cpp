// Any bytes as the saved date-time text or time-span text: a text that reads as a value, written
// back and read again, gives the same value; written text always reads back.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "state/date_time_text.h"
#include "state/time_span_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text = sw::fuzz::asText(data, size);
    if (const std::optional<steelwing::TimeSpan> span = steelwing::timeSpanFromText(text)) {
        const std::string written = steelwing::timeSpanToText(*span);
        const std::optional<steelwing::TimeSpan> again = steelwing::timeSpanFromText(written);
        FUZZ_CHECK(again && *again == *span, text + " -> " + written);
    }
    if (const std::optional<steelwing::DateTime> moment = steelwing::dateTimeFromText(text)) {
        const std::string written = steelwing::dateTimeToText(*moment);
        const std::optional<steelwing::DateTime> again = steelwing::dateTimeFromText(written);
        FUZZ_CHECK(again && again->universalTicks() == moment->universalTicks() && again->kind() == moment->kind(),
                   text + " -> " + written);
    }
    // The same bytes as the numbers behind the texts.
    if (size >= 8) {
        int64_t value = 0;
        std::memcpy(&value, data, sizeof value);
        const steelwing::TimeSpan span = steelwing::TimeSpan::fromTicks(value);
        const std::optional<steelwing::TimeSpan> back = steelwing::timeSpanFromText(steelwing::timeSpanToText(span));
        FUZZ_CHECK(back && *back == span, steelwing::timeSpanToText(span));
        if (const std::optional<steelwing::DateTime> moment = steelwing::unpackDateTime(value)) {
            const std::optional<steelwing::DateTime> again =
                steelwing::dateTimeFromText(steelwing::dateTimeToText(*moment));
            FUZZ_CHECK(again && again->universalTicks() == moment->universalTicks(), std::to_string(value));
        }
    }
    return 0;
}
