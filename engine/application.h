#pragma once
// The application as components see it: quitting and opening pages in the browser.
#include <string>

namespace sw {

class Application {
public:
    // Quits at the end of the frame; every component gets onApplicationQuit first.
    static void quit();
    // Hands `address` to the desktop's opener as a single argument (never through a shell);
    // headless runs only log it.
    static void openURL(const std::string& address);
    static bool isHeadless();
};

} // namespace sw
