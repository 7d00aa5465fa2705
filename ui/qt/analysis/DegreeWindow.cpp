#include "ui/qt/analysis/DegreeWindow.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "display/ChartMenu.h"
#include "ui/qt/analysis/DegreeChart.h"
#include "ui/qt/analysis/SaveOfferDialog.h"
#include "ui/qt/export/ChartExport.h"
#include "ui/qt/export/SavedFile.h"

namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const msapprox::TDegreeCaptions& kCaptions = msapprox::kDegreeCaptions;

// Room for a title in a window manager's title bar: the text in a bold application font (title
// bars mostly write bold), and eight lines' height for the icon, the buttons (openbox draws
// minimise and maximise whatever the window asks for) and their spacing. Checked under openbox
// on Xvfb, where the title then shows whole.
int TitleWidth(const QString& title) {
  QFont bold = QApplication::font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  return metrics.horizontalAdvance(title) + 8 * metrics.height() + 24;
}

}  // namespace

TDegreeWindow::TDegreeWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("DegreeWindow"));
  setWindowTitle(Text(kCaptions.Title));
  auto* layout = new QVBoxLayout(this);

  auto* controls = new QHBoxLayout;
  auto* topLabel = new QLabel(Text(kCaptions.TopDegreeLabel), this);
  top_ = new QSpinBox(this);
  top_->setObjectName(QStringLiteral("TopDegree"));
  top_->setRange(1, msapprox::kMaxDegree);
  top_->setValue(view_.TopDegree());
  // Typed digits take effect on Enter or when the field is left, not one digit at a time.
  top_->setKeyboardTracking(false);
  topLabel->setBuddy(top_);
  // Enter with the value unchanged changes nothing to the spin box; after a cancel it asks for
  // the rows again (eventFilter).
  top_->installEventFilter(this);
  computeAgain_ = new QPushButton(Text(kCaptions.ComputeAgain), this);
  computeAgain_->setObjectName(QStringLiteral("ComputeAgain"));
  connect(computeAgain_, &QPushButton::clicked, this, [this] { Apply(view_.ComputeAgain()); });
  controls->addWidget(topLabel);
  controls->addWidget(top_);
  controls->addWidget(computeAgain_);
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
  auto* copyImage = new QAction(Text(kCaptions.CopyImage), chart_);
  auto* saveImage = new QAction(Text(kCaptions.SaveImage), chart_);
  saveRows_ = new QAction(Text(kCaptions.SaveRows), chart_);
  // With the main chart's keys, anywhere in this window.
  const std::pair<QAction*, msapprox::TChartMenuItem> keys[] = {
      {copyImage, msapprox::TChartMenuItem::CopyImage},
      {saveImage, msapprox::TChartMenuItem::SaveImage},
      {saveRows_, msapprox::TChartMenuItem::SavePoints}};
  for (const auto& [action, item] : keys) {
    action->setShortcut(
        QKeySequence::fromString(Text(msapprox::ShortcutText(msapprox::ChartMenuShortcut(item))),
                                 QKeySequence::PortableText));
    action->setShortcutContext(Qt::WindowShortcut);
  }
  connect(copyImage, &QAction::triggered, this, [this] { CopyChartImage(*chart_); });
  connect(saveImage, &QAction::triggered, this, [this] { SaveChartImageAs(*chart_, this); });
  connect(saveRows_, &QAction::triggered, this, &TDegreeWindow::SaveRowsAs);
  chart_->addActions({copyImage, saveImage, saveRows_});
  chart_->setContextMenuPolicy(Qt::ActionsContextMenu);
  chart_->setFocusPolicy(Qt::StrongFocus);

  progress_ =
      new QProgressDialog(Text(kCaptions.Progress), Text(kCaptions.CancelProgress), 0, 1, this);
  progress_->setObjectName(QStringLiteral("SweepProgress"));
  progress_->setWindowTitle(windowTitle());
  // Wide enough for its title, which the dialog's own width cut to "Погрешнос… о степенях"
  // under openbox; a title bar that asks for the close button alone (closing cancels).
  progress_->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint);
  progress_->setMinimumWidth(TitleWidth(windowTitle()));
  // The main window stays usable: a Start during the computation supersedes it.
  progress_->setWindowModality(Qt::NonModal);
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  progress_->setMinimumDuration(kCaptions.ProgressDelayMs);
  HideProgress();

  // The queue reports from its thread: each report becomes a call on this window's thread, which
  // Qt drops should the window be gone by then.
  queue_ = std::make_unique<msapprox::TSweepQueue>(
      [this](const msapprox::TSweepInputs& inputs, const msapprox::TSweepResult& result) {
        QMetaObject::invokeMethod(
            this, [this, inputs, result] { Finished(inputs, result); }, Qt::QueuedConnection);
      },
      [this](const msapprox::TSweepInputs& inputs, int done, int total) {
        QMetaObject::invokeMethod(
            this, [this, inputs, done, total] { ShowProgress(inputs, done, total); },
            Qt::QueuedConnection);
      });
  connect(progress_, &QProgressDialog::canceled, this, [this] { queue_->Cancel(); });

  connect(top_, &QSpinBox::valueChanged, this, [this](int top) {
    if (settingTop_) return;
    Apply(view_.SetTopDegree(top));
  });

  resize(780, 580);
  ShowNoRun();
}

