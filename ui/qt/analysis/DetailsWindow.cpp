#include "ui/qt/analysis/DetailsWindow.h"

#include <algorithm>
#include <cmath>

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

#include "input/ErrorReport.h"
#include "input/ErrorText.h"
#include "input/ScientificText.h"
#include "report/CoefficientsCsv.h"
#include "report/RunJson.h"
#include "ui/qt/export/SaveDialog.h"
#include "ui/qt/export/SavedFile.h"

namespace {

const QString kDash = QStringLiteral("—");

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

// The figures in the order of the command line's report, the error field's first: JSON name,
// title, what it means, and the member of the run's diagnostics that holds it (none for the error
// field's figure, which the run itself holds).
struct TFigureInfo {
  const char* Name;
  const char* Title;
  const char* Meaning;
  std::optional<double> msapprox::TDiagnostics::*Member = nullptr;
};

constexpr TFigureInfo kFigures[] = {
    {"error_text", "Погрешность (поле окна)",
     "Изменение интеграла-момента при вдвое меньшем числе сегментов: ошибка квадратуры, а не "
     "ошибка многочлена P."},
    {"max_error", "Наибольшее отклонение", "Наибольшее |f(x) − P(x)| в 100·m + 1 точках кривой.",
     &msapprox::TDiagnostics::MaxError},
    {"l2_error", "Среднеквадратичная ошибка",
     "‖f − P‖₂: корень из ∫(f − P)² по [a, b] для вычисленных коэффициентов.",
     &msapprox::TDiagnostics::L2Error},
    {"best_l2_error", "Наилучшая возможная",
     "Наименьшая ‖f − Q‖₂ среди всех многочленов Q степени не выше N.",
     &msapprox::TDiagnostics::BestL2Error},
    {"l2_ratio", "Отношение ошибок",
     "Во сколько раз P хуже наилучшего; 1 — нормальные уравнения ничего не потеряли.",
     &msapprox::TDiagnostics::L2Ratio},
    {"quadrature_part", "Вклад квадратуры",
     "‖P − P₀‖₂, где P₀ решает ту же систему с точно вычисленными моментами.",
     &msapprox::TDiagnostics::QuadraturePart},
    {"arithmetic_part", "Вклад арифметики",
     "‖P₀ − P*‖₂, где P* наилучший: что съели округления в базисе 1, x, …, xᴺ.",
     &msapprox::TDiagnostics::ArithmeticPart},
    {"condition_estimate", "Число обусловленности",
     "Во сколько раз решение системы может усилить ошибки округления.",
     &msapprox::TDiagnostics::ConditionEstimate},
    {"pivot_ratio", "Отношение ведущих",
     "Наименьший |ведущий элемент| исключения к наибольшему; малое — система почти вырождена.",
     &msapprox::TDiagnostics::PivotRatio},
};

QString Figure(std::optional<double> value, const std::string& separator) {
  return value ? Text(msapprox::ErrorText(msapprox::Extended(*value), separator)) : kDash;
}

}  // namespace

TDetailsWindow::TDetailsWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("DetailsWindow"));
  setWindowTitle(QStringLiteral("Подробности расчёта"));
  auto* layout = new QVBoxLayout(this);

  auto* inputs = new QFormLayout;
  inputs_ = new QLabel(this);
  inputs_->setObjectName(QStringLiteral("RunInputs"));
  inputs_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  inputs->addRow(QStringLiteral("Расчёт:"), inputs_);
  status_ = new QLabel(this);
  status_->setWordWrap(true);
  inputs->addRow(QStringLiteral("Итог:"), status_);
  layout->addLayout(inputs);

  AddFigureRows();

  warning_ = new QLabel(this);
  warning_->setObjectName(QStringLiteral("ConditionWarning"));
  warning_->setWordWrap(true);
  warning_->setStyleSheet(QStringLiteral(
      "QLabel { background: #fff0c0; border: 1px solid #c08000; padding: 6px; color: black; }"));
  warning_->hide();
  layout->addWidget(warning_);

  auto* coefficients = new QGroupBox(QStringLiteral("Коэффициенты Coef[k] при x^k"), this);
  auto* coefficientsLayout = new QVBoxLayout(coefficients);
  table_ = new QTableWidget(0, 2, coefficients);
  table_->setObjectName(QStringLiteral("CoefficientTable"));
  table_->setHorizontalHeaderLabels({QStringLiteral("k"), QStringLiteral("Coef[k]")});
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
  layout->addWidget(coefficients, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  save_ = new QPushButton(QStringLiteral("Сохранить…"), this);
  auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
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
  resize(std::min(900, screenArea.width() - 40), std::min(820, screenArea.height() - 60));
  ShowNoRun();
}

