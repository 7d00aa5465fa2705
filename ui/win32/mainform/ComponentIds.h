#pragma once

// The control identifiers of the main window's components (GetDlgCtrlID), by which the window
// tells its children apart and a tool that drives it from outside finds them. The two options of
// ChooseMethod have identifiers of their own; ChooseMethod itself is their frame.
enum TComponentId : int {
  kIdLEnterAB = 101,
  kIdLA,
  kIdLB,
  kIdLEnterN,
  kIdLN,
  kIdLEnterM,
  kIdLm,
  kIdLS0,
  kIdLSN,
  kIdLP,
  kIdLabel1,
  kIdGetA,
  kIdGetB,
  kIdGraf,
  kIdChooseMethod,
  kIdGetN,
  kIdGetM,
  kIdStart,
  kIdEdit1,
  kIdTrapezoidRule = 201,
  kIdSimpsonRule,
};

// The main window's class name.
inline constexpr wchar_t kMainFormClassName[] = L"TMainForm";
