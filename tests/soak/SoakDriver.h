#pragma once

#include <atomic>
#include <random>
#include <string>
#include <thread>

#include <QPointer>
#include <QString>
#include <QTemporaryDir>

class QLineEdit;
class QMenu;
class QTimer;
class QWidget;
class TMainForm;
class TSoakWatch;

// A user who does anything at random to the window and its two analysis windows: valid and
// invalid inputs typed, set and pasted (binary data, a megabyte of digits, invalid UTF-8 on the
// clipboard), Start, the spin edits' arrows, zooms and the pointer readout, the chart menus with
// every item, saves into files and into a FIFO whose reader stops after 100 bytes, the analysis
// windows opened and closed, sweeps started, cancelled and closed under way.
//
// Every message box and file dialog the window opens is answered as a user would (OK; Yes to
// replacing a file; a name in the soak's folder), so that nothing waits for a person.
class TSoakDriver {
 public:
  TSoakDriver(TMainForm& form, TSoakWatch& watch, unsigned seed);
  ~TSoakDriver();

  // One action, with the events it causes processed.
  void Act();

  long Actions() const { return actions_; }
  long Runs() const { return runs_; }
  long Boxes() const { return boxes_; }
  long Saves() const { return saves_; }
  // Failed saves; those into the FIFO whose reader left are expected to fail.
  long FailedSaves() const { return failedSaves_; }
  long PipeSaves() const { return pipeSaves_; }
  long UnreadPipeSaves() const { return unreadPipeSaves_; }
  long SweepsCancelled() const { return sweepsCancelled_; }
  long ClosedDuringSweep() const { return closedDuringSweep_; }

 private:
  int Pick(int count) { return static_cast<int>(random_() % static_cast<unsigned>(count)); }
  bool Chance(int percent) { return Pick(100) < percent; }

  void Start();
  void EnterInputs();
  QString RandomInterval();
  QString RandomCount(int top);
  QString Junk();
  QLineEdit* RandomField();
  void Type();
  void Paste();
  void Spin();
  void Zoom();
  void MainMenu();
  void DegreeMenu();
  void ChooseFrom(QMenu& menu);
  void Details();
  void Degree();
  void Wait(int milliseconds);
  // The answer to whatever modal window is open now.
  void Answer();
  // A save whose dialog will be given the FIFO: a reader that takes 100 bytes and closes it.
  void StartPipeReader();
  void JoinPipeReader();
  QString NextSavePath();

  TMainForm& form_;
  TSoakWatch& watch_;
  std::mt19937 random_;
  QTemporaryDir folder_;
  QString fifo_;
  QString savePath_;
  QTimer* answerer_ = nullptr;
  // The modal window last answered; an answer takes effect at the event loop's next turn.
  QPointer<QWidget> answering_;
  std::thread pipeReader_;
  std::atomic<bool> pipeDone_{false};
  // Saves given the FIFO that wrote nothing into it (refused before they opened it).
  std::atomic<long> unreadPipeSaves_{0};

  long actions_ = 0;
  long runs_ = 0;
  long boxes_ = 0;
  long saves_ = 0;
  long failedSaves_ = 0;
  long pipeSaves_ = 0;
  long sweepsCancelled_ = 0;
  long closedDuringSweep_ = 0;
};
