// The sim's window layer: message processing with queued input, the message
// loop, modal windows, message boxes, tray icons, timers, pop-up menus and
// window visibility.
#include <gtest/gtest.h>

#include "platform/sim/sim.h"
#include "platform/ui.h"

using namespace platform::ui;

namespace {

// Resets the sim before and after each test.
class SimUi : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    // The contract tests of this executable run on whatever machine is left.
    void TearDown() override { sim::reset(); }
};

// Counts onClose calls, so tests can check a window was closed exactly once.
class ProbeWindow : public Window {
public:
    explicit ProbeWindow(const std::string& caption) : Window(WindowSpec{caption, 100, 50}) {}
    int closes = 0;

protected:
    void onClose() override { ++closes; }
};

TEST_F(SimUi, QueuedActionsRunInTheirProcessMessagesCall) {
    std::vector<std::string> seen;
    // Each action is keyed to the number of the processMessages call that runs it, counting from
    // 1; two actions for the same call run in the order they were queued.
    sim::atProcessMessages(2, [&] { seen.push_back("second"); });
    sim::atProcessMessages(1, [&] { seen.push_back("first"); });
    sim::atProcessMessages(2, [&] { seen.push_back("second, queued later"); });
    processMessages();
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
    processMessages();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "second, queued later"}));
    // The third call finds nothing queued but still counts.
    processMessages();
    EXPECT_EQ(sim::processMessagesCount(), 3);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(SimUi, AnActionMayProcessMessagesItself) {
    std::vector<int> order;
    sim::atProcessMessages(1, [&] {
        order.push_back(1);
        // Queued for call 1 while call 1 is running, it runs in the nested call, which is call 2:
        // an action whose call has already started runs at the next call.
        sim::atProcessMessages(1, [&] { order.push_back(2); });
        processMessages();  // a long operation started by the click
        order.push_back(3);
    });
    processMessages();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    // The nested call counts too, so there are two calls in all.
    EXPECT_EQ(sim::processMessagesCount(), 2);
}

TEST_F(SimUi, TheMessageLoopEndsWhenTheMainWindowClosesOrNoInputIsLeft) {
    ProbeWindow main("Main");
    main.show();
    // With nothing queued the loop returns, and the window stays open.
    runMessageLoop(main);  // nothing queued: returns at once
    EXPECT_FALSE(main.closed());

    sim::atProcessMessages(3, [&] { main.close(); });
    // Call 10 is never reached, because the loop stops after the call in which the main window
    // closed.
    sim::atProcessMessages(10, [] { FAIL() << "the loop ran on after the close"; });
    runMessageLoop(main);
    EXPECT_TRUE(main.closed());
    EXPECT_EQ(main.closes, 1);
    EXPECT_EQ(sim::processMessagesCount(), 3);
    // Closing hides the window.
    EXPECT_FALSE(sim::isWindowVisible(main.handle()));
}

TEST_F(SimUi, AModalWindowGoesToTheHandlerOrClosesAtOnce) {
    ProbeWindow dialog("Dialog");
    // Without a modal handler, showModal closes the window at once and calls onClose exactly once.
    dialog.showModal();
    EXPECT_TRUE(dialog.closed());
    EXPECT_EQ(dialog.closes, 1);

    std::string seenCaption;
    bool visibleInside = false;
    sim::setModalHandler([&](Window& window) {
        seenCaption = window.caption();
        // Inside the handler the window is visible, both to the sim and to itself.
        visibleInside = sim::isWindowVisible(window.handle()) && window.visible();
        window.close();
    });
    ProbeWindow second("Second");
    second.showModal();
    EXPECT_EQ(seenCaption, "Second");
    EXPECT_TRUE(visibleInside);
    EXPECT_EQ(second.closes, 1);

    sim::setModalHandler([](Window&) {});  // presses nothing: the window is closed for it
    ProbeWindow third("Third");
    third.showModal();
    EXPECT_TRUE(third.closed());
}

TEST_F(SimUi, MessageBoxesAreRecordedAndAnsweredFromTheQueue) {
    sim::queueMessageBoxAnswer(mb::IdYes);
    // The queued answer goes to the first box. Later boxes get a default that depends on the
    // buttons: No for YesNo, OK for Ok and for OkCancel.
    EXPECT_EQ(messageBox(nullptr, "Sure?", "Confirm", mb::YesNo | mb::IconQuestion), mb::IdYes);
    EXPECT_EQ(messageBox(nullptr, "Sure?", "Confirm", mb::YesNo | mb::IconQuestion), mb::IdNo);
    EXPECT_EQ(messageBox(nullptr, "Done", "Information", mb::Ok | mb::IconInformation), mb::IdOk);
    EXPECT_EQ(messageBox(nullptr, "Go?", "Q", mb::OkCancel), mb::IdOk);
    auto boxes = sim::messageBoxes();
    ASSERT_EQ(boxes.size(), 4u);
    // Every box is recorded, whether the queue answered it or not.
    EXPECT_EQ(boxes[2].text, "Done");
    EXPECT_EQ(boxes[2].caption, "Information");
    // The recorded flags compare equal to IconInformation alone.
    EXPECT_EQ(boxes[2].flags, mb::IconInformation);
    sim::clearMessageBoxes();
    EXPECT_TRUE(sim::messageBoxes().empty());
}

