/*
 * Builds a window that shows one run's inputs, status, figures, condition warning and
 * coefficients, and that copies the coefficients or saves the details to a file. ShowRun and
 * ShowNoRun both end in Show, which takes ready-made text from the display code and spreads it
 * over widgets created once by the constructor. Two states are kept side by side: the run with its
 * separator, from which a file is written, and the details on display, from which the clipboard
 * text is made. The figure labels are matched to their values by position alone.
 */
#include "ui/qt/analysis/DetailsWindow.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/qt/analysis/SaveOfferDialog.h"
#include "ui/qt/export/SavedFile.h"

namespace {

// The length is passed along because a string_view need not end in a null character.
QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const msapprox::TDetailsCaptions& kCaptions = msapprox::kDetailsCaptions;

}  // namespace

TDetailsWindow::TDetailsWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("DetailsWindow"));
  setWindowTitle(Text(kCaptions.Title));
  auto* layout = new QVBoxLayout(this);

  auto* inputs = new QFormLayout;
  inputs_ = new QLabel(this);
  inputs_->setObjectName(QStringLiteral("RunInputs"));
  inputs_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  inputs->addRow(Text(kCaptions.InputsLabel), inputs_);
  status_ = new QLabel(this);
  status_->setWordWrap(true);
  inputs->addRow(Text(kCaptions.StatusLabel), status_);
  layout->addLayout(inputs);

  // The figures' box is appended to the end of the window's layout, so the place of this call puts
  // it between the inputs and the warning.
  AddFigureRows();

  warning_ = new QLabel(this);
  warning_->setObjectName(QStringLiteral("ConditionWarning"));
  warning_->setWordWrap(true);
  // The text colour is set along with the background, so a dark theme's light text cannot end up
  // on the pale yellow.
  warning_->setStyleSheet(QStringLiteral(
      "QLabel { background: #fff0c0; border: 1px solid #c08000; padding: 6px; color: black; }"));
  warning_->hide();
  layout->addWidget(warning_);

  auto* coefficients = new QGroupBox(Text(kCaptions.CoefficientsBox), this);
  auto* coefficientsLayout = new QVBoxLayout(coefficients);
  table_ = new QTableWidget(0, 2, coefficients);
  table_->setObjectName(QStringLiteral("CoefficientTable"));
  table_->setHorizontalHeaderLabels({Text(kCaptions.IndexHeader), Text(kCaptions.ValueHeader)});
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  coefficientsLayout->addWidget(table_);
  noCoefficients_ = new QLabel(coefficients);
  noCoefficients_->setWordWrap(true);
  noCoefficients_->hide();
  coefficientsLayout->addWidget(noCoefficients_);
  // The only stretch factor in the window's layout: extra height goes to the coefficients.
  layout->addWidget(coefficients, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  save_ = new QPushButton(Text(kCaptions.Save), this);
  auto* close = new QPushButton(Text(kCaptions.Close), this);
  buttons->addWidget(save_);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  connect(save_, &QPushButton::clicked, this, &TDetailsWindow::SaveAs);
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  // Ctrl+C anywhere in the window copies the table; a figure's text selected with the mouse
  // takes the key itself.
  auto* copy = new QAction(this);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WindowShortcut);
  connect(copy, &QAction::triggered, this, &TDetailsWindow::CopyCoefficients);
  addAction(copy);

  // Room for the figures and a good part of the table, within the screen's working area (a
  // 1024 x 768 screen included).
  const QRect screenArea = screen()->availableGeometry();
  // With all of a 1024 x 768 screen available, this gives min(900, 984) = 900 by min(820, 708) =
  // 708.
  resize(std::min(900, screenArea.width() - 40), std::min(820, screenArea.height() - 60));
  // Must stay last: Show() writes to the labels, the table and the save button created above.
  ShowNoRun();
}

// Adds a title, value and meaning row for each entry of DetailsFigures(). The value labels go into
// figures_ in that same order, which Show() and FigureText() rely on.
void TDetailsWindow::AddFigureRows() {
  auto* box = new QGroupBox(Text(kCaptions.FiguresBox), this);
  auto* grid = new QGridLayout(box);
  grid->setColumnStretch(2, 1);
  grid->setHorizontalSpacing(12);
  int row = 0;
  for (const msapprox::TDetailsFigure& figure : msapprox::DetailsFigures()) {
    auto* title = new QLabel(Text(figure.Title), box);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* value = new QLabel(box);
    value->setObjectName(QStringLiteral("Figure_") + Text(figure.Name));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Reserves the widest value's width, so that the meanings beside it do not shift when a run's
    // values replace shorter ones.
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(Text(kCaptions.WidestValue)));
    auto* meaning = new QLabel(Text(figure.Meaning), box);
    meaning->setWordWrap(true);
    QPalette palette = meaning->palette();
    palette.setColor(QPalette::WindowText, QColor(0x50, 0x50, 0x50));
    meaning->setPalette(palette);
    grid->addWidget(title, row, 0, Qt::AlignTop);
    grid->addWidget(value, row, 1, Qt::AlignTop);
    grid->addWidget(meaning, row, 2, Qt::AlignTop);
    figures_.push_back(value);
    ++row;
  }
  // The cast is unchecked: the constructor must have given the window a QVBoxLayout before this is
  // called.
  static_cast<QVBoxLayout*>(layout())->addWidget(box);
}

