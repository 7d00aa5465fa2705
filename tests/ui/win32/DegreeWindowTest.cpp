// "Погрешность по степеням" of msapprox.exe, driven from outside through window messages: the
// status line and the rows after a sweep (their CSV, saved through the chart's menu and the save
// dialog, equal to msapprox-cli --sweep --csv's for the same inputs, byte for byte), the chart's
// curves in its picture, its menu and key, its place as the window is resized, the top degree's
// field, the progress window and its cancel, a later Start superseding a sweep under way,
// the window closed during a sweep and reopened. The view's texts and the queue's orders are
// checked in tests/display.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/ProcessRunner.h"
#include "tests/ui/win32/ChartTestSupport.h"
#include "tests/ui/win32/ThreadHold.h"
#include "tests/ui/win32/WindowDriver.h"
#include "ui/win32/analysis/AnalysisWindowIds.h"
#include "ui/win32/chart/GrafMessages.h"
#include "ui/win32/mainform/ComponentIds.h"

namespace {

constexpr const char* kComputing = " Идёт расчёт…";

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class DegreeWindow : public testing::Test {
 protected:
  TWindowDriver driver{MSAPPROX_EXE};
  HWND window = nullptr;

  void SetUp() override { ASSERT_TRUE(driver.Window()) << "no window of " MSAPPROX_EXE; }

  // The chart menu's "Погрешность по степеням…", as the main window's message for it.
  void Open() {
    SendMessageW(driver.Window(), kShowDegreeChartMessage, 0, 0);
    window = TWindowDriver::WaitFor([this] { return driver.TopLevel(kDegreeWindowClassName); });
    ASSERT_TRUE(window);
  }
  std::string Status() const { return driver.Text(GetDlgItem(window, kIdDegreeStatus)); }
  HWND Top() const { return GetDlgItem(window, kIdDegreeTop); }
  // The status once the rows of the inputs last given are shown (or the sweep was cancelled).
  std::string Settled() const {
    for (int waited = 0; waited < 60000 && EndsWith(Status(), kComputing); waited += 20) Sleep(20);
    return Status();
  }
  // The status once it is `expected` (the keys posted before have been handled), or after a
  // minute.
  std::string Shows(const std::string& expected) const {
    for (int waited = 0; waited < 60000 && Status() != expected; waited += 20) Sleep(20);
    return Status();
  }
  // The status once it has the degrees 1..top, computed or not.
  void WaitForDegrees(const std::string& top) const {
    const std::string degrees = top == "1" ? "степени 1." : "степени 1…" + top + ".";
    for (int waited = 0; waited < 60000 && Status().find(degrees) == std::string::npos;
         waited += 20)
      Sleep(20);
  }
  // A text typed into the field (clicked first) and Enter pressed there, through the window's
  // message loop.
  void TypeTopDegree(const std::string& text) const {
    driver.MouseClick(Top(), 2, 2);
    // The field takes Enter only with the focus, which the window manager's activation of the
    // window may hold back for a while after the click.
    driver.WaitForFocus(Top());
    driver.SetText(Top(), text);
    PostMessageW(Top(), WM_KEYDOWN, VK_RETURN, 0);
  }
  // A degree so entered, once the status has it.
  void EnterTopDegree(const std::string& top) const {
    TypeTopDegree(top);
    WaitForDegrees(top);
  }
  HWND Chart() const { return GetDlgItem(window, kIdDegreeChart); }
  // "Сохранить точки…" of the chart's menu: the rows as the save dialog writes them.
  std::string SavedRows(const std::string& path) const {
    PostMessageW(Chart(), WM_COMMAND, kGrafSavePoints, 0);
    return AnsweredRows(path);
  }
  // The rows written through the save dialog that a command has opened.
  std::string AnsweredRows(const std::string& path) const {
    TWindowDriver::TSaveDialogView shown;
    if (!driver.AnswerSaveDialog("Сохранить точки", path, 0, &shown)) return {};
    EXPECT_EQ(shown.Name, "погрешность-по-степеням.csv");
    EXPECT_EQ(shown.Types, std::vector<std::string>{"Таблица CSV (*.csv)"});
    std::string bytes;
    TWindowDriver::WaitFor([&] { return !(bytes = ReadFileBytes(path)).empty(); });
    return bytes;
  }
  // What msapprox-cli --sweep --csv writes for the inputs, its options apart by spaces.
  static std::string CliRows(const std::string& inputs) {
    std::vector<std::string> arguments;
    std::istringstream options(inputs);
    for (std::string option; options >> option;) arguments.push_back(option);
    arguments.push_back("--csv=-");
    const msapprox::test::TProcessResult cli =
        msapprox::test::RunProcess(msapprox::test::SystemPath(MSAPPROX_CLI_PATH), arguments);
    EXPECT_EQ(cli.ExitStatus, 0) << cli.Err;
    return cli.Out;
  }
};

struct TSweepCase {
  const char* Name;
  const char *A, *B, *N, *M;
  int Rule;
  const char* TopDegree;  // typed into the field, or nullptr for the default
  const char* Cli;        // msapprox-cli's options for the same rows
  const char* Status;
};

TEST_F(DegreeWindow, ShowsTheStatusAndTheRowsOfTheLastRunsInputs) {
  const TSweepCase cases[] = {
      {"the default top degree, max(N, 40)", "-1", "1", "60", "2000", kIdSimpsonRule, nullptr,
       "--a=-1 --b=1 --segments=2000 --rule=simpson --sweep=1..60",
       "a = -1; b = 1; m = 2000; метод Симпсона; степени 1…60."},
      // The Gram entries overflow from degree 123 on.
      {"faulting degrees", "0", "1e20", "6", "10", kIdTrapezoidRule, "130",
       "--a=0 --b=1e20 --segments=10 --rule=trapezoid --sweep=1..130",
       "a = 0; b = 1E20; m = 10; метод трапеций; степени 1…130. Сбой на степенях 123…130 до "
       "коэффициентов: Floating point overflow."},
      {"a single degree", "0", "1", "3", "5", kIdSimpsonRule, "1",
       "--a=0 --b=1 --segments=5 --rule=simpson --sweep=1..1",
       "a = 0; b = 1; m = 5; метод Симпсона; степени 1."},
  };
  const TTemporaryFolder folder;
  Open();
  EXPECT_EQ(driver.Text(window), "Погрешность по степеням");
  EXPECT_EQ(GetWindow(window, GW_OWNER), driver.Window());
  EXPECT_EQ(Status(), "Расчёта ещё не было: нажмите «Начать построение» в главном окне.");
  int step = 0;
  for (const TSweepCase& c : cases) {
    SCOPED_TRACE(c.Name);
    driver.StartRun(c.A, c.B, c.N, c.M, c.Rule);
    if (c.TopDegree) EnterTopDegree(c.TopDegree);
    EXPECT_EQ(Shows(c.Status), c.Status);
    const std::string name = "rows" + std::to_string(++step);
    const std::string cli = CliRows(c.Cli);
    ASSERT_FALSE(cli.empty());
    EXPECT_EQ(SavedRows(folder.File(name + ".csv")), cli);
  }
}

// The chart of the rows shown: both curves in their colours across the plot, its menu's items
// enabled, and "Сохранить точки…" by its key from the top degree's field.
TEST_F(DegreeWindow, TheChartDrawsTheRowsAndItsKeySavesThem) {
  driver.StartRun("-1", "1", "60", "2000", kIdSimpsonRule);
  Open();
  const std::string status = "a = -1; b = 1; m = 2000; метод Симпсона; степени 1…60.";
  ASSERT_EQ(Shows(status), status);
  const TPicture picture = driver.ShownChart(Chart());
  const RECT plot = driver.PlotPixels(Chart());
  const LONG middle = (plot.left + plot.right) / 2;
  // The computed error (blue) over the best one (green), which it hides at the low degrees where
  // the two agree; the best error goes on falling where rounding holds the computed one.
  for (const RECT half : {RECT{plot.left + 1, plot.top + 1, middle, plot.bottom},
                          RECT{middle, plot.top + 1, plot.right, plot.bottom}})
    EXPECT_GT(CountColour(picture, kBlue, half), 50);
  EXPECT_GT(CountColour(picture, 0x009600, RECT{middle, plot.top + 1, plot.right, plot.bottom}),
            50);
  EXPECT_EQ(driver.ChartData(kGrafMenuText, Chart()),
            "Копировать изображение\tCtrl+Shift+C\t1\nСохранить изображение…\tCtrl+S\t1\n"
            "Сохранить точки…\tCtrl+Shift+S\t1\n");

  const TTemporaryFolder folder;
  driver.MouseClick(Top(), 2, 2);
  driver.WaitForFocus(Top());
  TWindowDriver::TypeKeys({VK_CONTROL, VK_SHIFT}, 'S');
  EXPECT_EQ(AnsweredRows(folder.File("rows.csv")),
            CliRows("--a=-1 --b=1 --segments=2000 --rule=simpson --sweep=1..60"));
}

// The chart takes the room between the top row and the status line at any size of the window.
TEST_F(DegreeWindow, TheChartFollowsTheWindowsSize) {
  Open();
  for (const SIZE size : {SIZE{900, 700}, SIZE{420, 320}}) {
    SCOPED_TRACE(size.cx);
    SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    RECT client;
    GetClientRect(window, &client);
    const auto placed = [this](HWND control) {
      RECT place;
      GetWindowRect(control, &place);
      MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
      return place;
    };
    const RECT chart = placed(Chart()), top = placed(Top()),
               status = placed(GetDlgItem(window, kIdDegreeStatus));
    // The margins of 11 pixels, 6 between the rows.
    EXPECT_EQ(chart.left, 11);
    EXPECT_EQ(chart.right, client.right - 11);
    EXPECT_EQ(chart.top, top.bottom + 6);
    EXPECT_EQ(chart.bottom, status.top - 6);
    const TPicture picture = driver.ShownChart(Chart());
    EXPECT_EQ(picture.Width, chart.right - chart.left);
    EXPECT_EQ(picture.Height, chart.bottom - chart.top);
  }
}

TEST_F(DegreeWindow, TheTopDegreeTakesEffectOnEnterOnLeavingOrAtOnceFromTheArrows) {
  driver.StartRun("0", "1", "6", "10", kIdTrapezoidRule);
  Open();
  const std::string inputs = "a = 0; b = 1; m = 10; метод трапеций; степени ";
  EXPECT_EQ(Shows(inputs + "1…40."), inputs + "1…40.");
  EXPECT_EQ(driver.Text(Top()), "40");

  // Typed digits alone change nothing; leaving the field for the main window takes them.
  driver.MouseClick(Top(), 2, 2);
  driver.WaitForFocus(Top());
  driver.SetText(Top(), "45");
  EXPECT_EQ(Status(), inputs + "1…40.");
  driver.MouseClick(driver.Control(kIdGetA), 2, 2);
  EXPECT_EQ(Shows(inputs + "1…45."), inputs + "1…45.");
  // Enter takes them; what is no degree in 1..500 gives way to the one in effect.
  struct TTyped {
    const char* Text;
    const char* Shown;
  };
  for (const TTyped& typed : {TTyped{"50", "50"}, TTyped{"0", "50"}, TTyped{"501", "50"},
                              TTyped{"", "50"}, TTyped{"007", "7"}}) {
    SCOPED_TRACE(typed.Text);
    TypeTopDegree(typed.Text);
    const std::string expected = inputs + "1…" + typed.Shown + ".";
    EXPECT_EQ(Shows(expected), expected);
    TWindowDriver::WaitFor([&] { return driver.Text(Top()) == typed.Shown; });
    EXPECT_EQ(driver.Text(Top()), typed.Shown);
  }
  // The arrow keys in the field step it and take effect at once; the range ends at 1.
  PostMessageW(Top(), WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(Shows(inputs + "1…8."), inputs + "1…8.");
  TypeTopDegree("1");
  PostMessageW(Top(), WM_KEYDOWN, VK_DOWN, 0);
  PostMessageW(Top(), WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(Shows(inputs + "1…2."), inputs + "1…2.");
  // A later run keeps the degree the user set.
  driver.StartRun("0", "2", "60", "10", kIdTrapezoidRule);
  EXPECT_EQ(Shows("a = 0; b = 2; m = 10; метод трапеций; степени 1…2."),
            "a = 0; b = 2; m = 10; метод трапеций; степени 1…2.");
}

// A sweep is caught under way by holding the sweep's thread (see ThreadHold.h); its window goes
// on answering meanwhile.
class DegreeWindowSweep : public DegreeWindow {
 protected:
  std::vector<DWORD> sweepThreads;

  // A first run and its sweep; the sweep's thread is the one the program has more afterwards.
  void SetUp() override {
    DegreeWindow::SetUp();
    driver.StartRun("-1", "1", "6", "100", kIdTrapezoidRule);
    const std::vector<DWORD> before = SettledProgramThreads(driver.Process());
    Open();
    const std::string first = "a = -1; b = 1; m = 100; метод трапеций; степени 1…40.";
    ASSERT_EQ(Shows(first), first);
    sweepThreads = NewThreads(before, SettledProgramThreads(driver.Process()));
    ASSERT_EQ(sweepThreads.size(), 1u);
  }
  // The sweep's thread held, waiting for its next sweep.
  std::unique_ptr<TThreadHold> Hold() const {
    auto hold = std::make_unique<TThreadHold>(sweepThreads);
    EXPECT_EQ(hold->Count(), 1u);
    return hold;
  }
  HWND Progress() const { return driver.TopLevel(kSweepProgressClassName); }
};

TEST_F(DegreeWindowSweep, TheProgressWindowAppearsAfterADelayAndCancels) {
  const std::string inputs = "a = -1; b = 1; m = 100; метод трапеций; степени 1…500.";
  HWND again = GetDlgItem(window, kIdDegreeComputeAgain);
  EXPECT_EQ(driver.Text(again), "Пересчитать");
  auto hold = Hold();
  const ULONGLONG asked = GetTickCount64();
  EnterTopDegree("500");
  EXPECT_EQ(Status(), inputs + kComputing);
  EXPECT_FALSE(IsWindowEnabled(again));
  // No rows while they are computed: nothing to save.
  EXPECT_TRUE(
      EndsWith(driver.ChartData(kGrafMenuText, Chart()), "Сохранить точки…\tCtrl+Shift+S\t0\n"));
  HWND progress = TWindowDriver::WaitFor([this] { return Progress(); });
  ASSERT_TRUE(progress);
  // Not before 0.2 s; owned by the degree window, and the main window stays usable.
  EXPECT_GE(GetTickCount64() - asked, 200u);
  EXPECT_EQ(GetWindow(progress, GW_OWNER), window);
  EXPECT_EQ(driver.Text(progress), "Погрешность по степеням");
  EXPECT_EQ(driver.Text(GetDlgItem(progress, kIdProgressText)),
            "Считается погрешность по степеням…");
  EXPECT_TRUE(IsWindowEnabled(driver.Window()));
  HWND cancel = GetDlgItem(progress, IDCANCEL);
  EXPECT_EQ(driver.Text(cancel), "Отменить");

  driver.Click(cancel);
  EXPECT_FALSE(IsWindowVisible(progress));
  hold->Release();
  const std::string cancelled = inputs + " Расчёт отменён до первой степени.";
  EXPECT_EQ(Shows(cancelled), cancelled);
  EXPECT_FALSE(Progress());

  // Enter on the same degree computes the rows again; so does "Пересчитать" once they are shown.
  EXPECT_TRUE(IsWindowEnabled(again));
  TypeTopDegree("500");
  EXPECT_EQ(Shows(inputs), inputs);
  hold = Hold();
  driver.Click(again);
  EXPECT_EQ(Status(), inputs + kComputing);
  hold->Release();
  EXPECT_EQ(Shows(inputs), inputs);
}

struct TSupersede {
  const char* Name;
  bool StartAgain;  // a later Start while the sweep is under way
  bool Close;       // the window closed meanwhile, and reopened
  bool Minimise;    // the window minimised meanwhile, and restored once the rows are shown
};

TEST_F(DegreeWindowSweep, ALaterStartSupersedesASweepAndAClosedWindowStopsComputing) {
  const TSupersede cases[] = {
      {"a later Start supersedes the sweep", true, false, false},
      {"closed during the sweep, reopened", false, true, false},
      // Closed while the superseded sweep has not stopped yet (it once stayed at «Идёт
      // расчёт…» with no rows).
      {"closed while a later Start waits, reopened", true, true, false},
      {"minimised during the sweep: it goes on", false, false, true},
  };
  const TTemporaryFolder folder;
  int step = 0;
  std::string lastB = "1";
  for (const TSupersede& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string b = std::to_string(++step + 1);
    if (c.StartAgain) lastB = b;
    auto hold = Hold();
    EnterTopDegree(std::to_string(400 + step));
    ASSERT_TRUE(EndsWith(Status(), kComputing));
    if (c.StartAgain) {
      // The run is made at once; the rows that follow are its inputs' only.
      driver.StartRun("-1", b.c_str(), "6", "100", kIdTrapezoidRule);
      EXPECT_FALSE(driver.Text(driver.Control(kIdEdit1)).empty());
      EXPECT_TRUE(EndsWith(Status(), kComputing));
    }
    if (c.Close) {
      PostMessageW(window, WM_CLOSE, 0, 0);
      TWindowDriver::WaitFor([&] { return !IsWindowVisible(window); });
      // The progress window goes with its window, in the window manager's own time.
      EXPECT_TRUE(TWindowDriver::WaitFor([&] { return !Progress(); }));
      Open();
    }
    if (c.Minimise) {
      // On a machine slow enough (under a tracer) the delay may have passed already, and the
      // progress window is up before the minimise; it then stays.
      const bool shownBefore = Progress() != nullptr;
      ShowWindow(window, SW_MINIMIZE);
      TWindowDriver::WaitFor([&] { return IsIconic(window); });
      ASSERT_TRUE(IsIconic(window));
      // Past the progress window's delay: one not shown yet waits for its window to be shown
      // again.
      Sleep(400);
      if (!shownBefore) EXPECT_FALSE(Progress());
    }
    hold->Release();
    const std::string expected = "a = -1; b = " + lastB + "; m = 100; метод трапеций; степени 1…" +
                                 std::to_string(400 + step) + ".";
    std::string status = Settled();
    // Reopened before the cancel of its sweep came back, the window shows that cancel; opened
    // again, it computes the rows.
    if (c.Close && status.find("отменён") != std::string::npos) {
      Open();
      status = Settled();
    }
    EXPECT_EQ(status, expected);
    if (c.Minimise) ShowWindow(window, SW_RESTORE);
    const std::string name = "rows" + std::to_string(step);
    const std::string cli =
        CliRows("--a=-1 --b=" + lastB + " --segments=100 --rule=trapezoid --sweep=1.." +
                std::to_string(400 + step));
    EXPECT_EQ(SavedRows(folder.File(name + ".csv")), cli);
  }
}

}  // namespace
