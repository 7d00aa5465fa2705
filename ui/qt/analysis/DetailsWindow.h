#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "display/RunDetails.h"
#include "report/RunRecord.h"

class QLabel;
class QPushButton;
class QTableWidget;

// "Подробности расчёта" in Qt Widgets: shows the texts of display/RunDetails (the last run's
// inputs and outcome, every figure with what it means, the conditioning warning, the coefficients)
// in labels and a table; Ctrl+C copies the coefficients as tab-separated text, "Сохранить…"
// writes the whole run as JSON or the coefficients as CSV.
//
// It sees a run only as the value TRunRecord that the main window hands over after each run, and
// never reads the approximation state.
class TDetailsWindow : public QWidget {
  Q_OBJECT

 public:
  explicit TDetailsWindow(QWidget* parent = nullptr);

  // Shows a run: its figures are those of run.Diagnostics (computed by the caller).
  void ShowRun(const msapprox::TRunRecord& run, const std::string& decimalSeparator);
  // Before the first run.
  void ShowNoRun();

  // What Ctrl+C copies: the selected rows of the coefficient table, or all rows when none is
  // selected (CoefficientsClipboardText).
  QString CoefficientsText() const;

  // The file of `format` (DetailsFileContent) written at `path`. False with `error` set when the
  // file cannot be written, or when there is no run.
  bool Save(const QString& path, msapprox::TDetailsFormat format, QString& error) const;
  // "Сохранить…": the save dialog, then Save; a failure is shown with its reason.
  void SaveAs();

  // What the window shows, by the figures' JSON names ("error_text" for the error field's
  // figure): the value's text.
  QString FigureText(const QString& name) const;
  // "a = …; b = …; N = …; m = …; метод …" and the run's outcome.
  QString InputsText() const;
  QString StatusText() const;
  bool ConditionWarningShown() const;
  QTableWidget* CoefficientTable() const { return table_; }

 private:
  void AddFigureRows();
  void CopyCoefficients();
  void Show(const msapprox::TRunDetails& details);
  void ShowCoefficients(const std::vector<msapprox::TCoefficientRow>& rows);

  // The value labels, in the order of DetailsFigures().
  std::vector<QLabel*> figures_;
  QLabel* inputs_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* warning_ = nullptr;
  QLabel* noCoefficients_ = nullptr;
  QTableWidget* table_ = nullptr;
  QPushButton* save_ = nullptr;
  std::optional<msapprox::TRunRecord> run_;
  std::string separator_ = ".";
  msapprox::TRunDetails details_;
};
