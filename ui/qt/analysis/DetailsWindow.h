#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "report/RunRecord.h"

class QLabel;
class QPushButton;
class QTableWidget;

// "Подробности расчёта": the last run's inputs, every figure of the analysis with a line of plain
// Russian on what it means, a warning when the coefficients can hold no correct digit, and the
// coefficients Coef[0..N] in 20 significant digits (Ctrl+C copies them as tab-separated text,
// "Сохранить…" writes the whole run as JSON or the coefficients as CSV). Numbers are written as
// the error field writes its figure, with the window's decimal separator; a figure that does not
// exist shows as a dash.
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
  // selected, as lines "k<TAB>Coef[k]" after the header line "k<TAB>Coef[k]"; empty without
  // coefficients.
  QString CoefficientsText() const;

  enum class TSaveFormat { Json, Csv };
  // JSON: the whole run as the command line's report names its parts (status, message, a, b,
  // degree, segments, rule, coefficients, error_figure, error_text, diagnostics); CSV: the
  // coefficients. False with `error` set when the file cannot be written, or when there is no run.
  bool Save(const QString& path, TSaveFormat format, QString& error) const;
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
  struct TFigureRow {
    QString Name;
    QLabel* Value = nullptr;
    // The figure's place in the run's diagnostics; none for the error field's figure.
    std::optional<double> msapprox::TDiagnostics::*Member = nullptr;
  };

  void AddFigureRows();
  void CopyCoefficients();
  void ShowFigures(const msapprox::TRunRecord& run, const std::string& separator);
  void ShowCoefficients(const msapprox::TRunRecord& run, const std::string& separator);

  std::vector<TFigureRow> figures_;
  QLabel* inputs_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* warning_ = nullptr;
  QLabel* noCoefficients_ = nullptr;
  QTableWidget* table_ = nullptr;
  QPushButton* save_ = nullptr;
  std::optional<msapprox::TRunRecord> run_;
  std::string separator_ = ".";
};