TDegreeWindow::~TDegreeWindow() {
  queue_.reset();
}

int TDegreeWindow::TopDegree() const {
  return view_.TopDegree();
}

void TDegreeWindow::SetTopDegree(int top) {
  top_->setValue(top);
}

void TDegreeWindow::ShowNoRun() {
  view_.ShowNoRun();
  queue_->Cancel();
  HideProgress();
  Refresh();
}

void TDegreeWindow::ShowRun(const msapprox::TRunRecord& run, const std::string& separator) {
  const std::optional<msapprox::TSweepInputs> start = view_.ShowRun(run, separator);
  settingTop_ = true;
  top_->setValue(view_.TopDegree());
  settingTop_ = false;
  Apply(start);
}

void TDegreeWindow::Apply(const std::optional<msapprox::TSweepInputs>& start) {
  if (start) {
    HideProgress();
    progress_->setRange(0, start->To - start->From + 1);
    // The dialog shows itself once the computation has taken its minimum duration.
    progress_->setValue(0);
    queue_->Start(*start);
  }
  Refresh();
  if (view_.HasRun() && !view_.Computing()) emit RowsShown();
}

void TDegreeWindow::Finished(const msapprox::TSweepInputs& inputs,
                             const msapprox::TSweepResult& result) {
  if (!view_.Finished(inputs, result)) return;
  HideProgress();
  Refresh();
  emit RowsShown();
}

void TDegreeWindow::ShowProgress(const msapprox::TSweepInputs& inputs, int done, int total) {
  if (!view_.Awaits(inputs)) return;
  progress_->setMaximum(total);
  progress_->setValue(done);
}

void TDegreeWindow::HideProgress() {
  progress_->reset();
  progress_->hide();
}

void TDegreeWindow::Refresh() {
  chart_->Show(view_.Plot());
  status_->setText(Text(view_.StatusText()));
  saveRows_->setEnabled(view_.CanSaveRows());
  computeAgain_->setEnabled(view_.CanComputeAgain());
}

bool TDegreeWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == top_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // The typed text first, as the spin box takes it on Enter (a changed value starts its
      // sweep through valueChanged, and this call then changes nothing).
      top_->interpretText();
      Apply(view_.SetTopDegree(top_->value()));
    }
  }
  return QWidget::eventFilter(watched, event);
}

QString TDegreeWindow::StatusText() const {
  return status_->text();
}

bool TDegreeWindow::SaveRows(const QString& path, QString& error) const {
  if (!view_.CanSaveRows()) {
    error = path + QStringLiteral("\nПричина: погрешность по степеням ещё не рассчитана.");
    return false;
  }
  return WriteSavedFile(path, QByteArray::fromStdString(view_.RowsCsv()), error);
}

void TDegreeWindow::SaveRowsAs() {
  const std::optional<TSaveTarget> target = AskSaveTarget(this, view_.RowsSaveOffer());
  if (!target) return;
  QString error;
  if (!SaveRows(target->Path, error)) ShowSaveFailure(error, this);
}

// A window that is closed stops computing; a minimised one goes on.
void TDegreeWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (event->spontaneous()) return;
  queue_->Cancel();
  HideProgress();
}
