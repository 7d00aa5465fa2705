/*
 * Composes the Russian texts for assistive technology. ChartDescription extends one text step by
 * step, first the inputs and then how the run ended, and returns as soon as the ending is known.
 */
#include "display/AccessibleTexts.h"

#include "display/RunInputsText.h"
#include "input/ErrorReport.h"
#include "input/ErrorText.h"

namespace msapprox {

std::string SpinUpButtonName(std::string_view field) {
  return "Увеличить " + std::string(field);
}

std::string SpinDownButtonName(std::string_view field) {
  return "Уменьшить " + std::string(field);
}

std::string ChartDescription(const std::optional<TRunRecord>& run,
                             std::string_view decimalSeparator) {
  std::string text = "Графики функции f(x) = 1/(1 + 16x⁴) и её среднеквадратичного приближения";
  if (!run) return text + ". Построений ещё не было.";
  text += ": " + RunInputsText(*run, decimalSeparator, true, "; ") + ". ";
  // Tested before ErrorDisplay, so an interrupted run is described by its fault even if the
  // receiver holds an error figure.
  if (run->Fault) return text + "Построение прервано: " + FaultMessage(*run->Fault);
  switch (run->ErrorDisplay) {
    case TErrorDisplay::Figure:
      return text + "Погрешность: " + ErrorText(run->ErrorFigure, decimalSeparator) + ".";
    case TErrorDisplay::Cleared:
      return text + "Погрешность не вычислена: один сегмент нельзя разделить пополам.";
    case TErrorDisplay::Unchanged:
      // Leaves the switch for the general sentence below, which gives no cause.
      break;
  }
  return text + "Погрешность не вычислена.";
}

}  // namespace msapprox
