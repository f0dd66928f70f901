#pragma once
// A one-line status text in the skin's style: a coloured dot for its tone and the text,
// cut with an ellipsis (the whole text is its tooltip). A passing message (the outcome of a
// command) shows for a while, then the lasting state comes back. Screen readers read it as
// a label whose name changes with the text. Presses go through to the window beneath.

#include <QLabel>
#include <QTimer>

namespace quillet::skin {

class CStatusLine : public QLabel {
    Q_OBJECT
public:
    enum class Tone { Neutral, Good, Problem };

    explicit CStatusLine(QWidget* parent = nullptr);

    // The lasting state; shown at once unless a passing message is showing.
    void setState(const QString& text, Tone tone);
    // Shows text for `ms` milliseconds, then the lasting state again.
    void showMessage(const QString& text, Tone tone, int ms);

    Tone tone() const { return shownTone_; }
    QString stateText() const { return stateText_; }
    bool showingMessage() const { return messageTimer_.isActive(); }
    void setFontHeight(int height);
    // Whether a text shows whole, without the ellipsis.
    bool fits(const QString& text) const;

    // Colours of the dot by tone.
    static QColor ToneColor(Tone tone);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void show(const QString& text, Tone tone);

    QString stateText_;
    Tone stateTone_ = Tone::Neutral;
    Tone shownTone_ = Tone::Neutral;
    int fontHeight_ = 16;
    QTimer messageTimer_;
};

}  // namespace quillet::skin
