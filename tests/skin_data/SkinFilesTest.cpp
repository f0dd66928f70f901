// The default skin against the keys the programs read: both language files hold every key
// with a usable value, every picture they name resolves below the build's program folder,
// rectangles stay inside their windows and do not overlap where they are visible together,
// texts fit, and the two languages share one layout.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "PictureFiles.h"
#include "SkinLayout.h"
#include "SkinManifest.h"
#include "platform/os/ini/IniFile.h"
#include "skin/values/SkinFile.h"

namespace {

namespace st = quillet::skintools;
namespace sk = quillet::skintest;
namespace fs = std::filesystem;

const std::string kProgram = std::string(QUILLET_BINARY_DIR) + "/program";
const std::string kData = std::string(QUILLET_SOURCE_DIR) + "/tests/skin_data";

std::string LanFile(const std::string& lang) {
    return std::string(QUILLET_SOURCE_DIR) + "/data/Lan/skin_" + lang + ".ini";
}

class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "skin_files_test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QGuiApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QGuiApplication> app_;
};
const auto* const kGui = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

const sk::Manifest& TheManifest() {
    static const sk::Manifest m = [] {
        std::string error;
        auto loaded = sk::LoadManifest(kData + "/keys.txt", error);
        EXPECT_TRUE(error.empty()) << error;
        return loaded;
    }();
    return m;
}

bool Resolves(const std::string& relative) { return st::ResolvePicture(kProgram, relative).has_value(); }

QRect ToQRect(const st::LayoutRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// As the skinned controls make their fonts: the height is the pixel size.
QFont SkinFont(const std::string& face, int height) {
    QFont f(QString::fromStdString(face));
    f.setPixelSize(height);
    return f;
}

class SkinFiles : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        path_ = LanFile(GetParam());
        doc_ = quillet::ini::IniFile::Load(path_);
        layout_ = st::SkinLayout::Load(path_);
        ASSERT_TRUE(layout_.Loaded()) << path_;
    }
    // The value as the programs read it.
    std::string Value(const std::string& section, const std::string& key) const {
        return quillet::skin::ReadSkinValue(path_, section, key);
    }
    st::LayoutRect Rect(const std::string& section, const std::string& key) const {
        return st::ParseRectValue(Value(section, key));
    }

    std::string path_;
    quillet::ini::IniDocument doc_;
    st::SkinLayout layout_;
};

TEST_P(SkinFiles, HoldEveryKeyWithAUsableValue) {
    const auto& manifest = TheManifest();
    ASSERT_FALSE(manifest.keys.empty());
    for (const auto& e : manifest.keys) {
        SCOPED_TRACE(e.section + "/\"" + e.key + "\" (" + e.kind + ")");
        ASSERT_TRUE(doc_.RawValue(e.section, e.key).has_value()) << "missing in " << path_;
        const std::string v = Value(e.section, e.key);
        if (e.kind == "text") {
            EXPECT_FALSE(v.empty());
            continue;
        }
        if (e.kind == "screen") {
            EXPECT_TRUE(Resolves("skins/" + v)) << v;
            continue;
        }
        const st::LayoutRect r = st::ParseRectValue(v);
        EXPECT_FALSE(r.Empty()) << "rectangle without size: " << v;
        // Seven fields exactly: a comma inside the text would cut it short.
        EXPECT_EQ(std::count(v.begin(), v.end(), ','), 6) << v;
        if (e.kind == "button") {
            EXPECT_FALSE(r.name.empty());
            EXPECT_LE(r.name.size(), 39u);
            EXPECT_LE(r.text.size(), 99u);
            for (const auto& f : st::ButtonSetFiles(r)) EXPECT_TRUE(Resolves(f)) << f;
        } else if (e.kind == "slider") {
            ASSERT_FALSE(r.name.empty());
            for (const auto& f : st::SliderSetFiles(r)) EXPECT_TRUE(Resolves(f)) << f;
        } else if (e.kind == "list") {
            if (!r.name.empty()) {
                EXPECT_TRUE(Resolves("skins/" + r.name + "_normal.png")) << r.name;
            }
        } else if (e.kind == "picture") {
            EXPECT_TRUE(Resolves("skins/DefaultPic/" + r.name)) << r.name;
        } else if (e.kind == "skinpic") {
            EXPECT_TRUE(Resolves("skins/" + r.name)) << r.name;
        } else if (e.kind == "label") {
            EXPECT_FALSE(r.text.empty()) << v;
        } else {
            EXPECT_TRUE(e.kind == "area" || e.kind == "edit") << "unknown kind";
        }
    }
}

