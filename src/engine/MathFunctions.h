#pragma once
#include <array>
#include <numbers>

// Angles are degrees: 0 points up the screen (towards -y), angles grow clockwise.

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kTwoPi = 2.0f * kPi;
inline constexpr float kDegreesToRadians = kPi / 180.0f;

inline float DegreesToRadians(float degrees)
{
    return degrees * kPi / 180.0f;
}

struct GVector2
{
    float x = 0.0f;
    float y = 0.0f;
};

// Bearing of the second point seen from the first, in [0, 360).
float GetAngleBetween(double x1, double y1, double x2, double y2);
// The unsigned difference of two angles in [0, 360), in [0, 180].
float AngleDifference(float a, float b);
// The angle brought into [0, 360) by whole turns.
float WrapAngle(float angle);
// Turns current towards target the shorter way by at most step degrees.
float TurnTowardsAngle(float current, float target, float step);
float DistanceSquared(float x1, float y1, float x2, float y2);
float Distance(float x1, float y1, float x2, float y2);
// The crossing of the line from (x1, y1) towards (x2, y2) with the circle that lies nearest
// the start along the line (possibly behind it). False, and out untouched, when they miss
// or the line has no length.
bool IntersectLineCircle(GVector2& out, float radius, float centreX, float centreY, float x1,
                         float y1, float x2, float y2);
// Nearest integer, halves up (also for negative values).
int RoundToInt(float x);
// Truncates towards zero like a cast, but saturates out-of-range values and maps NaN to 0.
int TruncateToInt(double x);

// Whole-degree cosine and sine tables, filled once at start-up.
void InitTrigTables();
const std::array<float, 360>& CosTable();
const std::array<float, 360>& SinTable();
// The sine and cosine of an angle in degrees cut to a whole degree, read from those tables;
// any whole number of degrees, negative or past a turn, wraps into them.
void LookupSinCos(int wholeDegrees, float& sine, float& cosine);

// Divides by the length; a zero vector stays as it is.
void NormalizeVector2(GVector2& v);

// Float wrappers; angles in radians.
float SinF(float radians);
float CosF(float radians);
float SqrtF(float x);
