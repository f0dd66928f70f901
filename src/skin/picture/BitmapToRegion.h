#pragma once
// Window shapes from mask pictures: pure white (0xFFFFFF) lies outside, everything else inside.

#include <QImage>
#include <QRegion>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace quillet::skin {

// Rectangles are gathered one pixel row at a time and joined into the region in batches of
// this many, so that a large mask never needs one huge region call.
inline constexpr int kRegionBatch = 2000;

// None for a null picture. batchSizes, when given, receives the size of each batch.
std::optional<QRegion> BitmapToRegion(const QImage& mask, std::vector<int>* batchSizes = nullptr);

// Gives the window the shape of the mask; when there is none, shows the "error" box and
// leaves the window rectangular. Returns whether the window was shaped.
bool ShapeWindow(QWidget* window, const QImage& mask);

// Replaces the "error" box (tests, headless runs); an empty function restores it.
void SetErrorBoxHandler(std::function<void(QWidget* parent, const QString& text)> handler);
void ShowErrorBox(QWidget* parent, const QString& text);

}  // namespace quillet::skin