TEST_P(SkinFiles, GiveEveryButtonAFullSetOfItsSize) {
    // A button cuts its state pictures from their top-left corner: each picture is drawn at
    // the button's size, and every state is drawn (the fallback to the normal picture would
    // leave a button without hover or pressed feedback).
    for (const auto& e : TheManifest().keys) {
        if (e.kind != "button") continue;
        const st::LayoutRect r = Rect(e.section, e.key);
        SCOPED_TRACE(e.section + "/" + e.key + " " + r.name);
        const auto files = st::ButtonSetFiles(r);
        ASSERT_FALSE(files.empty());
        const std::string base = files[0].substr(0, files[0].size() - std::string("_normal.png").size());
        for (const char* state : {"_normal.png", "_over.png", "_down.png", "_disable.png"}) {
            const auto file = st::ResolvePicture(kProgram, base + state);
            ASSERT_TRUE(file) << base << state;
            EXPECT_EQ(QImageReader(QString::fromStdString(*file)).size(), QSize(r.Width(), r.Height())) << state;
        }
        if (files.size() > 1) {  // the icon set of a "btnPng_" button: as high as the button
            const auto icon = st::ResolvePicture(kProgram, files[1]);
            ASSERT_TRUE(icon);
            EXPECT_EQ(QImageReader(QString::fromStdString(*icon)).size().height(), r.Height());
        }
    }
}

TEST_P(SkinFiles, KeepRectanglesInsideTheirWindows) {
    auto windowSize = [&](const char* key) {
        const auto file = st::ResolvePicture(kProgram, "skins/" + Value("MAINSCREEN", key));
        return file ? QImageReader(QString::fromStdString(*file)).size() : QSize();
    };
    const QSize main = windowSize("Main");
    ASSERT_EQ(main, QSize(1200, 700));
    const std::map<std::string, QRect> bounds = {
        {"main", QRect(QPoint(0, 0), main)},
        {"page", QRect(QPoint(316, 165), QPoint(1169, 697))},   // the page area the window repaints
        {"editor", QRect(313, 0, 856, 700)},                    // the editors' visible panel
        {"color", QRect(QPoint(0, 0), windowSize("Main2"))},
        {"warn", QRect(QPoint(0, 0), windowSize("Main2"))},
        {"macrosel", QRect(QPoint(0, 0), windowSize("Main3"))},
        {"pref", QRect(QPoint(0, 0), windowSize("Main4"))},
        {"recoilsel", QRect(QPoint(0, 0), windowSize("Main5"))}};
    for (const auto& e : TheManifest().keys) {
        auto it = bounds.find(e.window);
        if (it == bounds.end()) continue;
        SCOPED_TRACE(e.section + "/" + e.key);
        ASSERT_FALSE(it->second.isEmpty()) << "no background for window " << e.window;
        EXPECT_TRUE(it->second.contains(ToQRect(Rect(e.section, e.key))))
            << "outside " << e.window << ": " << Value(e.section, e.key);
    }
    // The main window's drag strip holds only the profile and frame controls.
    const QRect strip(0, 0, 1200, 127);
    for (const char* section : {"SENSITIVITY", "LIGHT", "MOUSE"}) {
        for (const auto& entry : layout_.Section(section)->entries) {
            const QRect r = ToQRect(st::ParseRectValue(entry.value));
            EXPECT_FALSE(r.intersects(strip)) << section << "/" << entry.key;
        }
    }
}