void TDetailsWindow::AddFigureRows() {
  auto* box = new QGroupBox(QStringLiteral("Показатели"), this);
  auto* grid = new QGridLayout(box);
  grid->setColumnStretch(2, 1);
  grid->setHorizontalSpacing(12);
  int row = 0;
  for (const TFigureInfo& info : kFigures) {
    auto* title = new QLabel(QString::fromUtf8(info.Title), box);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* value = new QLabel(box);
    value->setObjectName(QStringLiteral("Figure_") + QLatin1String(info.Name));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setMinimumWidth(
        value->fontMetrics().horizontalAdvance(QStringLiteral("-0,00000000000000E-300")));
    auto* meaning = new QLabel(QString::fromUtf8(info.Meaning), box);
    meaning->setWordWrap(true);
    QPalette palette = meaning->palette();
    palette.setColor(QPalette::WindowText, QColor(0x50, 0x50, 0x50));
    meaning->setPalette(palette);
    grid->addWidget(title, row, 0, Qt::AlignTop);
    grid->addWidget(value, row, 1, Qt::AlignTop);
    grid->addWidget(meaning, row, 2, Qt::AlignTop);
    figures_.push_back({QLatin1String(info.Name), value, info.Member});
    ++row;
  }
  static_cast<QVBoxLayout*>(layout())->addWidget(box);
}

void TDetailsWindow::ShowNoRun() {
  run_.reset();
  inputs_->setText(kDash);
  status_->setText(QStringLiteral("Расчёта ещё не было: нажмите «Начать построение»."));
  for (const TFigureRow& row : figures_) row.Value->setText(kDash);
  warning_->hide();
  table_->setRowCount(0);
  table_->hide();
  noCoefficients_->setText(QStringLiteral("Коэффициентов нет: расчёта ещё не было."));
  noCoefficients_->show();
  save_->setEnabled(false);
}

void TDetailsWindow::ShowRun(const msapprox::TRunRecord& run, const std::string& separator) {
  run_ = run;
  separator_ = separator;
  inputs_->setText(QStringLiteral("a = %1;   b = %2;   N = %3;   m = %4;   %5")
                       .arg(Text(msapprox::ErrorText(run.A, separator)),
                            Text(msapprox::ErrorText(run.B, separator)), QString::number(run.N),
                            QString::number(run.M),
                            run.Rule == msapprox::kSimpsonRule ? QStringLiteral("метод Симпсона")
                                                               : QStringLiteral("метод трапеций")));
  if (!run.Fault) {
    status_->setText(QStringLiteral("расчёт завершён."));
  } else {
    const QString fault = Text(msapprox::FaultMessage(*run.Fault));
    status_->setText(run.Coefficients
                         ? QStringLiteral("расчёт прерван сбоем после решения нормальных "
                                          "уравнений: ") +
                               fault
                         : QStringLiteral("расчёт прерван сбоем до решения нормальных "
                                          "уравнений: ") +
                               fault);
  }
  ShowFigures(run, separator);
  ShowCoefficients(run, separator);
  save_->setEnabled(true);
}

void TDetailsWindow::ShowFigures(const msapprox::TRunRecord& run, const std::string& separator) {
  const std::optional<msapprox::TDiagnostics>& d = run.Diagnostics;
  auto figure = [&](std::optional<double> msapprox::TDiagnostics::*member) {
    return d ? Figure((*d).*member, separator) : kDash;
  };
  for (const TFigureRow& row : figures_) {
    QString text;
    if (!row.Member) {
      switch (run.ErrorDisplay) {
        case msapprox::TErrorDisplay::Figure:
          text = Text(msapprox::ErrorText(run.ErrorFigure, separator));
          break;
        case msapprox::TErrorDisplay::Cleared:
          text = QStringLiteral("нет: при m = 1 делить сегменты нечего");
          break;
        case msapprox::TErrorDisplay::Unchanged:
          text = kDash;
          break;
      }
    } else {
      text = figure(row.Member);
    }
    row.Value->setText(text);
  }

  // 2^64 is the precision of the 64-bit significand: a condition number beyond it can turn the
  // last bit's rounding into an error larger than the coefficient itself.
  const bool hopeless = d && d->ConditionEstimate && std::ldexp(*d->ConditionEstimate, -64) > 1;
  warning_->setVisible(hopeless);
  if (hopeless) {
    const QString separator = Text(separator_);
    warning_->setText(
        QStringLiteral("Внимание: число обусловленности больше 2⁶⁴ ≈ 1") + separator +
        QStringLiteral("8·10¹⁹. Арифметика считает с 64 двоичными знаками (точность около 5") +
        separator +
        QStringLiteral("4·10⁻²⁰), а такая система усиливает её ошибки округления сильнее, чем "
                       "велики сами коэффициенты: в коэффициентах не осталось ни одной верной "
                       "цифры, как бы хорошо ни выглядела кривая."));
  }
}

