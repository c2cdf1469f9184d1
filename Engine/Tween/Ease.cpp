/*
 * Maps tween progress to eased progress by closed formulas, one for each ease. Evaluate handles
 * the ends and anything outside them, so Raw sees only progress strictly between 0 and 1. Many In,
 * Out and InOut variants are mirrored or half-scaled forms of one shape. A new ease needs a case
 * in both Raw and Name, besides the enum and AllEases.
 */
#include "Engine/Tween/Ease.h"

#include <cmath>

namespace Engine {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double BackOvershoot = 1.70158;            // about 10% overshoot
// Comes to about 2.595; the larger factor offsets the halved height of each InOut half.
constexpr double BackOvershootInOut = BackOvershoot * 1.525;
// Multiplies 10t inside the sine, so one full swing takes 0.3 of the progress. The InOut form
// multiplies 20t and swings once per 0.225.
constexpr double ElasticPeriod = 2 * Pi / 3;
constexpr double ElasticPeriodInOut = 2 * Pi / 4.5;

// Four parabolas of equal steepness. Each later branch shifts t to its arc's lowest point and adds
// that point's height, so neighbouring arcs meet at 1. For t = 0.5 the second branch gives
// 0.015625 + 0.75 = 0.765625.
double OutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5 / d; return n * t * t + 0.75; }
    if (t < 2.5 / d) { t -= 2.25 / d; return n * t * t + 0.9375; }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

double Power(double t, int p) { return std::pow(t, p); }
double InOutPower(double t, int p) { return t < 0.5 ? std::pow(2, p - 1) * std::pow(t, p) : 1 - std::pow(-2 * t + 2, p) / 2; }

double Raw(Ease ease, double t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * Pi / 2);
        case Ease::OutSine: return std::sin(t * Pi / 2);
        case Ease::InOutSine: return -(std::cos(Pi * t) - 1) / 2;
        case Ease::InQuad: return Power(t, 2);
        // The Out powers are the In powers turned around, 1 - f(1 - t): at t = 0.25 InQuad gives
        // 0.0625 and OutQuad 0.4375.
        case Ease::OutQuad: return 1 - Power(1 - t, 2);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return Power(t, 3);
        case Ease::OutCubic: return 1 - Power(1 - t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return Power(t, 4);
        case Ease::OutQuart: return 1 - Power(1 - t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return Power(t, 5);
        case Ease::OutQuint: return 1 - Power(1 - t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        case Ease::InExpo: return std::pow(2, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2, -10 * t);
        case Ease::InOutExpo: return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        // The circular roots need t within [0, 1]; outside it the argument turns negative and the
        // result is NaN.
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
        // The subtracted square wins at first, so the value dips below 0 before rising: about
        // -0.088 at t = 0.5.
        case Ease::InBack: return (BackOvershoot + 1) * t * t * t - BackOvershoot * t * t;
        case Ease::OutBack: {
            const double u = t - 1;
            return 1 + (BackOvershoot + 1) * u * u * u + BackOvershoot * u * u;
        }
        case Ease::InOutBack: {
            constexpr double c = BackOvershootInOut;
            return t < 0.5 ? (std::pow(2 * t, 2) * ((c + 1) * 2 * t - c)) / 2
                           : (std::pow(2 * t - 2, 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        // A sine under an exponential envelope. The 10.75 offset puts the sine at -1 when t = 1,
        // so the negated product ends at 1.
        case Ease::InElastic: return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * ElasticPeriod);
        case Ease::OutElastic: return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * ElasticPeriod) + 1;
        case Ease::InOutElastic:
            return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * ElasticPeriodInOut)) / 2
                           : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * ElasticPeriodInOut)) / 2 + 1;
        // The bounce variants reuse OutBounce: reversed here, and squeezed into two halves for
        // InOutBounce, where t = 0.25 gives (1 - 0.765625) / 2, about 0.117.
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enumeration, which then behaves as linear.
    return t;
}

} // namespace

// The negated comparison also catches NaN, which gives 0.
float Easing::Evaluate(Ease ease, float t) {
    // The exponential and elastic formulas only approach their ends, so the ends are pinned:
    // a finished tween must land exactly on its target.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return static_cast<float>(Raw(ease, t));
}

// The views refer to string literals, so they stay valid for the whole program.
std::string_view Easing::Name(Ease ease) {
    switch (ease) {
        case Ease::Linear: return "Linear";
        case Ease::InSine: return "InSine";
        case Ease::OutSine: return "OutSine";
        case Ease::InOutSine: return "InOutSine";
        case Ease::InQuad: return "InQuad";
        case Ease::OutQuad: return "OutQuad";
        case Ease::InOutQuad: return "InOutQuad";
        case Ease::InCubic: return "InCubic";
        case Ease::OutCubic: return "OutCubic";
        case Ease::InOutCubic: return "InOutCubic";
        case Ease::InQuart: return "InQuart";
        case Ease::OutQuart: return "OutQuart";
        case Ease::InOutQuart: return "InOutQuart";
        case Ease::InQuint: return "InQuint";
        case Ease::OutQuint: return "OutQuint";
        case Ease::InOutQuint: return "InOutQuint";
        case Ease::InExpo: return "InExpo";
        case Ease::OutExpo: return "OutExpo";
        case Ease::InOutExpo: return "InOutExpo";
        case Ease::InCirc: return "InCirc";
        case Ease::OutCirc: return "OutCirc";
        case Ease::InOutCirc: return "InOutCirc";
        case Ease::InBack: return "InBack";
        case Ease::OutBack: return "OutBack";
        case Ease::InOutBack: return "InOutBack";
        case Ease::InElastic: return "InElastic";
        case Ease::OutElastic: return "OutElastic";
        case Ease::InOutElastic: return "InOutElastic";
        case Ease::InBounce: return "InBounce";
        case Ease::OutBounce: return "OutBounce";
        case Ease::InOutBounce: return "InOutBounce";
    }
    return "Unknown";
}

} // namespace Engine