TEST_F(SimUi, TrayIconsAreAddedOncePerOwnerAndIdAndDeletedOnce) {
    TrayIconData icon;
    // The handle serves only as part of the key; it names no window of this test.
    icon.owner = reinterpret_cast<Handle>(0x42);
    icon.tip = "Quillmoor";
    EXPECT_TRUE(addTrayIcon(icon));
    icon.tip = "changed";
    EXPECT_FALSE(addTrayIcon(icon));  // the shell refuses a second add
    ASSERT_EQ(sim::trayIcons().size(), 1u);
    // The refused add changed nothing, so the first tip is kept.
    EXPECT_EQ(sim::trayIcons()[0].tip, "Quillmoor");
    TrayIconData other = icon;
    // A different id under the same owner is a different icon.
    other.id = 2;
    EXPECT_TRUE(addTrayIcon(other));
    EXPECT_TRUE(deleteTrayIcon(icon));
    // The second delete finds nothing and fails.
    EXPECT_FALSE(deleteTrayIcon(icon));
    ASSERT_EQ(sim::trayIcons().size(), 1u);
    EXPECT_EQ(sim::trayIcons()[0].id, 2u);
}

TEST_F(SimUi, TimersRunWhileEnabledAndStopWithTheirWindow) {
    auto window = std::make_unique<ProbeWindow>("Timed");
    Timer timer(*window, 1000);
    // A new timer is not running until it is enabled.
    EXPECT_TRUE(sim::runningTimers().empty());
    timer.setEnabled(true);
    // Changing the interval of a running timer updates its entry rather than adding one.
    timer.setInterval(60000);
    auto running = sim::runningTimers();
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].window, window->handle());
    EXPECT_EQ(running[0].id, timer.id());
    EXPECT_EQ(running[0].interval, 60000u);
    timer.setEnabled(false);
    EXPECT_TRUE(sim::runningTimers().empty());
    timer.setEnabled(true);
    window->close();
    EXPECT_EQ(sim::runningTimers().size(), 1u);  // closing hides; only destroying kills timers
}

TEST_F(SimUi, PopupMenusTakeTheQueuedChoiceOnce) {
    ProbeWindow owner("Owner");
    PopupMenu menu(owner);
    std::vector<std::string> clicked;
    for (const char* caption : {"Erase Now", "Show Main Window", "Help", "Exit"})
        menu.addItem(caption, [&clicked, caption] { clicked.push_back(caption); });
    // The choice is a 0-based item index, so 3 picks "Exit", and only the first popup uses it.
    sim::setPopupChoice(3);
    menu.popup({10, 20});
    // The second popup runs no item but still records its point.
    menu.popup({30, 40});
    EXPECT_EQ(clicked, (std::vector<std::string>{"Exit"}));
    ASSERT_TRUE(sim::lastPopupPoint().has_value());
    EXPECT_EQ(sim::lastPopupPoint()->x, 30);
    EXPECT_EQ(sim::lastPopupPoint()->y, 40);
    // Captions are recorded in the order the items were added.
    EXPECT_EQ(sim::lastPopupCaptions().front(), "Erase Now");
}

TEST_F(SimUi, VisibilityAndForegroundFollowShowHideAndFront) {
    ProbeWindow first("First");
    ProbeWindow second("Second");
    EXPECT_EQ(sim::foregroundWindow(), nullptr);
    first.show();
    second.show();
    // The window shown last is in front.
    EXPECT_EQ(sim::foregroundWindow(), second.handle());
    first.bringToFront();
    EXPECT_EQ(sim::foregroundWindow(), first.handle());
    first.hide();
    EXPECT_FALSE(sim::isWindowVisible(first.handle()));
    EXPECT_TRUE(sim::isWindowVisible(second.handle()));
    // Hiding the front window leaves no window in front; the other visible window is not brought
    // forward.
    EXPECT_EQ(sim::foregroundWindow(), nullptr);
}

TEST_F(SimUi, ApplicationFactsAndFocusAreKept) {
    setApplicationTitle("Quillmoor");
    EXPECT_EQ(applicationTitle(), "Quillmoor");
    EXPECT_FALSE(sim::toolWindowStyleSet());
    setApplicationToolWindowStyle();
    EXPECT_TRUE(sim::toolWindowStyleSet());
    sim::setCursorPosition({5, 7});
    EXPECT_EQ(cursorPosition().x, 5);
    EXPECT_EQ(cursorPosition().y, 7);
    ProbeWindow window("W");
    Memo memo(window, {8, 33, 385, 265});
    memo.setFocus();
    // Setting focus on a control makes its handle the focused one.
    EXPECT_EQ(sim::focusedControl(), memo.handle());
}

}  // namespace
