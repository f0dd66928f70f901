#include "macro/windows/MacroEditorSkin.h"

#include <QRegularExpressionValidator>

#include "skin/controls/CClrEdit.h"
#include "skin/controls/CRename.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"
#include "skin/values/SkinRect.h"

namespace quillet::macro::editor_skin {

using namespace quillet::skin;

QString SkinText(const char* section, const char* key)
{
    return ToQString(ParseSkinRect(ReadSkinValue(section, key)).text);
}

QRect SkinPlace(const char* key) { return ToQRect(ParseSkinRect(ReadSkinValue(kPos, key))); }

int EditNumber(const CClrEdit* edit) { return CRename::LeadingNumber(edit->text()); }

CClrEdit* MakeEdit(QWidget* parent, const char* key, bool digits, const QString& text)
{
    auto* edit = new CClrEdit(parent);
    edit->setGeometry(SkinPlace(key));
    edit->setSkinFont(ToQString(SkinFontFace()), 19);
    if (digits) {
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        edit->setAlignment(Qt::AlignCenter);
    }
    edit->setText(text);
    return edit;
}

}  // namespace quillet::macro::editor_skin
