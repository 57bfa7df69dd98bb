#pragma once
// Game time as components read it. During a physics step deltaTime is the fixed step.
namespace sw {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();             // game clock
    static float realtimeSinceStartup(); // frames run times the real frame duration
    static float timeScale();
    // 1 normal, 0 frozen, any positive value; applies from the next frame.
    static void setTimeScale(float scale);
    static float fixedDeltaTime();
    static long long frameCount();
};

} // namespace sw
