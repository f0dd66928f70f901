#include <gtest/gtest.h>

#include "agent/TrayPresence.h"

using quillet::agent::TrayPresence;

// The icon after an apply: the tray flag decides when the mouse took the profile; when it did
// not, a flag of 0 still hides the icon and a flag of 1 leaves it as it was.
TEST(TrayPresence, AfterAnApplyTheFlagDecidesAndAFailedOneOnlyHides)
{
    struct Case {
        bool shown;
        bool applied;
        int flag;
        bool shownAfter;
    } const cases[] = {
        {false, true, 1, true},   {true, true, 0, false},   {true, true, 1, true},
        {true, false, 0, false},  {false, false, 1, false}, {true, false, 1, true},
        {false, false, 0, false}, {true, true, 2, false},  // only 1 shows it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown << c.applied << c.flag);
        TrayPresence tray;
        if (c.shown)
            tray.Show();
        tray.ApplyEnded(c.applied, c.flag);
        EXPECT_EQ(tray.Shown(), c.shownAfter);
    }
}

TEST(TrayPresence, AnAttachedMouseShowsTheIconOnlyWhenTheFlagSaysSo)
{
    TrayPresence tray;
    tray.MouseAttached(0);
    EXPECT_FALSE(tray.Shown());
    tray.MouseAttached(1);
    EXPECT_TRUE(tray.Shown());
    tray.MouseAttached(0);
    EXPECT_TRUE(tray.Shown()) << "an attach never hides";
    tray.Hide();
    EXPECT_FALSE(tray.Shown());
    tray.PopupMenu();  // without an icon: nothing to open
}
