#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "report/RunRecord.h"

namespace msapprox {

// What a screen reader says about the main window's controls, the same in every window of the
// program: each field's name is its label without the "=" or ":" ("a", "b", "N", "m",
// "Погрешность"), its description what the value is; the spin edits' arrow buttons say what they
// do to which field; the rule group is named by its caption without its blanks. Labels, buttons
// and the rule's options are named by their own texts.

struct TAccessibleText {
  std::string_view Name;
  std::string_view Description;
};

// The input fields and the error field, by role.
inline constexpr TAccessibleText kAccessibleGetA = {
    "a", "Начало интервала (десятичный разделитель — точка)"};
inline constexpr TAccessibleText kAccessibleGetB = {
    "b", "Конец интервала, не меньше начала (десятичный разделитель — точка)"};
inline constexpr TAccessibleText kAccessibleGetN = {"N", "Степень многочлена, от 1 до 500"};
inline constexpr TAccessibleText kAccessibleGetM = {"m", "Число сегментов, от 1 до 2000"};
inline constexpr TAccessibleText kAccessibleEdit1 = {
    "Погрешность", "Погрешность численного интегрирования последнего построения"};

// The arrow buttons of a spin edit whose field is named `field`: "Увеличить N", "Уменьшить N".
std::string SpinUpButtonName(std::string_view field);
std::string SpinDownButtonName(std::string_view field);

// The rule group's name: its caption " Как будем считать интегралы? " without the blanks.
inline constexpr std::string_view kAccessibleRuleGroup = "Как будем считать интегралы?";

// The chart's name: its hidden title.
inline constexpr std::string_view kAccessibleChart = "Графики";

// What the chart shows, in one or two sentences, for the run it shows (nothing before the first):
// "Графики функции f(x) = 1/(1 + 16x⁴) и её среднеквадратичного приближения: a = 0; b = 1;
// N = 5; m = 10; метод трапеций. Погрешность: 0,00289698993033475." The inputs are written as
// the analysis windows write them (RunInputsText), the error figure as the error field shows it,
// both with `decimalSeparator`. A run with one segment has no figure ("Погрешность не
// вычислена: один сегмент нельзя разделить пополам."), one that a fault ended names the fault
// ("Построение прервано: Floating point overflow."); before any run: "Построений ещё не было.".
std::string ChartDescription(const std::optional<TRunRecord>& run,
                             std::string_view decimalSeparator);

}  // namespace msapprox
