#include "ui/win32/common/LocaleSettings.h"

#include <windows.h>

#include "ui/win32/common/WideText.h"

std::string UserDecimalSeparator() {
  wchar_t separator[8] = {};
  const int length =
      GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, std::size(separator));
  // The length counts the terminating null.
  if (length <= 1) return ".";
  return Utf8Text(std::wstring_view(separator, static_cast<std::size_t>(length - 1)));
}

bool UserReadsRightToLeft() {
  DWORD codePage = 0;
  GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                  reinterpret_cast<LPWSTR>(&codePage), sizeof(codePage) / sizeof(wchar_t));
  return codePage == 1255 || codePage == 1256;
}
