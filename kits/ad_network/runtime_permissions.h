#pragma once
// The operating system's runtime permission request. A permission is granted once the player has
// said yes to a request for it; before that it is not. Headless there is no player: the answer is
// a setting, yes unless a test sets it to no, and it comes at once, before request() returns.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kits {

class RuntimePermissions {
public:
    RuntimePermissions() = delete;

    static constexpr std::string_view externalStorageWrite = "ExternalStorageWrite";
    static constexpr std::string_view externalStorageRead = "ExternalStorageRead";

    static bool isGranted(std::string_view permission);

    // Asks for all of `permissions` at once; `answer` hears whether every one was granted.
    using Answer = std::function<void(bool granted)>;
    static void request(const std::vector<std::string>& permissions, const Answer& answer);

    // Headless: what the player answers to the next requests.
    static void setAnswer(bool grant);
    // Requests made so far in this process.
    static int requestCount();

    // For test fixtures only: nothing granted, the answer back to yes, no requests counted.
    static void resetForTests();
};

} // namespace kits
