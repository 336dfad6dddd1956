#pragma once
#include <cstdint>

// A frame timer embedded in the screen or effect that owns it. The owner calls Update once
// per frame and reads step (frame length in 12 ms units, scaled), elapsed (capped so one
// long frame cannot throw animations far ahead) and the accumulated, scaled total.
struct GTimer
{
    float speedFactor = 1.0f;
    bool stopped = false;
    double lastTime = 0.0;        // millisecond clock at the last reading
    double accumulatedTime = 0.0; // scaled milliseconds since Start, never capped
    float step = 0.0f;            // elapsed ms / 12 x speed, uncapped
    float elapsed = 0.0f;         // ms between the last two updates, at most kMaxElapsed
    bool usePerformanceCounter = false;
    int64_t counterFrequency = 0;
    int64_t lastCounter = 0;

    static constexpr float kMaxElapsed = 36.0f;

    void Start();
    void Update();
    // One last Update, then the timer stands still until the next Start.
    void Stop();
};
