/*
 * Holds the main window's design as a constant table, looked up whole or by component name, and
 * computes where the options of a radio group go. Nothing here changes at run time, so the
 * references and spans handed out stay valid for the whole program.
 */
#include "display/MainFormLayout.h"

#include <stdexcept>
#include <string>

namespace msapprox {

namespace {

using enum TComponentKind;

constexpr TComponentPlace kComponents[] = {
    {"LEnterAB", Label, 8, 544, 197, 17, "Введите диапазон значений:"},
    {"LA", Label, 8, 576, 17, 17, "a="},
    {"LB", Label, 104, 576, 17, 17, "b="},
    {"LEnterN", Label, 8, 608, 62, 17, "Степень:"},
    {"LN", Label, 104, 608, 19, 17, "N="},
    {"LEnterM", Label, 8, 640, 77, 17, "Сегментов:"},
    {"Lm", Label, 104, 640, 22, 17, "m="},
    {"LS0", Label, 16, 600, 4, 17, "", false},
    {"LSN", Label, 88, 576, 4, 17, "", false},
    {"LP", Label, 216, 712, 4, 17, ""},
    {"Label1", Label, 488, 552, 93, 17, "Погрешность:"},
    {"GetA", Edit, 32, 568, 65, 28, ""},
    {"GetB", Edit, 128, 568, 65, 28, ""},
    {"Graf", Chart, 8, 8, 697, 521, ""},
    {"ChooseMethod", RadioGroup, 224, 544, 257, 89, " Как будем считать интегралы? "},
    {"GetN", SpinEdit, 128, 600, 65, 30, ""},
    {"GetM", SpinEdit, 128, 632, 65, 30, ""},
    {"Start", Button, 224, 640, 441, 33, "Начать построение"},
    {"Edit1", Edit, 488, 584, 169, 25, ""},
};

constexpr int kSideMargin = 8;
constexpr int kBottomMargin = 5;

}  // namespace

std::span<const TComponentPlace> MainFormComponents() {
  return kComponents;
}

// A linear search with an exact, case-sensitive match: "Lm" is found, "LM" throws.
const TComponentPlace& MainFormComponent(std::string_view name) {
  for (const TComponentPlace& component : kComponents)
    if (component.Name == name) return component;
  throw std::invalid_argument("no component " + std::string(name));
}

TItemPlace RadioItemPlace(int groupWidth, int groupHeight, int captionHeight, int count,
                          int index) {
  // For a 257 x 89 group with a 17-pixel caption and two options, 89 - 17 - 5 leaves 67 pixels, so
  // each option is 33 high. Half the remainder of 1 rounds down to 0, which puts the tops at 17
  // and 50 and the spare pixel below. The count must not be zero, as it divides here.
  const int free = groupHeight - captionHeight - kBottomMargin;
  const int itemHeight = free / count;
  const int top = captionHeight + (free % count) / 2;
  return {kSideMargin, top + index * itemHeight, groupWidth - 2 * kSideMargin, itemHeight};
}

}  // namespace msapprox
