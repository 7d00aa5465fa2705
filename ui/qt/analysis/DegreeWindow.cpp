#include "ui/qt/analysis/DegreeWindow.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QProgressDialog>
#include <QSpinBox>
#include <QVBoxLayout>

#include "input/ErrorReport.h"
#include "input/ErrorText.h"
#include "report/SweepCsv.h"
#include "ui/qt/analysis/DegreeChart.h"
#include "ui/qt/analysis/SweepRunner.h"
#include "ui/qt/export/ChartExport.h"
#include "ui/qt/export/SaveDialog.h"
#include "ui/qt/export/SavedFile.h"

namespace {

constexpr int kDefaultTop = 40;

bool SameInputs(const msapprox::TSweepInputs& x, const msapprox::TSweepInputs& y) {
  return x.A == y.A && x.B == y.B && x.M == y.M && x.Rule == y.Rule && x.From == y.From &&
         x.To == y.To;
}

QString Degrees(int from, int to) {
  return from == to ? QString::number(from) : QStringLiteral("%1…%2").arg(from).arg(to);
}

}  // namespace

TDegreeWindow::TDegreeWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("DegreeWindow"));
  setWindowTitle(QStringLiteral("Погрешность по степеням"));
  auto* layout = new QVBoxLayout(this);

  auto* controls = new QHBoxLayout;
  auto* topLabel = new QLabel(QStringLiteral("Наибольшая степень:"), this);
  top_ = new QSpinBox(this);
  top_->setObjectName(QStringLiteral("TopDegree"));
  top_->setRange(1, msapprox::kMaxDegree);
  top_->setValue(kDefaultTop);
  // Typed digits take effect on Enter or when the field is left, not one digit at a time.
  top_->setKeyboardTracking(false);
  topLabel->setBuddy(top_);
  controls->addWidget(topLabel);
  controls->addWidget(top_);
  controls->addStretch(1);
  layout->addLayout(controls);

  chart_ = new TDegreeChart(this);
  chart_->setObjectName(QStringLiteral("DegreeChart"));
  layout->addWidget(chart_, 1);
  status_ = new QLabel(this);
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(status_);

  // The chart's menu: the same export as the main chart's.
  auto* copyImage = new QAction(QStringLiteral("Копировать изображение"), chart_);
  auto* saveImage = new QAction(QStringLiteral("Сохранить изображение…"), chart_);
  saveRows_ = new QAction(QStringLiteral("Сохранить точки…"), chart_);
  connect(copyImage, &QAction::triggered, this, [this] { CopyChartImage(*chart_); });
  connect(saveImage, &QAction::triggered, this, [this] { SaveChartImageAs(*chart_, this); });
  connect(saveRows_, &QAction::triggered, this, &TDegreeWindow::SaveRowsAs);
  chart_->addActions({copyImage, saveImage, saveRows_});
  chart_->setContextMenuPolicy(Qt::ActionsContextMenu);
  chart_->setFocusPolicy(Qt::StrongFocus);

  runner_ = new TSweepRunner(this);
  connect(runner_, &TSweepRunner::Finished, this, &TDegreeWindow::Finished);
  progress_ = new QProgressDialog(QStringLiteral("Считается погрешность по степеням…"),
                                  QStringLiteral("Отменить"), 0, 1, this);
  progress_->setObjectName(QStringLiteral("SweepProgress"));
  progress_->setWindowTitle(windowTitle());
  // The main window stays usable: a Start during the computation supersedes it.
  progress_->setWindowModality(Qt::NonModal);
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  progress_->setMinimumDuration(200);
  progress_->reset();
  progress_->hide();
  connect(runner_, &TSweepRunner::Progress, progress_, [this](int done, int total) {
    progress_->setMaximum(total);
    progress_->setValue(done);
  });
  connect(progress_, &QProgressDialog::canceled, runner_, &TSweepRunner::Cancel);

  connect(top_, &QSpinBox::valueChanged, this, [this] {
    if (settingTop_) return;
    topSetByUser_ = true;
    Recompute();
  });

  resize(780, 580);
  ShowNoRun();
}

TDegreeWindow::~TDegreeWindow() = default;

int TDegreeWindow::TopDegree() const {
  return top_->value();
}

void TDegreeWindow::SetTopDegree(int top) {
  top_->setValue(top);
}

bool TDegreeWindow::Computing() const {
  return computing_;
}

void TDegreeWindow::ShowNoRun() {
  run_.reset();
  inputs_.reset();
  rows_.clear();
  runner_->Cancel();
  computing_ = false;
  chart_->ShowRows({}, TopDegree(), 0);
  saveRows_->setEnabled(false);
  ShowStatus();
}

void TDegreeWindow::ShowRun(const msapprox::TRunRecord& run, const std::string& separator) {
  run_ = run;
  separator_ = separator;
  if (!topSetByUser_) {
    settingTop_ = true;
    top_->setValue(std::max(run.N, kDefaultTop));
    settingTop_ = false;
  }
  Recompute();
}

