#include "desktop/tray/MouseIconPixels.h"

#include <algorithm>
#include <cmath>

namespace quillet::platform {

namespace {

// Drawn on a 64-unit square: a 36 × 56 body with fully rounded ends, a 4-unit outline and the
// wheel line from (32, 6) to (32, 26).
constexpr double kDesign = 64.0;
constexpr double kPen = 2.0;  // half the outline's width
constexpr std::uint32_t kBody = 0x202028;
constexpr std::uint32_t kOutline = 0xE04030;

double BodyDistance(double x, double y)
{
    const double radius = 18.0;
    const double qx = std::abs(x - 32.0) - (18.0 - radius);
    const double qy = std::abs(y - 32.0) - (28.0 - radius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

double WheelDistance(double x, double y)
{
    // Square caps: the line reaches half its width past both ends.
    const double top = 6.0 - kPen;
    const double bottom = 26.0 + kPen;
    const double dy = y < top ? top - y : (y > bottom ? y - bottom : 0.0);
    return std::hypot(x - 32.0, dy) - kPen;
}

double Coverage(double distance, double pixel)
{
    return std::clamp(0.5 - distance / pixel, 0.0, 1.0);
}

std::uint32_t Channel(std::uint32_t rgb, int shift)
{
    return (rgb >> shift) & 0xFFu;
}

}  // namespace

std::vector<std::uint32_t> DrawMouseIcon(int size)
{
    if (size <= 0)
        return {};
    const double pixel = kDesign / size;  // one pixel in design units
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            const double x = (column + 0.5) * pixel;
            const double y = (row + 0.5) * pixel;
            const double body = BodyDistance(x, y);
            const double fill = Coverage(body, pixel);
            const double pen = std::max(Coverage(std::abs(body) - kPen, pixel), Coverage(WheelDistance(x, y), pixel));
            const double alpha = pen + fill * (1.0 - pen);
            std::uint32_t argb = 0;
            if (alpha > 0.0) {
                argb = static_cast<std::uint32_t>(std::lround(alpha * 255.0)) << 24;
                for (int shift : {16, 8, 0}) {
                    const double mixed = (Channel(kOutline, shift) * pen + Channel(kBody, shift) * fill * (1.0 - pen)) / alpha;
                    argb |= static_cast<std::uint32_t>(std::lround(std::min(mixed, 255.0))) << shift;
                }
            }
            pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(size) + static_cast<std::size_t>(column)] = argb;
        }
    }
    return pixels;
}

}  // namespace quillet::platform