TEST_P(SkinFiles, DoNotOverlapWhereVisibleTogether) {
    std::string error;
    const auto rules = sk::LoadOverlapRules(kData + "/overlaps.txt", error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_FALSE(rules.empty());
    auto place = [&](const sk::Token& t, int dx) {
        if (t.fixed) return QRect(t.left, t.top, t.width, t.height);
        return ToQRect(Rect(t.section, t.key)).translated(dx, 0);
    };
    struct Placed { QRect rect; std::string label; };
    auto check = [&](const std::vector<Placed>& all, const std::string& rule) {
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j)
                EXPECT_FALSE(all[i].rect.intersects(all[j].rect))
                    << rule << ": " << all[i].label << " overlaps " << all[j].label;
    };
    for (const auto& rule : rules) {
        std::vector<Placed> fixed;
        for (const auto& t : rule.others) fixed.push_back({place(t, 0), t.Label()});
        if (rule.columnShift == 0) {
            check(fixed, rule.name);
            continue;
        }
        for (int bullets = 1; bullets <= 8; ++bullets) {
            std::vector<Placed> all = fixed;
            const int step = rule.columnShift / bullets;
            for (int col = 0; col < bullets; ++col)
                for (const auto& t : rule.columns)
                    all.push_back({place(t, col * step), t.Label() + " column " + std::to_string(col + 1)});
            check(all, rule.name + " with " + std::to_string(bullets) + " bullets");
        }
    }
}

