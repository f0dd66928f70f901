#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "keys/KeyTable.h"
#include "macro/MacroEventName.h"
#include "macro/MacroRecorder.h"

using namespace quillet;
using Mode = MacroRecorder::DelayMode;
using Outcome = MacroRecorder::Outcome;

namespace {

constexpr int kA = 'A', kB = 'B', kC = 'C';
const uint8_t codeA = VirtualKeyToKeyCode(kA), codeB = VirtualKeyToKeyCode(kB), codeC = VirtualKeyToKeyCode(kC);

struct Input {
    int message;
    int flags;
    int64_t at = 0;
};
Input Down(int vk, int64_t at = 0) { return {vk, 0, at}; }
Input Up(int vk, int64_t at = 0) { return {vk, hook::FlagRelease, at}; }
Input Mouse(int msg, int64_t at = 0, int extra = 0) { return {msg, extra, at}; }

using Events = std::vector<std::pair<int, int>>;   // (code, value)

Events Record(MacroRecorder& r, const std::vector<Input>& inputs)
{
    for (const Input& in : inputs) r.report(in.message, in.flags, in.at, false);
    Events out;
    for (int i = 0; i < r.count(); ++i) out.emplace_back(r.events()[i].code, r.events()[i].value);
    return out;
}

MacroRecorder Recorder(Mode mode)
{
    MacroRecorder r;
    r.setDelayMode(mode);
    r.startRecording(false);
    return r;
}

}  // namespace

TEST(MacroRecorder, SequenceRules)
{
    struct Case {
        const char* what;
        std::vector<Input> inputs;
        Events expected;
    };
    const std::vector<Case> cases = {
        {"second key while the first is held", {Down(kA), Down(kB), Up(kB), Up(kA)}, {{codeA, 1}, {codeA, 0}}},
        {"auto-repeat records one press", {Down(kA), Down(kA), Down(kA), Up(kA)}, {{codeA, 1}, {codeA, 0}}},
        {"click while a key is held, other key's release ignored",
         {Down(kA), Mouse(hook::LeftDown), Mouse(hook::LeftUp), Up(kA)},
         {{codeA, 1}, {event_code::kLeftButton, 1}, {event_code::kLeftButton, 0}}},
        {"button release only after its own press",
         {Mouse(hook::RightUp), Mouse(hook::RightDown), Mouse(hook::LeftDown), Mouse(hook::RightUp)},
         {{event_code::kRightButton, 1}, {event_code::kRightButton, 0}}},
        {"extended buttons by number",
         {Mouse(hook::ExtraDown, 0, 1), Mouse(hook::ExtraUp, 0, 1), Mouse(hook::ExtraDown, 0, 2), Mouse(hook::ExtraUp, 0, 2)},
         {{event_code::kBackButton, 1}, {event_code::kBackButton, 0}, {event_code::kForwardButton, 1}, {event_code::kForwardButton, 0}}},
        {"tilde records as the forward button", {Down(0xC0), Up(0xC0)},
         {{event_code::kForwardButton, 1}, {event_code::kForwardButton, 0}}},
        {"key without a name is ignored", {Down(0xFF), Down(kC), Up(kC)}, {{codeC, 1}, {codeC, 0}}},
    };
    for (const Case& c : cases) {
        MacroRecorder r = Recorder(Mode::None);
        EXPECT_EQ(Record(r, c.inputs), c.expected) << c.what;
    }
    EXPECT_EQ(MacroEventName(event_code::kForwardButton), "Forward");
}

