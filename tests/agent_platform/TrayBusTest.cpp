// The tray icon as a status notifier item on a private session bus, met by a panel on a
// connection of its own, as a desktop's panel meets it.
#include "desktop/tray/DBusMenuAdaptor.h"
#include "desktop/tray/TrayIcon.h"
#include "support/CoreApp.h"
#include "support/WaitFor.h"
#include "support/TestPanel.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using quillet::platform::DBusMenuAdaptor;
using quillet::platform::TrayIcon;
using quillet::platform::TrayPixmap;
using quillet::platform::TrayPixmapList;
using quillet::test::TestPanel;

namespace {

using quillet::test::WaitFor;

class TrayBusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        quillet::test::EnsureCoreApp();  // any application object will do
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "runs on a private session bus";
        tray_ = std::make_unique<TrayIcon>(
            QStringLiteral("Norvale Quillet"), 6001, 6002,
            [this](bool opening) {
                openings_.push_back(opening);
                return std::pair{first_, QStringLiteral("Hide this icon")};
            });
        QObject::connect(tray_.get(), &TrayIcon::mouseMessage, [this](quint32 m) { messages_.push_back(m); });
        QObject::connect(tray_.get(), &TrayIcon::commandChosen, [this](int c) { commands_.push_back(c); });
    }

    QDBusConnection PanelBus(const char* name)
    {
        return QDBusConnection::connectToBus(QDBusConnection::SessionBus, QString::fromLatin1(name));
    }

    QString first_ = QStringLiteral("Open Norvale Quillet");
    std::vector<bool> openings_;
    std::vector<quint32> messages_;
    std::vector<int> commands_;
    std::unique_ptr<TrayIcon> tray_;
};

}  // namespace

TEST_F(TrayBusTest, TheShownIconIsAnItemOfThePanelUntilItIsHidden)
{
    TestPanel panel(PanelBus("panel-1"));
    ASSERT_TRUE(panel.registered());
    EXPECT_TRUE(tray_->serviceName().isEmpty()) << "nothing on the bus before the icon is first shown";

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        tray_->show();
        const QString service = tray_->serviceName();
        ASSERT_TRUE(WaitFor([&] { return panel.items().size() == round + 1; }));
        EXPECT_EQ(panel.items().last(), service);
        EXPECT_TRUE(panel.OnBus(service));
        EXPECT_EQ(panel.ItemProperty(service, "Title").toString(), "Norvale Quillet");
        EXPECT_EQ(panel.ItemProperty(service, "Status").toString(), "Active");
        EXPECT_FALSE(panel.ItemProperty(service, "ItemIsMenu").toBool());

        // The pictures: whole ARGB32 squares, opaque in the middle, transparent in the corner.
        TrayPixmapList pixmaps;
        qvariant_cast<QDBusArgument>(panel.ItemProperty(service, "IconPixmap")) >> pixmaps;
        ASSERT_FALSE(pixmaps.isEmpty());
        for (const TrayPixmap& p : pixmaps) {
            ASSERT_EQ(p.argb.size(), qsizetype(p.width) * p.height * 4) << p.width;
            const auto alpha = [&](int x, int y) { return static_cast<uchar>(p.argb[(y * p.width + x) * 4]); };
            EXPECT_EQ(alpha(p.width / 2, p.height / 2), 255) << p.width;
            EXPECT_EQ(alpha(0, 0), 0) << p.width;
        }

        tray_->hide();
        EXPECT_TRUE(WaitFor([&] { return !panel.OnBus(service); })) << "the panel drops the item with its name";
    }
}

TEST_F(TrayBusTest, APanelThatStartsLaterGetsTheIcon)
{
    tray_->show();
    const QString service = tray_->serviceName();
    ASSERT_FALSE(service.isEmpty());
    TestPanel panel(PanelBus("panel-2"));
    ASSERT_TRUE(panel.registered());
    EXPECT_TRUE(WaitFor([&] { return panel.items() == QStringList{service}; }));
}

TEST_F(TrayBusTest, TheMenuShowsFreshTextsAndItsChoiceAndTheClickComeBack)
{
    TestPanel panel(PanelBus("panel-3"));
    tray_->show();
    const QString service = tray_->serviceName();
    ASSERT_EQ(openings_, std::vector<bool>{false}) << "texts for hosts that copy the menu up front";
    EXPECT_EQ(panel.OpenMenu(service), QStringList({"Open Norvale Quillet", "Hide this icon"}));
    EXPECT_EQ(openings_.back(), true) << "opening asks for the texts afresh";

    // A text changed in the meantime (another language) is what the panel shows next; an
    // underscore is doubled, as the menu protocol marks access keys with it.
    first_ = QStringLiteral("Otevřít_Quillet");
    EXPECT_EQ(panel.OpenMenu(service), QStringList({"Otevřít__Quillet", "Hide this icon"}));

    panel.ClickMenuItem(service, 1);
    panel.ClickMenuItem(service, 2);
    EXPECT_TRUE(WaitFor([&] { return commands_.size() == 2; }));
    EXPECT_EQ(commands_, std::vector<int>({6001, 6002}));
    panel.Activate(service);
    EXPECT_TRUE(WaitFor([&] { return !messages_.empty(); }));
    EXPECT_EQ(messages_, std::vector<quint32>{0x0203}) << "a click on the item is the tray's double click";
}

