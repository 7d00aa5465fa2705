/*
 * Builds the texts of a run's details: inputs, status, figures, warning and coefficient rows, and
 * the same data as clipboard text or file content. The figures are driven by two parallel tables,
 * one with the descriptions and one with the diagnostics members, so a figure's position links its
 * description to its value. Missing diagnostics or coefficients are normal input throughout and
 * turn into dashes, explanatory texts or an empty table.
 */
#include "display/RunDetails.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "display/RunInputsText.h"
#include "input/ErrorReport.h"
#include "input/ErrorText.h"
#include "input/ScientificText.h"
#include "report/CoefficientsCsv.h"
#include "report/RunJson.h"

namespace msapprox {

namespace {

const std::string kDash = "—";

// The basis 1, x, …, xᴺ is written with no-break spaces, so that a line never breaks inside it.
constexpr TDetailsFigure kFigures[] = {
    {"error_text", "Погрешность (поле окна)",
     "Наибольшее изменение интегралов ∫ f(x)·xᵏ dx при вдвое меньшем числе сегментов: оценка "
     "ошибки численного интегрирования, а не отклонения многочлена P от f."},
    {"max_error", "Наибольшее отклонение",
     "Наибольшее значение |f(x) − P(x)| в 100·m + 1 точках кривой многочлена."},
    {"l2_error", "Среднеквадратичная ошибка",
     "‖f − P‖₂: квадратный корень из интеграла (f − P)² по [a, b] для многочлена P с "
     "вычисленными коэффициентами."},
    {"best_l2_error", "Наименьшая возможная ошибка",
     "Наименьшее значение ‖f − Q‖₂ среди всех многочленов Q степени не выше N: ошибка точного "
     "решения задачи."},
    {"l2_ratio", "Отношение ошибок",
     "Среднеквадратичная ошибка, делённая на наименьшую возможную: во сколько раз вычисленный "
     "многочлен хуже наилучшего; 1 — не хуже."},
    {"quadrature_part", "Вклад численного интегрирования",
     "‖P − P₀‖₂, где P₀ получен тем же исключением из тех же уравнений, но с интегралами "
     "∫ f(x)·xᵏ dx, вычисленными точно."},
    {"arithmetic_part", "Вклад ошибок округления",
     "‖P₀ − P*‖₂, где P* — наилучший многочлен: насколько округления при составлении и "
     "решении нормальных уравнений в базисе 1, x, …, xᴺ уводят от него."},
    {"condition_estimate", "Число обусловленности",
     "Оценка числа обусловленности матрицы Грама (в норме 1): во сколько раз относительная "
     "ошибка в данных системы может вырасти в её решении."},
    {"pivot_ratio", "Отношение ведущих элементов",
     "Наименьший по модулю ведущий элемент исключения, делённый на наибольший; малое значение "
     "говорит о почти вырожденной системе."},
};

// Where each figure after the error field's lives in the run's diagnostics, in kFigures' order.
constexpr std::optional<double> TDiagnostics::*kMembers[] = {
    &TDiagnostics::MaxError,          &TDiagnostics::L2Error,        &TDiagnostics::BestL2Error,
    &TDiagnostics::L2Ratio,           &TDiagnostics::QuadraturePart, &TDiagnostics::ArithmeticPart,
    &TDiagnostics::ConditionEstimate, &TDiagnostics::PivotRatio,
};
// The one extra entry in kFigures is error_text, which comes from the run record and not from the
// diagnostics. Only the lengths are checked here: swapping two entries in one table still compiles
// and shows values under the wrong descriptions.
static_assert(std::size(kMembers) + 1 == std::size(kFigures));

std::string ErrorFieldText(const TRunRecord& run, const std::string& separator) {
  switch (run.ErrorDisplay) {
    case TErrorDisplay::Figure:
      return ErrorText(run.ErrorFigure, separator);
    case TErrorDisplay::Cleared:
      return "нет: при m = 1 число сегментов нельзя уменьшить вдвое";
    case TErrorDisplay::Unchanged:
      break;
  }
  return kDash;
}

// For a run with a fault, the presence of coefficients tells whether it got past solving the
// normal equations.
std::string StatusText(const TRunRecord& run) {
  if (!run.Fault) return "расчёт завершён.";
  return (run.Coefficients ? "расчёт прерван сбоем после решения нормальных уравнений: "
                           : "расчёт прерван сбоем до решения нормальных уравнений: ") +
         FaultMessage(*run.Fault);
}

// 2^-64 is the rounding error of the 64-bit significand; a condition number times it bounds
// (to first order) the relative error that rounding can leave in the solution. Beyond 2^64 that
// bound passes 1: it no longer guarantees a single digit, whatever the digits turn out to be.
std::string WarningText(const std::optional<TDiagnostics>& d, const std::string& separator) {
  // ldexp scales by the power of two without rounding the estimate: 2^65 gives 2 and warns,
  // exactly 2^64 gives 1 and does not. Writing the test as a negated "greater than" makes a NaN
  // estimate give no warning as well.
  if (!d || !d->ConditionEstimate || !(std::ldexp(*d->ConditionEstimate, -64) > 1)) return {};
  return "Внимание: оценка числа обусловленности больше 2⁶⁴ ≈ 1" + separator +
         "8·10¹⁹. Вычисления ведутся с 64 двоичными разрядами (относительная ошибка округления "
         "до 2⁻⁶⁴ ≈ 5" +
         separator +
         "4·10⁻²⁰), а произведение этих двух чисел приблизительно ограничивает относительную "
         "ошибку вектора коэффициентов. Здесь оно больше 1: такая граница не гарантирует ни "
         "одной верной цифры коэффициентов, как бы хорошо ни выглядела кривая.";
}

}  // namespace

// The span refers to a constant table with static lifetime, so callers may keep it.
std::span<const TDetailsFigure> DetailsFigures() {
  return kFigures;
}

TRunDetails NoRunDetails() {
  TRunDetails details;
  details.Inputs = kDash;
  details.Status = "Расчёта ещё не было: нажмите «Начать построение».";
  // One dash per figure keeps the values aligned with DetailsFigures() even before the first run.
  details.FigureValues.assign(std::size(kFigures), kDash);
  details.NoCoefficients = "Коэффициентов нет: расчёта ещё не было.";
  return details;
}

TRunDetails RunDetails(const TRunRecord& run, const std::string& decimalSeparator) {
  TRunDetails details;
  details.Inputs = RunInputsText(run, decimalSeparator, true, ";   ");
  details.Status = StatusText(run);
  // The error field's text has to go in first, since it belongs to the first entry of kFigures;
  // the loop then appends the others in kMembers' order.
  details.FigureValues.push_back(ErrorFieldText(run, decimalSeparator));
  for (const auto member : kMembers) {
    // Without diagnostics every member reads as empty, so a dash is still pushed for each and no
    // later figure moves up a place.
    const std::optional<double> value = run.Diagnostics ? (*run.Diagnostics).*member : std::nullopt;
    details.FigureValues.push_back(value ? ErrorText(Extended(*value), decimalSeparator) : kDash);
  }
  details.Warning = WarningText(run.Diagnostics, decimalSeparator);
  if (run.Coefficients) {
    const std::vector<Extended>& coef = *run.Coefficients;
    for (std::size_t k = 0; k < coef.size(); ++k)
      details.Coefficients.push_back(
          {std::to_string(k), ScientificText(coef[k], 20, decimalSeparator)});
  } else {
    details.NoCoefficients =
        "Коэффициентов нет: сбой прервал расчёт до решения нормальных уравнений.";
  }
  // A run stopped by a fault can be saved too: DetailsFileContent accepts a record without
  // coefficients.
  details.CanSave = true;
  return details;
}

// The selection is taken by value because it is sorted here: {2, 0} gives the header, then row 0,
// then row 2. A repeated index repeats its row.
std::string CoefficientsClipboardText(const std::vector<TCoefficientRow>& rows,
                                      std::vector<int> selected) {
  if (rows.empty()) return {};
  std::sort(selected.begin(), selected.end());
  // An empty selection means the whole table.
  if (selected.empty()) {
    for (int k = 0; k < static_cast<int>(rows.size()); ++k) selected.push_back(k);
  }
  std::string text = "k\tCoef[k]\n";
  for (const int k : selected) {
    // at() throws std::out_of_range for an index beyond the rows; a negative one becomes a huge
    // size_t and is caught the same way.
    const TCoefficientRow& row = rows.at(static_cast<std::size_t>(k));
    text += row.Index + '\t' + row.Value + '\n';
  }
  return text;
}

TSaveOffer DetailsSaveOffer() {
  return {
      "Сохранить подробности расчёта",
      {{"json", "Все данные расчёта JSON (*.json)"}, {"csv", "Таблица коэффициентов CSV (*.csv)"}},
      "подробности.json"};
}

std::string DetailsFileContent(const TRunRecord& run, const std::string& decimalSeparator,
                               TDetailsFormat format) {
  // The replace handler makes dump() write U+FFFD for invalid UTF-8, where the default handler
  // would throw and no content would be produced. Non-ASCII text is written as it is, not escaped.
  if (format == TDetailsFormat::Json)
    return RunRecordJson(run, decimalSeparator)
               .dump(2, ' ', false, nlohmann::json::error_handler_t::replace) +
           "\n";
  std::ostringstream csv;
  // Without coefficients the writer gets an empty span, so it is called in either case and the
  // optional is never dereferenced while empty.
  WriteCoefficientsCsv(csv, run.Coefficients ? std::span<const Extended>(*run.Coefficients)
                                             : std::span<const Extended>());
  return csv.str();
}

}  // namespace msapprox