void TDetailsWindow::ShowNoRun() {
  run_.reset();
  Show(msapprox::NoRunDetails());
}

// Keeps the run and its separator together, since a later Save() formats the file from both and
// not from the text on display.
void TDetailsWindow::ShowRun(const msapprox::TRunRecord& run, const std::string& separator) {
  run_ = run;
  separator_ = separator;
  Show(msapprox::RunDetails(run, separator));
}

void TDetailsWindow::Show(const msapprox::TRunDetails& details) {
  // Stored before the widgets are filled, because ShowCoefficients() reads the NoCoefficients text
  // from details_.
  details_ = details;
  inputs_->setText(Text(details.Inputs));
  status_->setText(Text(details.Status));
  // FigureValues needs a value for each figure row, in the order of DetailsFigures(); at() throws
  // if there are too few.
  for (std::size_t i = 0; i < figures_.size(); ++i)
    figures_[i]->setText(Text(details.FigureValues.at(i)));
  warning_->setText(Text(details.Warning));
  warning_->setVisible(!details.Warning.empty());
  ShowCoefficients(details.Coefficients);
  save_->setEnabled(details.CanSave);
}

// Shows either the table or, when there are no rows, the label that says why; each branch hides
// the other widget.
void TDetailsWindow::ShowCoefficients(const std::vector<msapprox::TCoefficientRow>& rows) {
  if (rows.empty()) {
    table_->setRowCount(0);
    table_->hide();
    noCoefficients_->setText(Text(details_.NoCoefficients));
    noCoefficients_->show();
    return;
  }
  // The rows must exist before setItem() can place anything in them. The table owns its items and
  // deletes those that are replaced or cut off by a smaller count.
  table_->setRowCount(static_cast<int>(rows.size()));
  for (int k = 0; k < static_cast<int>(rows.size()); ++k) {
    auto* index = new QTableWidgetItem(Text(rows[k].Index));
    index->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* value = new QTableWidgetItem(Text(rows[k].Value));
    value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table_->setItem(k, 0, index);
    table_->setItem(k, 1, value);
  }
  table_->resizeColumnToContents(0);
  noCoefficients_->hide();
  table_->show();
}

// selectedRows() lists only rows selected in every column, which the table's SelectRows behaviour
// provides. With nothing selected, an empty list is passed on.
QString TDetailsWindow::CoefficientsText() const {
  std::vector<int> selected;
  for (const QModelIndex& index : table_->selectionModel()->selectedRows())
    selected.push_back(index.row());
  return Text(msapprox::CoefficientsClipboardText(details_.Coefficients, std::move(selected)));
}

void TDetailsWindow::CopyCoefficients() {
  const QString text = CoefficientsText();
  // An empty text leaves the clipboard's present content alone.
  if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

// Without a run nothing is written: the result is false, and the error holds the path followed by
// the reason on a new line.
bool TDetailsWindow::Save(const QString& path, msapprox::TDetailsFormat format,
                          QString& error) const {
  if (!run_) {
    error = path + QStringLiteral("\nПричина: расчёта ещё не было.");
    return false;
  }
  return WriteSavedFile(
      path, QByteArray::fromStdString(msapprox::DetailsFileContent(*run_, separator_, format)),
      error);
}

void TDetailsWindow::SaveAs() {
  if (!run_) return;
  const std::optional<TSaveTarget> target = AskSaveTarget(this, msapprox::DetailsSaveOffer());
  if (!target) return;
  QString error;
  // The chosen file type's number is used directly as a TDetailsFormat, so the types in
  // DetailsSaveOffer() must follow that enum's values.
  if (!Save(target->Path, static_cast<msapprox::TDetailsFormat>(target->Type), error))
    ShowSaveFailure(error, this);
}

// Finds the name's position in DetailsFigures() and reads the label at the same position: a match
// at i = 2 gives figures_[2]. An unknown name gives an empty string.
QString TDetailsWindow::FigureText(const QString& name) const {
  const auto figures = msapprox::DetailsFigures();
  for (std::size_t i = 0; i < figures.size(); ++i) {
    if (Text(figures[i].Name) == name) return figures_[i]->text();
  }
  return {};
}

QString TDetailsWindow::StatusText() const {
  return status_->text();
}

QString TDetailsWindow::InputsText() const {
  return inputs_->text();
}

bool TDetailsWindow::ConditionWarningShown() const {
  // isHidden() reflects the warning's own state; isVisible() would also be false whenever the
  // window itself is not shown.
  return !warning_->isHidden();
}
