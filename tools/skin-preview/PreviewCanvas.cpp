#include "PreviewCanvas.h"

#include <QFontMetrics>

#include "PictureFiles.h"
#include "skin/picture/TextBox.h"

namespace quillet::skinpreview {

namespace st = quillet::skintools;

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Labels are black while the pointer is over a control and white when pressed or selected.
QColor LabelColour(ControlState s) {
    switch (s) {
    case ControlState::Over: return QColor(0, 0, 0);
    case ControlState::Down: return QColor(255, 255, 255);
    case ControlState::Disable: return QColor(0x46, 0x46, 0x46);
    default: return QColor(0xD0, 0xD0, 0xD0);
    }
}
const char* Suffix(ControlState s) {
    switch (s) {
    case ControlState::Over: return "_over.png";
    case ControlState::Down: return "_down.png";
    case ControlState::Disable: return "_disable.png";
    default: return "_normal.png";
    }
}
}  // namespace

PreviewCanvas::PreviewCanvas(const st::SkinLayout& layout, QString programFolder, QSize size)
    : layout_(layout), root_(std::move(programFolder)), image_(size, QImage::Format_ARGB32_Premultiplied) {
    image_.fill(QColor(40, 40, 44));
    painter_.begin(&image_);
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform);
}

QFont PreviewCanvas::SkinFont(int height, int weight) {
    // As the skinned controls make their fonts: the height is the pixel size.
    QFont f(QString("DejaVu Sans"));
    f.setPixelSize(std::max(1, height));
    f.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
    return f;
}