void TDegreeWindow::Recompute() {
  if (!run_) return;
  msapprox::TSweepInputs inputs;
  inputs.A = run_->A;
  inputs.B = run_->B;
  inputs.M = run_->M;
  inputs.Rule = run_->Rule;
  inputs.From = 1;
  inputs.To = TopDegree();
  if (inputs_ && SameInputs(*inputs_, inputs)) {
    // The same rows, computed or on their way: only the mark of the run's degree moves.
    if (computing_) {
      chart_->ShowRows({}, inputs.To, run_->N);
      ShowStatus();
      return;
    }
    if (!cancelled_) {
      chart_->ShowRows(rows_, inputs.To, run_->N);
      ShowStatus();
      emit RowsShown();
      return;
    }
  }
  inputs_ = inputs;
  rows_.clear();
  computing_ = true;
  cancelled_ = false;
  saveRows_->setEnabled(false);
  chart_->ShowRows({}, inputs.To, run_->N);
  ShowStatus();
  progress_->reset();
  progress_->hide();
  progress_->setRange(0, inputs.To - inputs.From + 1);
  // The dialog shows itself once the computation has taken its minimum duration.
  progress_->setValue(0);
  runner_->Start(inputs);
}

void TDegreeWindow::Finished(const msapprox::TSweepInputs& inputs,
                             const msapprox::TSweepResult& result) {
  if (!inputs_ || !SameInputs(inputs, *inputs_)) return;
  computing_ = false;
  cancelled_ = result.Cancelled;
  rows_ = result.Rows;
  progress_->reset();
  progress_->hide();
  chart_->ShowRows(rows_, inputs.To, run_ ? run_->N : 0);
  saveRows_->setEnabled(!rows_.empty());
  ShowStatus();
  emit RowsShown();
}

void TDegreeWindow::ShowStatus() {
  if (!run_) {
    status_->setText(
        QStringLiteral("Расчёта ещё не было: нажмите «Начать построение» в главном окне."));
    return;
  }
  QString text = QStringLiteral("a = %1; b = %2; m = %3; %4; степени %5.")
                     .arg(QString::fromStdString(msapprox::ErrorText(run_->A, separator_)),
                          QString::fromStdString(msapprox::ErrorText(run_->B, separator_)),
                          QString::number(run_->M),
                          run_->Rule == msapprox::kSimpsonRule ? QStringLiteral("метод Симпсона")
                                                               : QStringLiteral("метод трапеций"),
                          Degrees(1, TopDegree()));
  if (computing_) {
    text += QStringLiteral(" Идёт расчёт…");
  } else {
    if (cancelled_) {
      text += rows_.empty()
                  ? QStringLiteral(" Расчёт отменён до первой степени.")
                  : QStringLiteral(" Расчёт отменён: показаны степени ") +
                        Degrees(rows_.front().Degree, rows_.back().Degree) + QLatin1Char('.');
    }
    // Faults by runs of neighbouring degrees with the same message.
    for (std::size_t i = 0; i < rows_.size();) {
      if (!rows_[i].Fault) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j + 1 < rows_.size() && rows_[j + 1].Fault == rows_[i].Fault) ++j;
      text += (rows_[i].Degree == rows_[j].Degree ? QStringLiteral(" Сбой на степени ")
                                                  : QStringLiteral(" Сбой на степенях ")) +
              Degrees(rows_[i].Degree, rows_[j].Degree) + QStringLiteral(" до коэффициентов: ") +
              QString::fromStdString(msapprox::FaultMessage(*rows_[i].Fault));
      i = j + 1;
    }
  }
  status_->setText(text);
}

QString TDegreeWindow::StatusText() const {
  return status_->text();
}

bool TDegreeWindow::SaveRows(const QString& path, QString& error) const {
  if (computing_ || rows_.empty()) {
    error = QStringLiteral("no rows to save");
    return false;
  }
  msapprox::TSweepResult result;
  result.Rows = rows_;
  result.Cancelled = cancelled_;
  return WriteSavedFile(path, QByteArray::fromStdString(msapprox::SweepCsv(result)), error);
}

void TDegreeWindow::SaveRowsAs() {
  const std::optional<TSaveTarget> target =
      AskSaveTarget(this, QStringLiteral("Сохранить точки"),
                    {{QStringLiteral("csv"), QStringLiteral("Таблица CSV (*.csv)")}},
                    QStringLiteral("погрешность-по-степеням.csv"));
  if (!target) return;
  QString error;
  if (!SaveRows(target->Path, error)) ShowSaveFailure(error, this);
}

// A window that is closed stops computing; a minimised one goes on.
void TDegreeWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (event->spontaneous()) return;
  runner_->Cancel();
  progress_->reset();
  progress_->hide();
}
