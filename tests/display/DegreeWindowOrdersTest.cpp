// The degree window's view and sweep queue wired as the windows wire them (the queue's reports
// posted to the interface thread and handled there), through every order of a new run, a new top
// degree, closing, reopening, the progress box's cancel and the sweep's steps: every order ends
// showing the newest inputs' rows or a cancelled status, never "computing" with nothing on its
// way, and reopened it shows the newest inputs' rows in full.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display/DegreeView.h"
#include "display/SweepQueue.h"
#include "tests/display/SteppedSweep.h"

namespace msapprox {
namespace {

using test::TPostBox;
using test::TSteppedSweep;

TRunRecord RunOf(Extended a, int m) {
  TRunRecord run;
  run.A = a;
  run.B = 1;
  run.N = 6;
  run.M = m;
  run.Rule = kTrapezoidRule;
  return run;
}

const TRunRecord kFirstRun = RunOf(-1, 10);
const TRunRecord kSecondRun = RunOf(-2, 300);

// The window: the main window's runs reach it while it is open (and again when it is opened),
// closing it cancels the sweep, the progress box's button cancels it; the queue's reports wait in
// the post box until the interface thread handles them.
class TDegreeWindowModel {
 public:
  TDegreeWindowModel()
      : queue_(std::make_unique<TSweepQueue>(
            [this](const TSweepInputs& inputs, const TSweepResult& result) {
              posts_.Post([this, inputs, result] { view_.Finished(inputs, result); });
            },
            [](const TSweepInputs&, int, int) {}, std::ref(sweep_))) {
    sweep_.Watch(queue_.get());
  }
  ~TDegreeWindowModel() {
    sweep_.Closing();
    queue_.reset();
  }

  void NewRun(const TRunRecord& run) {
    lastRun_ = run;
    if (open_) Show(run);
  }
  void Open() {
    open_ = true;
    if (lastRun_) Show(*lastRun_);
  }
  void Close() {
    if (!open_) return;
    open_ = false;
    queue_->Cancel();
  }
  void CancelButton() {
    if (open_) queue_->Cancel();
  }
  void SetTop(int top) {
    if (open_) Apply(view_.SetTopDegree(top));
  }
  void Step() { sweep_.Step(); }
  void RunOut() { sweep_.RunOut(); }
  // The interface thread's turn: the messages posted so far.
  void Pump() {
    sweep_.Settle();
    posts_.Pump();
  }

  const TDegreeView& View() const { return view_; }
  const TRunRecord& LastRun() const { return *lastRun_; }
  // The run last given to the view: a closed window is given none.
  const TRunRecord& ShownRun() const { return *shownRun_; }

 private:
  void Show(const TRunRecord& run) {
    shownRun_ = run;
    Apply(view_.ShowRun(run, ","));
  }
  void Apply(const std::optional<TSweepInputs>& start) {
    if (start) queue_->Start(*start);
  }