QImage PreviewCanvas::LoadPicture(const QString& relative) const {
    auto path = st::ResolvePicture(S(root_), S(relative));
    if (!path) return {};
    QImage img(Q(*path));
    return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QString PreviewCanvas::FunctionText(int id) const {
    return Q(layout_.Value("FUNC_STRING", S(QString::number(id, 16).toUpper())).value_or(""));
}

QString PreviewCanvas::Text(const char* section, const QString& key) const {
    return Q(layout_.Value(section, S(key)).value_or(""));
}

QRect PreviewCanvas::RectOf(const char* section, const QString& key, int dx) const {
    const st::LayoutRect r = layout_.Rect(section, S(key)).Shifted(dx);
    return QRect(r.left, r.top, r.Width(), r.Height());
}

void PreviewCanvas::Fill(const QImage& picture, QRect target) {
    if (!picture.isNull()) painter_.drawImage(target, picture);
}

void PreviewCanvas::SkinPicture(const char* section, const QString& key, int dx) {
    const st::LayoutRect r = layout_.Rect(section, S(key));
    Fill(LoadPicture("skins/DefaultPic/" + Q(r.name)), RectOf(section, key, dx));
    Mark(section, key, false, dx);
}

void PreviewCanvas::Button(const char* section, const QString& key, ControlState state,
                           const QString& labelOverride, int dx) {
    const st::LayoutRect r = layout_.Rect(section, S(key));
    const QRect rect = RectOf(section, key, dx);
    QString name = Q(r.name), icon;
    if (name.contains("btnPng")) {
        const int u = name.indexOf('_');
        if (u >= 0) icon = name.mid(u + 1);
        name = "btnPng";
    }
    QImage pic = LoadPicture("skins/" + name + (r.single ? "_normal.png" : Suffix(state)));
    if (pic.isNull()) pic = LoadPicture("skins/" + name + "_normal.png");
    if (!pic.isNull()) painter_.drawImage(rect.topLeft(), pic, QRect(QPoint(0, 0), rect.size()));
    int textLeft = 12;
    if (!icon.isEmpty()) {
        QImage ic = LoadPicture("skins/" + icon + (state == ControlState::Disable ? "_normal.png" : Suffix(state)));
        if (!ic.isNull()) {
            painter_.drawImage(rect.topLeft(), ic);
            textLeft += ic.width();
        }
    }
    const QString label = labelOverride.isEmpty() ? Q(r.text) : labelOverride;
    if (!label.isEmpty()) {
        painter_.setFont(SkinFont(19));
        painter_.setPen(LabelColour(state));
        const QRect tr = rect.adjusted(textLeft, 0, -8, 0);
        painter_.drawText(tr, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(painter_.font()).elidedText(label, Qt::ElideRight, tr.width()));
    }
    Mark(section, key, false, dx);
}

void PreviewCanvas::Slider(const char* section, const QString& key, int min, int max, int pos, bool enabled) {
    const st::LayoutRect r = layout_.Rect(section, S(key));
    const QRect rect = RectOf(section, key, 0);
    painter_.fillRect(QRect(rect.left(), rect.top() + rect.height() / 2 - 1, rect.width(), 3), QColor(0x4D, 0x4D, 0x4D));
    const QImage thumb = LoadPicture("skins/" + Q(r.name) + (enabled ? "_bar_normal.png" : "_bar_over.png"));
    if (!thumb.isNull() && max > min) {
        const int x = int(float(rect.width() - thumb.width()) / float(max - min) * float(pos - min));
        painter_.drawImage(rect.left() + x, rect.top(), thumb);
    }
    Mark(section, key);
}

void PreviewCanvas::SkinText(const char* section, const QString& key, int pixelHeight, int flags,
                             const QString& override, QColor colour) {
    const st::LayoutRect r = layout_.Rect(section, S(key));
    QString text = override.isEmpty() ? Q(r.text) : override;
    text.replace("\\r\\n", " \n");
    QRect rect = RectOf(section, key, 0);
    painter_.setFont(SkinFont(pixelHeight));
    painter_.setPen(colour);
    const int line = QFontMetrics(painter_.font()).height();
    rect.setTop(rect.top() + (rect.height() - line) / 2);
    // The windows' own text drawing, so that wrapping and line spacing match them.
    unsigned box = quillet::skin::TextWordBreak;
    if (flags & Qt::AlignHCenter) box |= quillet::skin::TextCenter;
    if (flags & Qt::AlignRight) box |= quillet::skin::TextRight;
    quillet::skin::DrawTextBox(painter_, rect, text, box);
    Mark(section, key);
}

void PreviewCanvas::Edit(const char* section, const QString& key, const QString& text, int dx) {
    const QRect rect = RectOf(section, key, dx);
    painter_.fillRect(rect, Qt::black);
    painter_.setPen(QColor(0x3A, 0x3F, 0x4B));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5));
    painter_.setFont(SkinFont(19));
    painter_.setPen(Qt::white);
    painter_.drawText(rect.adjusted(4, 0, -4, 0), Qt::AlignCenter, text);
    Mark(section, key, false, dx);
}

void PreviewCanvas::Mark(const char* section, const QString& key, bool hidden, int dx) {
    const QString shown = key == key.trimmed() ? key : "\"" + key + "\"";
    marks_.push_back({RectOf(section, key, dx), QString("%1 %2").arg(QString(section), shown), hidden});
}

void PreviewCanvas::MarkAllOf(const char* section) {
    if (const auto* s = layout_.Section(section))
        for (const auto& e : s->entries) Mark(section, Q(e.key), false);
}

QImage PreviewCanvas::WithKeys() const {
    QImage out = image_.copy();
    QPainter p(&out);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f(QString("DejaVu Sans"));
    f.setPixelSize(10);
    p.setFont(f);
    const QFontMetrics fm(f);
    for (const auto& m : marks_) {
        QPen pen(m.hidden ? QColor(255, 210, 0) : QColor(0, 230, 255), 1, m.hidden ? Qt::DashLine : Qt::SolidLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(m.rect.adjusted(0, 0, -1, -1));
        const QRect tag(m.rect.topLeft(), QSize(fm.horizontalAdvance(m.label) + 4, fm.height()));
        p.fillRect(tag, QColor(0, 0, 0, 190));
        p.setPen(pen.color());
        p.drawText(tag.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m.label);
    }
    return out;
}

}  // namespace quillet::skinpreview