TEST(MacroRecorder, AHeldKeyIsOnePressAndOneReleaseWithTheRealDelay)
{
    // Held for 1.5 s, the key repeats as release + press pairs a few ms apart, every 40 ms.
    std::vector<Input> held{Down(kA, 1000)};
    for (int64_t t = 1660; t < 2500; t += 40) {
        held.push_back(Up(kA, t));
        held.push_back(Down(kA, t + 3));
    }
    held.push_back(Up(kA, 2500));
    held.push_back(Down(kB, 2600));
    held.push_back(Up(kB, 2700));
    MacroRecorder real = Recorder(Mode::Real);
    EXPECT_EQ(Record(real, held), (Events{{codeA, 1}, {255, 1500}, {codeA, 0}, {255, 100}, {codeB, 1}, {255, 100}, {codeB, 0}}));
    MacroRecorder none = Recorder(Mode::None);
    EXPECT_EQ(Record(none, held), (Events{{codeA, 1}, {codeA, 0}, {codeB, 1}, {codeB, 0}}));
    // Pressed again after a real pause, the key is pressed twice.
    MacroRecorder twice = Recorder(Mode::None);
    EXPECT_EQ(Record(twice, {Down(kA, 0), Up(kA, 100), Down(kA, 180), Up(kA, 260)}),
              (Events{{codeA, 1}, {codeA, 0}, {codeA, 1}, {codeA, 0}}));
}

TEST(MacroRecorder, RecordButtonClickAndIdleInputAreNotRecorded)
{
    MacroRecorder idle;
    EXPECT_EQ(idle.report(kA, 0, 0, false), Outcome::Ignored);

    MacroRecorder r = Recorder(Mode::None);
    EXPECT_EQ(r.report(hook::LeftDown, 0, 0, true), Outcome::Ignored);
    EXPECT_EQ(r.report(hook::LeftUp, 0, 0, true), Outcome::Ignored);
    EXPECT_EQ(r.count(), 0);
}

TEST(MacroRecorder, DelaysByMode)
{
    MacroRecorder real = Recorder(Mode::Real);
    EXPECT_EQ(Record(real, {Down(kA, 1000), Up(kA, 1050), Down(kB, 1300), Up(kB, 21400)}),
              (Events{{codeA, 1}, {255, 50}, {codeA, 0}, {255, 250}, {codeB, 1}, {255, 12750}, {codeB, 0}}));

    MacroRecorder fixed = Recorder(Mode::Fixed);
    fixed.setFixedDelay(0);
    EXPECT_EQ(Record(fixed, {Down(kA, 5), Up(kA, 900)}), (Events{{codeA, 1}, {255, 1}, {codeA, 0}}));

    MacroRecorder sameTick = Recorder(Mode::Real);
    EXPECT_EQ(Record(sameTick, {Down(kA, 7), Up(kA, 7)}), (Events{{codeA, 1}, {255, 1}, {codeA, 0}}));
}

TEST(MacroRecorder, LimitStopsRecording)
{
    for (const auto& [mode, limit] : {std::pair{Mode::None, 92}, std::pair{Mode::Real, 91}, std::pair{Mode::Fixed, 91}}) {
        MacroRecorder r = Recorder(mode);
        int64_t t = 0;
        for (int i = 0; r.recording() && i < 200; ++i) {
            const int vk = (i / 2) % 2 ? kA : kB;
            r.report(vk, i % 2 ? hook::FlagRelease : 0, t += 10, false);
        }
        EXPECT_FALSE(r.recording());
        EXPECT_EQ(r.count(), limit) << int(mode);
        EXPECT_EQ(CountEvents(r.events()), limit);
    }
}

