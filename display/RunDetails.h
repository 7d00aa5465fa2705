#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "display/SaveOffer.h"
#include "report/RunRecord.h"

namespace msapprox {

// Every text of the window "Подробности расчёта": the last run's inputs and outcome, every figure
// of the analysis with a line of plain Russian on what it means, a warning when the condition
// number's bound on the coefficients' error guarantees none of their digits, the coefficients
// Coef[0..N] in 20 significant digits, what Ctrl+C copies of them and the files "Сохранить…"
// writes. Numbers are written as the error field writes its figure, with the window's decimal
// separator; a figure that does not exist shows as a dash.

// The window's fixed texts.
struct TDetailsCaptions {
  std::string_view Title = "Подробности расчёта";
  std::string_view InputsLabel = "Расчёт:";
  std::string_view StatusLabel = "Итог:";
  std::string_view FiguresBox = "Показатели";
  std::string_view CoefficientsBox = "Коэффициенты Coef[k] при xᵏ";
  std::string_view IndexHeader = "k";
  std::string_view ValueHeader = "Coef[k]";
  std::string_view Save = "Сохранить…";
  std::string_view Close = "Закрыть";
  // The widest text a figure's value takes, for the width of its column.
  std::string_view WidestValue = "-0,00000000000000E-300";
};
inline constexpr TDetailsCaptions kDetailsCaptions;

// A figure's row: its JSON name ("error_text" for the error field's figure), title and meaning.
struct TDetailsFigure {
  std::string_view Name;
  std::string_view Title;
  std::string_view Meaning;
};
// The figures in the order of the command line's report, the error field's first.
std::span<const TDetailsFigure> DetailsFigures();

// A row of the coefficient table: k and Coef[k].
struct TCoefficientRow {
  std::string Index;
  std::string Value;
  bool operator==(const TCoefficientRow&) const = default;
};

// What the window shows of a run, or before any run.
struct TRunDetails {
  // "a = …;   b = …;   N = …;   m = …;   метод …"; a dash before any run.
  std::string Inputs;
  // "расчёт завершён.", or the fault that ended the run before or after the normal equations
  // were solved, with its message.
  std::string Status;
  // The value of each figure of DetailsFigures(), in that order.
  std::vector<std::string> FigureValues;
  // The conditioning warning; empty when it is not shown.
  std::string Warning;
  // Coef[0..N]; none when the normal equations were not solved.
  std::vector<TCoefficientRow> Coefficients;
  // What shows in place of the table when there are no coefficients; empty when there are.
  std::string NoCoefficients;
  // Whether "Сохранить…" has a run to write.
  bool CanSave = false;
};

TRunDetails NoRunDetails();
// `run`'s figures are those of run.Diagnostics (none when they were not computed).
TRunDetails RunDetails(const TRunRecord& run, const std::string& decimalSeparator);

// What Ctrl+C copies: the header line "k<TAB>Coef[k]", then a line "k<TAB>Coef[k]" for each row
// whose index (into `rows`) is in `selected`, in increasing order whatever the order given, or for
// every row when none is selected; empty without rows.
std::string CoefficientsClipboardText(const std::vector<TCoefficientRow>& rows,
                                      std::vector<int> selected);

// The files "Сохранить…" writes, in the order of the save dialog's types.
enum class TDetailsFormat { Json, Csv };
// The save dialog: "Сохранить подробности расчёта", the whole run as JSON, then the coefficients
// as CSV, proposing "подробности.json".
TSaveOffer DetailsSaveOffer();
// The file's bytes. JSON: the whole run as the command line's report names its parts (status,
// message, a, b, degree, segments, rule, coefficients, error_figure, error_text, diagnostics),
// indented by two spaces, invalid UTF-8 replaced; CSV: the coefficients (a header alone without
// them).
std::string DetailsFileContent(const TRunRecord& run, const std::string& decimalSeparator,
                               TDetailsFormat format);

}  // namespace msapprox