TEST_P(SkinFiles, UseAFontWithCzechGlyphsAndFitTheirTexts) {
    const std::string face = Value("GLOBAL", "FONT");
    ASSERT_TRUE(QFontDatabase::families().contains(QString::fromStdString(face))) << face << " is not installed";
    const QFontMetrics body(SkinFont(face, 19));
    for (char32_t c : {U'č', U'ř', U'ě', U'ů', U'ž', U'Š', U'Ý'}) EXPECT_TRUE(body.inFontUcs4(c)) << int(c);

    // Button labels: one line after the left margin (12) and the icon, clear of the marker
    // drawn at the right (option dot, drop-down chevron), with room to spare.
    auto expectLabelFits = [&](const std::string& where, const st::LayoutRect& r, const std::string& text) {
        int icon = 0, marker = 8;
        if (r.name.find("btnPng") != std::string::npos) icon = r.Height() + 8;
        for (const char* withMarker : {"btnOption", "btnDrop", "btnFunc", "btnCount"})
            if (r.name.rfind(withMarker, 0) == 0) marker = 30;
        EXPECT_LE(12 + icon + body.horizontalAdvance(QString::fromStdString(text)) + marker, r.Width())
            << where << " \"" << text << "\"";
    };
    for (const auto& e : TheManifest().keys) {
        if (e.kind != "button") continue;
        const st::LayoutRect r = Rect(e.section, e.key);
        if (!r.text.empty()) expectLabelFits(e.section + "/" + e.key, r, r.text);
    }
    // Labels the windows set at run time from FUNC_STRING: button functions on the function
    // buttons, effects on the effect button, languages on the language button, default
    // profile names on the name buttons.
    auto funcText = [&](int id) {
        char key[8];
        std::snprintf(key, sizeof key, "%X", id);
        return Value("FUNC_STRING", key);
    };
    const struct { const char* section; const char* key; std::vector<std::pair<int, int>> ids; } runtime[] = {
        {"MOUSE", "F1", {{0xA0, 0xB2}, {0xC0, 0xCA}, {0xD0, 0xD7}, {0xE0, 0xE6}}},
        {"LIGHT", "6 ", {{0x40, 0x46}}},
        {"OPTION_POS", "3", {{0x80, 0x81}}}};
    for (const auto& b : runtime)
        for (const auto& [first, last] : b.ids)
            for (int id = first; id <= last; ++id)
                expectLabelFits(std::string(b.section) + "/" + b.key, Rect(b.section, b.key), funcText(id));
    expectLabelFits("MAIN/51", Rect("MAIN", "51"), funcText(0x10) + " 6");

    // Text rectangles: the first line is centred, so n lines need (2n - 1) line heights.
    auto expectTextFits = [&](const std::string& where, const st::LayoutRect& r, const std::string& value, int px) {
        const QFontMetrics fm(SkinFont(face, px));
        QString text = QString::fromStdString(value).replace("\\r\\n", " \n");
        const QRect bounds = fm.boundingRect(QRect(0, 0, r.Width(), 10000), Qt::TextWordWrap, text);
        const int lines = bounds.height() / fm.height();
        EXPECT_LE((r.Height() - fm.height()) / 2 + lines * fm.height(), r.Height())
            << where << " needs " << lines << " lines: \"" << value << "\"";
        EXPECT_LE(bounds.width(), r.Width()) << where << " has a word wider than its rectangle: \"" << value << "\"";
    };
    const std::map<std::string, int> titles = {{"MACRO_EDIT_TEXT/1", 26}, {"MACRO_EDIT_TEXT/2", 26},
                                               {"Pressuregun_Sel_Pos/13", 26}, {"MOUSE_TEXT/1", 21}};
    for (const auto& e : TheManifest().keys) {
        if (e.kind != "label") continue;
        const st::LayoutRect r = Rect(e.section, e.key);
        auto t = titles.find(e.section + "/" + e.key);
        expectTextFits(e.section + "/" + e.key, r, r.text, t == titles.end() ? 19 : t->second);
    }
    // Number edits show their longest value whole (frameless edits keep a few pixels of margin).
    const struct { const char* section; const char* key; const char* longest; } edits[] = {
        {"MACRO_EDIT_POS", "16", "12750"},      {"MACRO_EDIT_POS", "17", "15"},
        {"LIGHT", "3", "255"},                  {"LIGHT", "4", "255"},
        {"LIGHT", "5", "255"},                  {"PRESSUREGUN_EDIT_POS", "12", "999"},
        {"PRESSUREGUN_EDIT_POS", "13", "-50"},  {"PRESSUREGUN_EDIT_POS", "14", "-50"},
        {"Pressuregun_Sel_Pos", "36", "999"},   {"Pressuregun_Sel_Pos", "37", "-50"},
        {"Pressuregun_Sel_Pos", "38", "-50"}};
    for (const auto& e : edits)
        EXPECT_LE(body.horizontalAdvance(e.longest) + 6, Rect(e.section, e.key).Width())
            << e.section << "/" << e.key << " cannot show " << e.longest;
    // The warning dialog draws every message into the rectangle of its default text.
    for (const auto& e : TheManifest().keys)
        if (e.section == "WARN_TEXT")
            expectTextFits("WARN_TEXT/" + e.key, Rect("WARN_POS", "12"), Value(e.section, e.key), 19);
    // Menu entries fit the width of their row pictures (label 5 pixels from the left).
    const QFontMetrics menu(SkinFont(face, 18));
    const struct { const char* picture; std::vector<int> ids; } menus[] = {
        {"Skins/Menu/function_drop down menu_normal.jpg", {}},
        {"Skins/Menu/Light_menu_normal.jpg", {0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x80, 0x81}},
        {"Skins/Menu/Profile_Edit_menu_normal.jpg", {0x70, 0x71, 0x72}}};
    for (const auto& m : menus) {
        const auto file = st::ResolvePicture(kProgram, m.picture);
        ASSERT_TRUE(file) << m.picture;
        const int width = QImageReader(QString::fromStdString(*file)).size().width();
        std::vector<int> ids = m.ids;
        if (ids.empty())
            for (int id : {0xA0, 0xB2, 0xC0, 0xCA, 0xD0, 0xD7, 0xE0, 0xE6})
                for (int k = id; k <= (id == 0xA0 ? 0xB2 : id == 0xC0 ? 0xCA : id == 0xD0 ? 0xD7 : id == 0xE0 ? 0xE6 : id); ++k)
                    ids.push_back(k);
        for (int id : ids) {
            char key[8];
            std::snprintf(key, sizeof key, "%X", id);
            const QString text = QString::fromStdString(Value("FUNC_STRING", key));
            EXPECT_LE(5 + menu.horizontalAdvance(text) + 5, width) << m.picture << " " << key << " " << text.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, SkinFiles, ::testing::Values("En", "Cs"));

TEST(SkinFilesBoth, ShareOneLayoutAndDifferOnlyInTexts) {
    const auto en = st::SkinLayout::Load(LanFile("En"));
    const auto cs = st::SkinLayout::Load(LanFile("Cs"));
    ASSERT_TRUE(en.Loaded() && cs.Loaded());
    ASSERT_EQ(en.Sections().size(), cs.Sections().size());
    for (std::size_t s = 0; s < en.Sections().size(); ++s) {
        const auto& a = en.Sections()[s];
        const auto& b = cs.Sections()[s];
        ASSERT_EQ(a.name, b.name);
        ASSERT_EQ(a.entries.size(), b.entries.size()) << a.name;
        const bool texts = a.name == "GLOBAL" || a.name == "FUNC_STRING" || a.name == "WARN_TEXT" ||
                           a.name == "TRAY_STRING";
        for (std::size_t i = 0; i < a.entries.size(); ++i) {
            SCOPED_TRACE(a.name + "/" + a.entries[i].key);
            ASSERT_EQ(a.entries[i].key, b.entries[i].key);
            if (texts) continue;
            if (a.name == "MAINSCREEN" || a.name == "MAINMASK") {
                EXPECT_EQ(a.entries[i].value, b.entries[i].value);
                continue;
            }
            const auto ra = st::ParseRectValue(a.entries[i].value), rb = st::ParseRectValue(b.entries[i].value);
            EXPECT_EQ(ra.name, rb.name);
            EXPECT_EQ(ra.left, rb.left);
            EXPECT_EQ(ra.top, rb.top);
            EXPECT_EQ(ra.Height(), rb.Height());
            EXPECT_EQ(ra.single, rb.single);
            if (ra.Width() != rb.Width()) {
                EXPECT_TRUE(ra.name.empty()) << "a picture set would change size";
            }
        }
    }
}

TEST(SkinPictures, AreSmallAndInTheirFormats) {
    // The build copies the language files beside the programs unchanged.
    for (const char* lang : {"En", "Cs"}) {
        std::ifstream a(LanFile(lang), std::ios::binary), b(kProgram + "/Lan/skin_" + lang + ".ini", std::ios::binary);
        std::stringstream sa, sb;
        sa << a.rdbuf();
        sb << b.rdbuf();
        EXPECT_TRUE(sa.str() == sb.str()) << "build/program/Lan/skin_" << lang << ".ini is stale";
    }
    ASSERT_FALSE(TheManifest().files.empty());
    for (const auto& f : TheManifest().files) EXPECT_TRUE(Resolves(f)) << f;
    std::uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kProgram + "/skins")) {
        if (!entry.is_regular_file()) continue;
        total += entry.file_size();
        const std::string name = entry.path().filename().string();
        const QByteArray format = QImageReader(QString::fromStdString(entry.path().string())).format();
        const std::string ext = entry.path().extension().string();
        const QByteArray expected = ext == ".png" ? "png" : ext == ".jpg" ? "jpeg" : ext == ".bmp" ? "bmp" : "";
        EXPECT_FALSE(expected.isEmpty()) << name << ": pictures are PNG, JPEG or BMP";
        EXPECT_EQ(format, expected) << name;
        EXPECT_LT(entry.file_size(), 200u * 1024) << name;
    }
    EXPECT_LT(total, 3u * 1024 * 1024);
}

}  // namespace
