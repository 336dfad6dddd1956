/*
 * Angle, distance, rounding and vector helpers for 2D positions, with angles in degrees unless a
 * name says radians. The angle functions work within one turn, 0 up to but not including 360, and
 * WrapAngle brings other values there. LookupSinCos reads tables that hold zeros until
 * InitTrigTables has run.
 */
#include "engine/MathFunctions.h"

#include <climits>
#include <cmath>

namespace
{
// Degrees per radian as the angle formulas have always used it (a float value).
constexpr double kDegreesPerRadian = 57.2957763671875;
constexpr float kRadiansPerDegree = 0.0174532924f;

std::array<float, 360> cosTable{};
std::array<float, 360> sinTable{};
} // namespace

// Where y grows downwards, 0 is up and angles grow clockwise: straight right gives 180 - 90 = 90,
// straight left 360 - 90 = 270. Equal points give 90.
float GetAngleBetween(double x1, double y1, double x2, double y2)
{
    float angle =
        static_cast<float>((std::atan2(y2 - y1, x2 - x1) + kPi) * kDegreesPerRadian) - 90.0f;
    if (angle < 0.0f)
    {
        angle += 360.0f;
    }
    // A bearing a hair left of straight up rounds to 360 after the wrap; it is 0.
    if (angle >= 360.0f)
    {
        angle -= 360.0f;
    }
    return angle;
}

// Expects both angles within one turn: 350 and 10 are 340 apart, so the shorter way, 20, is
// returned.
float AngleDifference(float a, float b)
{
    float difference = std::fabs(b - a);
    if (difference > 180.0f)
    {
        difference = 360.0f - difference;
    }
    return difference;
}

float TurnTowardsAngle(float current, float target, float step)
{
    if (step >= AngleDifference(current, target))
    {
        return target;
    }
    // From 350 towards 10 this is -340 + 360 = 20, below 180, so a step of 5 gives 355. At exactly
    // 180 the turn goes anticlockwise.
    float clockwise = target - current;
    if (clockwise < 0.0f)
    {
        clockwise += 360.0f;
    }
    if (step > clockwise)
    {
        step = clockwise;
    }
    float result = clockwise < 180.0f ? current + step : current - step;
    if (result < 0.0f)
    {
        result += 360.0f;
    }
    else if (result >= 360.0f)
    {
        result -= 360.0f;
    }
    return result;
}

float DistanceSquared(float x1, float y1, float x2, float y2)
{
    float dx = x2 - x1;
    float dy = y2 - y1;
    return dx * dx + dy * dy;
}

float Distance(float x1, float y1, float x2, float y2)
{
    return std::sqrt(DistanceSquared(x1, y1, x2, y2));
}

// Solves for the distance g along the unit direction (t, u) and takes the smaller root, the first
// crossing. From (-10, 0) towards a circle of radius 5 at the origin, g is 10 - 5 = 5. The line is
// endless, so g may be negative or exceed the length. On false, out is untouched.
bool IntersectLineCircle(GVector2& out, float radius, float centreX, float centreY, float x1,
                         float y1, float x2, float y2)
{
    float length = Distance(x1, y1, x2, y2);
    if (!(length > 0.0f))
    {
        return false;
    }
    float t = (x2 - x1) / length;
    float u = (y2 - y1) / length;
    float a = t * t + u * u;
    float dx = x1 - centreX;
    float dy = y1 - centreY;
    float b = u * dy + t * dx;
    float e = b * b - (dx * dx + dy * dy - radius * radius) * a;
    if (e < 0.0f)
    {
        return false;
    }
    float g = (-b - std::sqrt(e)) / a;
    out.x = x1 + g * t;
    out.y = y1 + g * u;
    return true;
}

// Clamps first because converting an out-of-range double to int is undefined.
int TruncateToInt(double x)
{
    if (std::isnan(x))
    {
        return 0;
    }
    if (x >= static_cast<double>(INT_MAX))
    {
        return INT_MAX;
    }
    if (x <= static_cast<double>(INT_MIN))
    {
        return INT_MIN;
    }
    return static_cast<int>(x);
}

int RoundToInt(float x)
{
    float whole = std::floor(x);
    int result = TruncateToInt(whole);
    // Halves go up: 2.5 gives 3 and -2.5 gives -2. The INT_MAX test prevents overflow.
    if (x - whole >= 0.5f && result != INT_MAX)
    {
        ++result;
    }
    return result;
}

void InitTrigTables()
{
    for (int i = 0; i < 360; ++i)
    {
        float radians = static_cast<float>(i) * kRadiansPerDegree;
        cosTable[i] = static_cast<float>(std::cos(static_cast<double>(radians)));
        sinTable[i] = static_cast<float>(std::sin(static_cast<double>(radians)));
    }
}

const std::array<float, 360>& CosTable()
{
    return cosTable;
}

const std::array<float, 360>& SinTable()
{
    return sinTable;
}

void LookupSinCos(int wholeDegrees, float& sine, float& cosine)
{
    // The remainder keeps the sign, so -30 stays -30 and becomes 330 below.
    int index = wholeDegrees % 360;
    if (index < 0)
    {
        index += 360;
    }
    sine = sinTable[static_cast<std::size_t>(index)];
    cosine = cosTable[static_cast<std::size_t>(index)];
}

void NormalizeVector2(GVector2& v)
{
    float length = std::sqrt(v.x * v.x + v.y * v.y);
    // A zero vector has no direction and stays unchanged.
    if (length == 0.0f)
    {
        return;
    }
    v.x /= length;
    v.y /= length;
}

float SinF(float radians)
{
    return std::sin(radians);
}

float CosF(float radians)
{
    return std::cos(radians);
}

float SqrtF(float x)
{
    return std::sqrt(x);
}

float WrapAngle(float angle)
{
    while (angle < 0.0f)
    {
        angle += 360.0f;
    }
    while (angle >= 360.0f)
    {
        angle -= 360.0f;
    }
    return angle;
}
