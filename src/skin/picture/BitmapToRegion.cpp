#include "skin/picture/BitmapToRegion.h"

#include <QMessageBox>
#include <QWidget>

namespace quillet::skin {

namespace {

std::function<void(QWidget*, const QString&)>& ErrorHandler()
{
    static std::function<void(QWidget*, const QString&)> handler;
    return handler;
}

}  // namespace

std::optional<QRegion> BitmapToRegion(const QImage& mask, std::vector<int>* batchSizes)
{
    if (mask.isNull()) return std::nullopt;
    const QImage copy = mask.convertToFormat(QImage::Format_RGB32);

    QRegion result;
    bool haveResult = false;
    std::vector<QRect> batch;
    batch.reserve(100);
    auto flush = [&] {
        QRegion part;
        if (!batch.empty()) part.setRects(batch.data(), int(batch.size()));
        if (batchSizes) batchSizes->push_back(int(batch.size()));
        result = haveResult ? result.united(part) : part;
        haveResult = true;
        batch.clear();
    };

    const int w = copy.width();
    for (int y = 0; y < copy.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(copy.constScanLine(y));
        int x = 0;
        while (x < w) {
            if ((row[x] & 0x00FFFFFF) == 0x00FFFFFF) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x < w && (row[x] & 0x00FFFFFF) != 0x00FFFFFF) ++x;
            if (batch.size() == batch.capacity()) batch.reserve(batch.capacity() + 100);
            batch.emplace_back(x0, y, x - x0, 1);
            if (int(batch.size()) == kRegionBatch) flush();
            ++x;  // the outside pixel that ended the run
        }
    }
    if (!batch.empty() || !haveResult) flush();
    return result;
}

void SetErrorBoxHandler(std::function<void(QWidget*, const QString&)> handler)
{
    ErrorHandler() = std::move(handler);
}

void ShowErrorBox(QWidget* parent, const QString& text)
{
    if (ErrorHandler()) {
        ErrorHandler()(parent, text);
        return;
    }
    QMessageBox::critical(parent, QString(), text, QMessageBox::Ok);
}

bool ShapeWindow(QWidget* window, const QImage& mask)
{
    std::optional<QRegion> region = BitmapToRegion(mask);
    if (!region || region->isEmpty()) {
        ShowErrorBox(window, QStringLiteral("error"));
        return false;
    }
    window->setMask(*region);
    return true;
}

}  // namespace quillet::skin
