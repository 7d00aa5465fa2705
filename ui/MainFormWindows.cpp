#include "MainFormInit.h"

// "Подробности расчёта": not built yet, so the menu item does nothing.
void TMainForm::ShowDetails() {}

// "Погрешность по степеням": not built yet, so the menu item does nothing.
void TMainForm::ShowDegreeChart() {}