TEST_F(TrayBusTest, AskedForAPropertyItDoesNotHaveTheMenuAnswersAtOnce)
{
    TestPanel panel(PanelBus("panel-4"));
    tray_->show();
    const QString service = tray_->serviceName();
    const auto property = [&](int id, const char* name) {
        return panel.Call(service, QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"),
                          QStringLiteral("GetProperty"), {id, QString::fromLatin1(name)});
    };
    const QDBusMessage label = property(2, "label");
    ASSERT_EQ(label.type(), QDBusMessage::ReplyMessage) << label.errorMessage().toStdString();
    EXPECT_EQ(label.arguments().value(0).value<QDBusVariant>().variant().toString(), "Hide this icon");
    // An error, not silence: a panel waiting for its call's timeout would stall the menu.
    for (const auto& [id, name] : {std::pair{1, "icon-name"}, std::pair{9, "label"}}) {
        const QDBusMessage reply = property(id, name);
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << id << " " << name;
        EXPECT_EQ(reply.errorName().toStdString(), "org.freedesktop.DBus.Error.InvalidArgs") << id << " " << name;
    }
}

namespace {

// What a panel hears from the item's menu.
class MenuListener : public QObject {
    Q_OBJECT
public:
    std::vector<int> requested;
public Q_SLOTS:
    void activationRequested(int id, uint) { requested.push_back(id); }
};

}  // namespace

TEST_F(TrayBusTest, ARightClickAsksThePanelToOpenTheMenuWithFreshTexts)
{
    QDBusConnection bus = PanelBus("panel-5");
    TestPanel panel(bus);
    tray_->show();
    const QString service = tray_->serviceName();
    MenuListener listener;
    ASSERT_TRUE(bus.connect(service, QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"),
                            QStringLiteral("ItemActivationRequested"), &listener,
                            SLOT(activationRequested(int, uint))));
    const std::size_t openings = openings_.size();
    tray_->popupMenu();
    EXPECT_TRUE(WaitFor([&] { return !listener.requested.empty(); }));
    EXPECT_EQ(listener.requested, std::vector<int>{0}) << "the whole menu";
    EXPECT_EQ(openings_.size(), openings + 1) << "its texts are read afresh first";
}

TEST_F(TrayBusTest, IdsSentManyTimesOrNotAtAllAreAnsweredAndActedOnOnce)
{
    TestPanel panel(PanelBus("panel-6"));
    tray_->show();
    const QString service = tray_->serviceName();
    const auto menu = [&](const char* method, const QVariantList& args) {
        return panel.Call(service, QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"),
                          QString::fromLatin1(method), args);
    };
    QList<int> manyOnes(200000, 1);
    manyOnes << 2 << 7 << 7 << -3;
    const QDBusMessage properties = menu("GetGroupProperties", {QVariant::fromValue(manyOnes), QStringList()});
    ASSERT_EQ(properties.type(), QDBusMessage::ReplyMessage) << properties.errorMessage().toStdString();
    QList<quillet::platform::MenuItemProperties> items;
    qvariant_cast<QDBusArgument>(properties.arguments().value(0)) >> items;
    ASSERT_EQ(items.size(), 2) << "items 1 and 2, each once; 7 and -3 are none";
    EXPECT_EQ(items[0].id, 1);
    EXPECT_EQ(items[1].id, 2);

    // The texts are read (the settings loaded) once, not once per copy of the id.
    const std::size_t openings = openings_.size();
    QList<int> zeros(20000, 0);
    zeros << 9 << 9;
    const QDBusMessage shown = menu("AboutToShowGroup", {QVariant::fromValue(zeros)});
    ASSERT_EQ(shown.type(), QDBusMessage::ReplyMessage) << shown.errorMessage().toStdString();
    EXPECT_EQ(openings_.size(), openings + 1);
    EXPECT_EQ(qdbus_cast<QList<int>>(shown.arguments().value(1)), QList<int>{9}) << "an unknown id is named once";

    QList<quillet::platform::MenuEvent> events;
    for (int i = 0; i < 20000; ++i) {
        events.append({0, QStringLiteral("opened"), QDBusVariant(QString()), 0});
        events.append({1, QStringLiteral("clicked"), QDBusVariant(QString()), 0});
    }
    const QDBusMessage handled = menu("EventGroup", {QVariant::fromValue(events)});
    ASSERT_EQ(handled.type(), QDBusMessage::ReplyMessage) << handled.errorMessage().toStdString();
    EXPECT_EQ(openings_.size(), openings + 2);
    EXPECT_TRUE(WaitFor([&] { return !commands_.empty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(commands_, std::vector<int>{6001}) << "one click, however often it was sent";

    // Any depth, the most negative included, is the whole (flat) menu.
    for (int depth : {-1, std::numeric_limits<int>::min(), 1, std::numeric_limits<int>::max()}) {
        const QDBusMessage layout = menu("GetLayout", {0, depth, QStringList()});
        ASSERT_EQ(layout.arguments().size(), 2) << depth;
        quillet::platform::MenuLayoutItem root;
        qvariant_cast<QDBusArgument>(layout.arguments().at(1)) >> root;
        EXPECT_EQ(root.children.size(), 2) << depth;
    }
}

TEST(DBusMenuLabels, AnUnderscoreSurvivesTheWayThroughThePanel)
{
    const struct {
        const char* text;
        const char* carried;
    } cases[] = {{"Open", "Open"}, {"a_b", "a__b"}, {"__", "____"}, {"end_", "end__"}, {"", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(DBusMenuAdaptor::Escaped(QString::fromUtf8(c.text)).toStdString(), c.carried);
        EXPECT_EQ(DBusMenuAdaptor::Unescaped(QString::fromUtf8(c.carried)).toStdString(), c.text);
    }
    EXPECT_EQ(DBusMenuAdaptor::Unescaped(QStringLiteral("_Open")).toStdString(), "Open") << "an access key mark";
}

#include "TrayBusTest.moc"