  TSteppedSweep sweep_;
  TPostBox posts_;
  TDegreeView view_;
  std::optional<TRunRecord> lastRun_;
  std::optional<TRunRecord> shownRun_;
  bool open_ = false;
  std::unique_ptr<TSweepQueue> queue_;
};

enum class TEvent { NewRun, SetTop, Close, Open, Cancel, Step };
const TEvent kEvents[] = {TEvent::NewRun, TEvent::SetTop, TEvent::Close,
                          TEvent::Open,   TEvent::Cancel, TEvent::Step};

const char* Name(TEvent event) {
  switch (event) {
    case TEvent::NewRun:
      return "new run";
    case TEvent::SetTop:
      return "top degree";
    case TEvent::Close:
      return "close";
    case TEvent::Open:
      return "open";
    case TEvent::Cancel:
      return "cancel";
    case TEvent::Step:
      return "step";
  }
  return "";
}

// The window open on the first run's rows, degrees 1..40; then the events, each handled before
// the next as an event loop would. A new run alternates between the two runs, a new top degree
// between 500 and 60.
void Play(TDegreeWindowModel& window, const std::vector<TEvent>& events) {
  window.NewRun(kFirstRun);
  window.Open();
  window.RunOut();
  window.Pump();
  for (const TEvent event : events) {
    switch (event) {
      case TEvent::NewRun:
        window.NewRun(window.LastRun().M == kFirstRun.M ? kSecondRun : kFirstRun);
        break;
      case TEvent::SetTop:
        window.SetTop(window.View().TopDegree() == 500 ? 60 : 500);
        break;
      case TEvent::Close:
        window.Close();
        break;
      case TEvent::Open:
        window.Open();
        break;
      case TEvent::Cancel:
        window.CancelButton();
        break;
      case TEvent::Step:
        window.Step();
        break;
    }
    window.Pump();
  }
}

// The rows shown are those of the newest inputs the window was given (the stepped sweep's rows
// carry m and the top degree): all of them, or those done before a cancel.
void ExpectNewestRowsOrCancelled(const TDegreeWindowModel& window, const std::string& order) {
  const TDegreeView& view = window.View();
  EXPECT_FALSE(view.Computing()) << order << ": " << view.StatusText();
  EXPECT_EQ(view.StatusText().find("Идёт расчёт"), std::string::npos) << order;
  if (!view.Cancelled()) {
    EXPECT_EQ(view.Rows().size(), std::size_t(view.TopDegree())) << order;
  }
  for (const TSweepRow& row : view.Rows()) {
    ASSERT_EQ(*row.L2Error, window.ShownRun().M) << order;
    ASSERT_EQ(*row.BestL2Error, view.TopDegree()) << order;
  }
}

TEST(DegreeWindowOrders, NamedOrders) {
  const std::string first = "a = -1; b = 1; m = 10; метод трапеций; степени 1…";
  const std::string second = "a = -2; b = 1; m = 300; метод трапеций; степени 1…";
  struct TCase {
    const char* Name;
    std::vector<TEvent> Events;
    std::string Status;
  };
  using enum TEvent;
  const TCase cases[] = {
      {"the first run's rows", {}, first + "40."},
      {"a new top degree", {SetTop}, first + "500."},
      // Once stuck: the sweep of degree 500 superseded by a new run, the window closed before the
      // superseded sweep had stopped, then reopened.
      {"closed while superseded, reopened", {SetTop, NewRun, Close, Open}, second + "500."},
      {"cancelled while superseded",
       {SetTop, NewRun, Cancel},
       second + "500. Расчёт отменён до первой степени."},
      {"closed, reopened before the sweep stopped",
       {SetTop, Step, Close, Open},
       first + "500. Расчёт отменён: показаны степени 1."},
      {"closed, reopened after the sweep stopped", {SetTop, Close, Step, Open}, first + "500."},
      {"a run while closed", {SetTop, Close, NewRun, Open}, second + "500."},
      {"superseded twice", {SetTop, NewRun, NewRun}, first + "500."},
      {"the top degree changed while computing", {SetTop, Step, SetTop}, first + "60."},
      {"cancelled, then shown again", {SetTop, Step, Step, Cancel, Step, Open}, first + "500."},
  };
  for (const TCase& c : cases) {
    TDegreeWindowModel window;
    Play(window, c.Events);
    window.RunOut();
    window.Pump();
    EXPECT_EQ(window.View().StatusText(), c.Status) << c.Name;
    ExpectNewestRowsOrCancelled(window, c.Name);
  }
}

// Every order of up to four events after the first rows.
TEST(DegreeWindowOrders, EveryOrderEndsWithTheNewestRowsOrCancelled) {
  std::vector<std::vector<TEvent>> orders = {{}};
  for (std::size_t begin = 0, length = 1; length <= 4; ++length) {
    const std::size_t end = orders.size();
    for (std::size_t i = begin; i < end; ++i) {
      for (const TEvent event : kEvents) {
        std::vector<TEvent> longer = orders[i];
        longer.push_back(event);
        orders.push_back(longer);
      }
    }
    begin = end;
  }
  for (const std::vector<TEvent>& events : orders) {
    std::string order;
    for (const TEvent event : events) order += std::string(order.empty() ? "" : ", ") + Name(event);
    TDegreeWindowModel window;
    Play(window, events);
    window.RunOut();
    window.Pump();
    ExpectNewestRowsOrCancelled(window, order);
    // Shown again, it computes what was cancelled: the newest inputs' rows in full.
    window.Open();
    window.Pump();
    window.RunOut();
    window.Pump();
    ExpectNewestRowsOrCancelled(window, order + ", open");
    EXPECT_FALSE(window.View().Cancelled()) << order;
    EXPECT_EQ(window.ShownRun().M, window.LastRun().M) << order;
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace msapprox