TEST(MacroRecorder, GroupOperations)
{
    // A, B, C recorded with delays: A1 d A0 d B1 d B0 d C1 d C0 (11 events).
    MacroRecorder r = Recorder(Mode::Real);
    Record(r, {Down(kA, 10), Up(kA, 20), Down(kB, 30), Up(kB, 40), Down(kC, 50), Up(kC, 60)});
    r.stopRecording();
    ASSERT_EQ(r.count(), 11);

    const std::vector<std::pair<int, int>> groups = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {5, 4}, {6, 4}, {10, 8}};
    for (auto [row, start] : groups) {
        EXPECT_EQ(r.groupOf(row).start, start) << row;
        EXPECT_EQ(r.groupOf(row).size, 4) << row;
    }

    // Moving the last group up gives it the trailing delay it lacked.
    EXPECT_EQ(r.moveUp(8), 4);
    EXPECT_EQ(r.count(), 12);
    EXPECT_EQ(r.events()[4].code, codeC);
    EXPECT_EQ(r.events()[7].value, MacroRecorder::kMovedGroupDelay);
    EXPECT_EQ(r.events()[8].code, codeB);

    EXPECT_EQ(r.moveDown(0), 4);
    EXPECT_EQ(r.events()[0].code, codeC);
    EXPECT_EQ(r.events()[4].code, codeA);
    EXPECT_EQ(r.moveUp(3), -1);   // rows 0..3 cannot move up

    EXPECT_TRUE(r.deleteGroup(5));
    EXPECT_EQ(r.count(), 8);
    EXPECT_EQ(r.events()[4].code, codeB);
    EXPECT_EQ(r.events()[8].code, 0);

    r.select(6);
    r.startRecording(true);
    EXPECT_EQ(r.report(kA, 0, 0, false), Outcome::Modified);
    EXPECT_EQ(r.events()[4].code, codeA);
    EXPECT_EQ(r.events()[6].code, codeA);
    EXPECT_EQ(r.events()[6].value, 0);
    EXPECT_EQ(r.count(), 8);
}

TEST(MacroRecorder, GroupOperationsStayInsideAnyLayout)
{
    // Layouts a file may hold: delays first, releases without presses, odd values, a full array.
    std::vector<std::vector<MacroEvent>> layouts = {
        {{255, 0, 10}, {255, 0, 1}, {4, 0, 0}},
        {{codeA, 0, 0}, {255, 0, 5}, {codeA, 0, 7}},
        {{codeA, 0, 1}},
        {{255, 0, 1}, {255, 0, 0}, {codeB, 0, 0}, {255, 0, 1}, {codeB, 0, 1}},
    };
    std::vector<MacroEvent> full;
    for (int i = 0; i < int(kMaxMacroEvents); ++i) full.push_back({codeA, 0, uint16_t(i % 2 ? 0 : 1)});
    layouts.push_back(full);

    for (size_t l = 0; l < layouts.size(); ++l) {
        for (int op = 0; op < 4; ++op) {
            for (int row = -1; row <= int(layouts[l].size()); ++row) {
                MacroEventArray a{};
                std::copy(layouts[l].begin(), layouts[l].end(), a.begin());
                MacroRecorder r;
                r.load(a);
                const int before = r.count();
                switch (op) {
                case 0: r.deleteGroup(row); break;
                case 1: r.moveUp(row); break;
                case 2: r.moveDown(row); break;
                default: r.modifyGroup(row, codeC); break;
                }
                EXPECT_LE(r.count(), int(kMaxMacroEvents));
                EXPECT_GE(r.count(), before - 4);
                EXPECT_EQ(CountEvents(r.events()), r.count()) << "layout " << l << " op " << op << " row " << row;
                for (int i = r.count(); i < int(kMaxMacroEvents); ++i) EXPECT_EQ(r.events()[i].code, 0);
            }
        }
    }
}

TEST(MacroRecorder, StoppingReleasesWhatIsStillHeld)
{
    MacroRecorder none = Recorder(Mode::None);
    Record(none, {Down(kA), Mouse(hook::LeftDown), Mouse(hook::LeftUp), Up(kA)});
    none.stopRecording(0);
    EXPECT_EQ(Record(none, {}), (Events{{codeA, 1}, {1, 1}, {1, 0}, {codeA, 0}}));

    MacroRecorder real = Recorder(Mode::Real);
    Record(real, {Down(kA, 100)});
    real.stopRecording(350);
    EXPECT_EQ(Record(real, {}), (Events{{codeA, 1}, {255, 250}, {codeA, 0}}));

    // A full recording has no room left: it stays as it is.
    MacroRecorder full = Recorder(Mode::None);
    Record(full, {Down(kA), Mouse(hook::LeftDown), Mouse(hook::LeftUp)});
    for (int i = 0; i < 88; ++i) full.report(kB, i % 2 ? hook::FlagRelease : 0, int64_t(i) * 50, false);
    full.report(kC, 0, 0, false);
    full.stopRecording(0);
    EXPECT_EQ(full.count(), 92);
    EXPECT_EQ(full.events()[91].code, codeC);
}

