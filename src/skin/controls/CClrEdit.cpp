#include "skin/controls/CClrEdit.h"

#include <QFontMetrics>
#include <QKeyEvent>

namespace quillet::skin {

CClrEdit::CClrEdit(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    applyColors();
}

void CClrEdit::setTextColor(QColor color)
{
    text_ = color;
    applyColors();
}

void CClrEdit::setBackgroundColor(QColor color)
{
    background_ = color;
    applyColors();
}

void CClrEdit::applyColors()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Text, text_);
    pal.setColor(QPalette::Base, background_);
    pal.setColor(QPalette::Window, background_);
    setPalette(pal);
}

void CClrEdit::setSkinFont(const QString& face, int pixelHeight)
{
    QFont f(face);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(qMax(1, pixelHeight));
    f.setWeight(QFont::Normal);
    setFont(f);
    centre();
}

void CClrEdit::centre()
{
    const QFontMetrics fm(font());
    topOffset_ = qMax(0, (contentsRect().height() - fm.leading() - fm.height()) / 2);
    setTextMargins(0, topOffset_, 0, 0);
}

void CClrEdit::showValue(const QString& value)
{
    if (value == text()) return;
    const bool wholeSelected = hasFocus() && (text().isEmpty() || selectedText() == text());
    setText(value);
    if (wholeSelected) selectAll();
}

void CClrEdit::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    centre();
}

void CClrEdit::keyPressEvent(QKeyEvent* e)
{
    if (signedFilter_ && !e->text().isEmpty()) {
        const QChar c = e->text().at(0);
        const bool allowed = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
                             e->key() == Qt::Key_Backspace;
        if (!allowed && c.isPrint()) return;
    }
    QLineEdit::keyPressEvent(e);
}

}  // namespace quillet::skin