void TDetailsWindow::ShowCoefficients(const msapprox::TRunRecord& run,
                                      const std::string& separator) {
  if (!run.Coefficients) {
    table_->setRowCount(0);
    table_->hide();
    noCoefficients_->setText(
        QStringLiteral("Коэффициентов нет: сбой прервал расчёт до решения нормальных уравнений."));
    noCoefficients_->show();
    return;
  }
  const std::vector<msapprox::Extended>& coef = *run.Coefficients;
  table_->setRowCount(static_cast<int>(coef.size()));
  for (int k = 0; k < static_cast<int>(coef.size()); ++k) {
    auto* index = new QTableWidgetItem(QString::number(k));
    index->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* value = new QTableWidgetItem(Text(msapprox::ScientificText(coef[k], 20, separator)));
    value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table_->setItem(k, 0, index);
    table_->setItem(k, 1, value);
  }
  table_->resizeColumnToContents(0);
  noCoefficients_->hide();
  table_->show();
}

QString TDetailsWindow::CoefficientsText() const {
  if (table_->rowCount() == 0) return {};
  QList<int> rows;
  for (const QModelIndex& index : table_->selectionModel()->selectedRows()) rows << index.row();
  std::sort(rows.begin(), rows.end());
  if (rows.isEmpty()) {
    for (int k = 0; k < table_->rowCount(); ++k) rows << k;
  }
  QString text = QStringLiteral("k\tCoef[k]\n");
  for (int k : rows)
    text += table_->item(k, 0)->text() + QLatin1Char('\t') + table_->item(k, 1)->text() +
            QLatin1Char('\n');
  return text;
}

void TDetailsWindow::CopyCoefficients() {
  const QString text = CoefficientsText();
  if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

bool TDetailsWindow::Save(const QString& path, TSaveFormat format, QString& error) const {
  if (!run_) {
    error = QStringLiteral("no run to save");
    return false;
  }
  const msapprox::TRunRecord run = *run_;
  const std::string separator = separator_;
  return WriteSavedFile(
      path,
      [&](std::ostream& out) {
        if (format == TSaveFormat::Json) {
          const std::string text =
              msapprox::RunRecordJson(run, separator)
                  .dump(2, ' ', false, nlohmann::json::error_handler_t::replace) +
              "\n";
          out.write(text.data(), static_cast<std::streamsize>(text.size()));
        } else if (run.Coefficients) {
          msapprox::WriteCoefficientsCsv(out, *run.Coefficients);
        } else {
          msapprox::WriteCoefficientsCsv(out, {});
        }
      },
      error);
}

void TDetailsWindow::SaveAs() {
  if (!run_) return;
  const std::optional<TSaveTarget> target =
      AskSaveTarget(this, QStringLiteral("Сохранить подробности расчёта"),
                    {{QStringLiteral("json"), QStringLiteral("Все данные расчёта JSON (*.json)")},
                     {QStringLiteral("csv"), QStringLiteral("Таблица коэффициентов CSV (*.csv)")}},
                    QStringLiteral("подробности.json"));
  if (!target) return;
  QString error;
  if (!Save(target->Path, target->Type == 0 ? TSaveFormat::Json : TSaveFormat::Csv, error))
    ShowSaveFailure(error, this);
}

QString TDetailsWindow::FigureText(const QString& name) const {
  for (const TFigureRow& row : figures_) {
    if (row.Name == name) return row.Value->text();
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
  return !warning_->isHidden();
}