// The key that pressed the record (or modify) button is let go after the recording began:
// its release is no part of the macro, in a first recording or a later one.
TEST(MacroRecorder, TheReleaseOfTheKeyThatStartedTheRecordingIsNotRecorded)
{
    const int kSpace = 0x20;
    MacroRecorder r = Recorder(Mode::None);
    EXPECT_EQ(Record(r, {Up(kSpace), Down(kA), Up(kA)}), (Events{{codeA, 1}, {codeA, 0}}));
    r.stopRecording(0);
    r.startRecording(false);
    EXPECT_EQ(Record(r, {Up(0x0D), Down(kA), Up(kA)}), (Events{{codeA, 1}, {codeA, 0}}));
    // Modify mode: the Space release does not become the pair's new key.
    r.stopRecording(0);
    r.select(0);
    r.startRecording(true);
    EXPECT_EQ(r.report(kSpace, hook::FlagRelease, 0, false), Outcome::Ignored);
    EXPECT_EQ(r.report(kB, 0, 0, false), Outcome::Modified);
}

TEST(MacroRecorder, EscapeHeldForASecondStopsTheRecordingAndIsNotRecordedATapIsAKey)
{
    constexpr int kEsc = MacroRecorder::kStopKey;
    const uint8_t codeEsc = VirtualKeyToKeyCode(kEsc);
    ASSERT_NE(codeEsc, 0) << "a tap of Escape is a key like any other";
    struct Case {
        const char* what;
        std::vector<Input> held;   // after A pressed and let go at 100 and 200
    };
    const Case cases[] = {
        // The X server repeats a held key as a release and a press at once.
        {"auto-repeat", {Down(kEsc, 300), Up(kEsc, 800), Down(kEsc, 801), Up(kEsc, 1300), Down(kEsc, 1301)}},
        {"repeated presses", {Down(kEsc, 300), Down(kEsc, 900), Down(kEsc, 1300)}},
        {"no repeat, a late release", {Down(kEsc, 300), Up(kEsc, 1400)}},
    };
    for (const Case& c : cases) {
        for (Mode mode : {Mode::Real, Mode::None}) {
            MacroRecorder r = Recorder(mode);
            const Events before = Record(r, {Down(kA, 100), Up(kA, 200)});
            bool stopped = false;   // the editor ends the recording at once
            for (const Input& in : c.held)
                if (!stopped) stopped = r.report(in.message, in.flags, in.at, false) == Outcome::StopAsked;
            EXPECT_TRUE(stopped) << c.what;
            EXPECT_EQ(Record(r, {}), before) << c.what << ": nothing of Escape stays";
            r.stopRecording(1400);
            EXPECT_EQ(Record(r, {}), before) << c.what << ": no release of Escape added";
        }
    }
    // A tap, and a press shorter than a second, are recorded.
    MacroRecorder r = Recorder(Mode::None);
    EXPECT_EQ(Record(r, {Down(kEsc, 0), Up(kEsc, 100), Down(kEsc, 500), Up(kEsc, 900)}),
              (Events{{codeEsc, 1}, {codeEsc, 0}, {codeEsc, 1}, {codeEsc, 0}}));
    EXPECT_TRUE(r.recording());
    // Another key between press and release starts the count again.
    MacroRecorder other = Recorder(Mode::None);
    for (const Input& in : {Down(kEsc, 0), Down(kA, 100), Up(kA, 200), Up(kEsc, 1500)})
        EXPECT_NE(other.report(in.message, in.flags, in.at, false), Outcome::StopAsked);
}
