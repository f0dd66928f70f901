#pragma once
// The number field: coloured, vertically centred text, optional signed-number filter.

#include <QColor>
#include <QLineEdit>

namespace quillet::skin {

class CClrEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CClrEdit(QWidget* parent = nullptr);

    void setTextColor(QColor color);
    void setBackgroundColor(QColor color);
    QColor textColor() const { return text_; }
    QColor backgroundColor() const { return background_; }
    void setSkinFont(const QString& face, int pixelHeight);
    void setSignedNumberFilter(bool on) { signedFilter_ = on; }
    bool signedNumberFilter() const { return signedFilter_; }
    // Shows a value from the program. The same value leaves the field alone; a new one in the
    // focused field is selected again, so that typing replaces it as it did before.
    void showValue(const QString& text);
    // Pixels the text is moved down to sit in the middle.
    int topOffset() const { return topOffset_; }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void applyColors();
    // The select-all of entering by Tab, once (see focusInEvent).
    void selectAsEntered();
    void centre();

    QColor text_ = Qt::white;
    QColor background_ = Qt::black;
    bool signedFilter_ = false;
    int topOffset_ = 0;
    bool selectPending_ = false;
};

}  // namespace quillet::skin
